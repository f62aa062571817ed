/*
 * Each data row writes one malformed input into a fresh setup from Aufbau, runs the program in
 * batch mode and checks the exit code and standard error against the row, then checks that the
 * earlier export and the settings file are byte for byte unchanged. The figure-file and
 * settings-file rows run the whole program, while tiefVerschachtelteEinstellungen drives
 * Einstellungen directly with scripted dialogs to see the load, the error box and the save in
 * order. ericAntworten feeds FakeEric answers through an EricAdapter into GetLaenderAction.
 */
#include "Aufbau.h"
#include "Pruefungen.h"

#include "support/FakeEric.h"

#include "support/DialogeSkript.h"
#include "app/FinanzamtAktionen.h"
#include "log/ProgrammLog.h"
#include "settings/Einstellungen.h"

#include <QtTest>

// Malformed inputs: figure files, settings files and ERiC answers. Each gives its German error or
// its documented default, batch mode ends with its exit code, and nothing is lost: the settings file
// stays as it was and no earlier output file is overwritten. Small cases lie in eingaben/, large ones
// are made here.
class TestRobustEingaben : public QObject {
    Q_OBJECT

    static QString Eingabe(const QString& aRelativ) { return QStringLiteral(ELSTER_TESTDIR "/eingaben/") + aRelativ; }

private slots:
    // QtTest calls each _data function first and then runs the slot of the same name once per row
    // it added.
    void kennzahlendatei_data();
    void kennzahlendatei();
    void einstellungsdatei_data();
    void einstellungsdatei();
    void tiefVerschachtelteEinstellungen();
    void ericAntworten_data();
    void ericAntworten();
};

namespace {
// (?s) lets .* span line breaks, and ^ and $ anchor the match, so standard error must be this one
// error line ending in a single \n.
const QString KeineZahl = QStringLiteral("(?s)^Fehler: '.*' ist kein gültiger Gleitkommawert\n$");
// The dot after the hint is escaped; anything may follow it up to the final line break.
const QString Erfolg = QStringLiteral("(?s)^Hinweis: Testsendung erfolgreich\\..*\n$");
} // namespace

void TestRobustEingaben::kennzahlendatei_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("standardfehler"); // a pattern for the whole of it

    // Fixtures are read from the eingaben folder of the test directory, with names given as
    // Latin-1.
    const auto datei = [](const char* aName) { return Aufbau::LiesDatei(Eingabe(QString::fromLatin1(aName))); };
    QTest::newRow("binär") << datei("kennzahlen/binaer.txt") << 15 << KeineZahl;
    // Undecodable bytes in the description field are never read.
    QTest::newRow("ungültiges UTF-8 im Text") << datei("kennzahlen/utf8_ungueltig_im_text.txt") << 0 << Erfolg;
    QTest::newRow("ungültiges UTF-8 im Betrag") << datei("kennzahlen/utf8_ungueltig_im_betrag.txt") << 15 << KeineZahl;
    QTest::newRow("UTF-16-BOM vor 8-Bit-Text") << datei("kennzahlen/utf16_bom_vor_ansi.txt") << 15 << KeineZahl;
    QTest::newRow("UTF-32-BOM") << datei("kennzahlen/utf32_bom.txt") << 15 << KeineZahl;
    QTest::newRow("UTF-16BE mit BOM") << datei("kennzahlen/utf16be_richtig.txt") << 0 << Erfolg;
    // The parentheses around the index are escaped, so the pattern matches the literal "(2)".
    QTest::newRow("nur ein Feld") << datei("kennzahlen/ein_feld.txt") << 15
                                  << QStringLiteral("^Fehler: Listenindex außerhalb des gültigen Bereichs \\(2\\)\n$");
    // An empty figure file is not an error: the run ends with 0 and the success hint.
    QTest::newRow("leer") << datei("kennzahlen/leer.txt") << 0 << Erfolg;
    QTest::newRow("Anführungszeichen") << datei("kennzahlen/anfuehrungszeichen.txt") << 15 << KeineZahl;
    // With (?s), .+ may cross lines, so any standard error that starts with "Fehler: " and ends in
    // a line break matches.
    QTest::newRow("zu großer Betrag") << datei("kennzahlen/zu_gross.txt") << 15 << QStringLiteral("(?s)^Fehler: .+\n$");

    // The demo figures are a valid base; rows append one bad line, or many good ones, to them.
    const QByteArray demo = Aufbau::LiesDatei(Aufbau::DemoOrdner() + QStringLiteral("/Kennzahlen.txt"));
    // The line is 9 MB of text plus about 20 bytes, still below the 10 MB limit, so it is read and
    // the text field is ignored.
    QTest::newRow("riesige Zeile im Text")
        << QByteArray("-2375.00," + QByteArray(9 * 1024 * 1024, 'x') + ",K81B\r\n") << 0 << Erfolg;
    // Beyond any real figure file: refused before it is read.
    QTest::newRow("größer als 10 MB")
        << QByteArray("-2375.00," + QByteArray(11 * 1024 * 1024, 'x') + ",K81B\r\n") << 15
        << QStringLiteral("(?s)^Fehler: Datei .* kann nicht geöffnet werden\\. Die Datei ist größer als 10 MB\\.\n$");
    // A code that is no XML name would break the document; it is named and nothing is written.
    QTest::newRow("Kennzahl kein XML-Name")
        << QByteArray(demo + "-5.00,x,K<>B\r\n") << 6
        << QStringLiteral("(?s)^Fehler: Die Kennzahl \"K<>B\" der Kennzahlendatei ist ungültig.*\n$");
    // An amount of 100 000 digits is rejected as a figure error with exit code 15.
    QTest::newRow("riesiger Betrag") << QByteArray(QByteArray(100000, '1') + ".00,x,K81B\r\n") << 15
                                     << QStringLiteral("(?s)^Fehler: .+\n$");
    // Each added line is 16 bytes, so 100 000 of them add 1 600 000 bytes, well below the 10 MB
    // limit.
    QByteArray viele = demo;
    for (int i = 0; i < 100000; ++i)
        viele += "0.00,Null,K81B\r\n";
    QTest::newRow("100 000 Zeilen") << viele << 0 << Erfolg;
}

void TestRobustEingaben::kennzahlendatei()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(int, code);
    QFETCH(QString, standardfehler);
    Aufbau aufbau;
    // The row's bytes replace the figure file of the setup.
    QVERIFY(Aufbau::SchreibeDatei(aufbau.Kennzahlen(), inhalt));
    // An export of an earlier run for the same period.
    QDir().mkpath(aufbau.programm.ordner + QStringLiteral("/XML"));
    const QString frueher = aufbau.programm.ordner + QStringLiteral("/XML/2025-01.XML");
    QVERIFY(Aufbau::SchreibeDatei(frueher, "früher"));
    // A snapshot of the settings, compared after the run.
    const QByteArray einstellungen = Aufbau::LiesDatei(aufbau.Einstellungsdatei());

    const auto e = aufbau.Testsendung();
    // Failure messages carry at most 2000 characters of standard error, since some rows produce
    // very large inputs.
    QVERIFY2(Pruefung::OhneBefund(e.stderr_), qPrintable(e.stderr_.left(2000)));
    QVERIFY2(e.code == code, qPrintable(QString::number(e.code) + QLatin1Char(' ') + e.stderr_.left(2000)));
    // match() is used with the row's anchored pattern, so the whole of standard error must fit it.
    QVERIFY2(QRegularExpression(standardfehler).match(e.stderr_).hasMatch(), qPrintable(e.stderr_.left(2000)));
    QCOMPARE(Aufbau::LiesDatei(frueher), QByteArray("früher"));
    QCOMPARE(Aufbau::LiesDatei(aufbau.Einstellungsdatei()), einstellungen);
    // A transmission that stopped on the figure file has written nothing.
    QCOMPARE(aufbau.Da(QStringLiteral("XML/2025-01-00001.XML")), code == 0);
}

void TestRobustEingaben::einstellungsdatei_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("grund"); // the reason in the error box; empty: no box

    const auto datei = [](const char* aName) { return Aufbau::LiesDatei(Eingabe(QString::fromLatin1(aName))); };
    // Every settings row ends with exit code 21; only the reason after the fixed message differs.
    QTest::newRow("abgeschnitten") << datei("einstellungen/abgeschnitten.XML") << 21
                                   << QStringLiteral("XML-Fehler an Position ");
    QTest::newRow("kein XML") << datei("einstellungen/kein_xml.XML") << 21 << QStringLiteral("XML-Fehler an Position ");
    QTest::newRow("binär") << datei("einstellungen/binaer.XML") << 21 << QStringLiteral("XML-Fehler an Position ");
    QTest::newRow("falsche Wurzel") << datei("einstellungen/falsche_wurzel.XML") << 21
                                    << QStringLiteral("Das Wurzelelement ist nicht \"Configuration\".");
    // 100 000 opening and closing tags make about 700 000 bytes, far below 10 MB, so the nesting
    // limit rejects it and not the size limit.
    QByteArray tief = "<?xml version=\"1.0\"?><Configuration>";
    for (int i = 0; i < 100000; ++i)
        tief += "<T>";
    for (int i = 0; i < 100000; ++i)
        tief += "</T>";
    QTest::newRow("tief verschachtelt") << QByteArray(tief + "</Configuration>") << 21
                                        << QStringLiteral("Die Datei ist zu tief verschachtelt.");
    // 11 MB of spaces between the tags, over the 10 MB limit.
    QTest::newRow("größer als 10 MB")
        << QByteArray("<?xml version=\"1.0\"?><Configuration>" + QByteArray(11 * 1024 * 1024, ' ') + "</Configuration>")
        << 21 << QStringLiteral("Die Datei lässt sich nicht öffnen (Die Datei ist größer als 10 MB.).");
}

void TestRobustEingaben::einstellungsdatei()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(int, code);
    QFETCH(QString, grund);
    Aufbau aufbau;
    // The row's bytes become the settings file that check then loads.
    QVERIFY(aufbau.SchreibeEinstellungen(inhalt));
    const auto e = aufbau.Batch({QStringLiteral("--batch"), QStringLiteral("check")});
    QVERIFY2(Pruefung::OhneBefund(e.stderr_), qPrintable(e.stderr_.left(2000)));
    QVERIFY2(e.code == code, qPrintable(QString::number(e.code) + QLatin1Char(' ') + e.stderr_.left(2000)));
    // Standard error must start with this exact message, its CRLF breaks included, followed by the
    // row's reason.
    QVERIFY2(e.stderr_.startsWith(QStringLiteral("Fehler: Die Einstellungsdatei \r\n") + aufbau.Einstellungsdatei()
                                  + QStringLiteral("\r\nkann nicht gelesen werden: ") + grund),
             qPrintable(e.stderr_.left(2000)));
    // Loading falls back to defaults, so check goes on after reporting the file.
    QVERIFY(e.stderr_.contains(QStringLiteral("Es werden die Standardeinstellungen geladen.")));
    // Batch mode never writes the settings: the unreadable file is neither changed nor moved aside.
    QCOMPARE(Aufbau::LiesDatei(aufbau.Einstellungsdatei()), inhalt);
    QCOMPARE(QDir(aufbau.Einstellungsordner()).entryList(QDir::Files), QStringList{EinstellungenDateiname});
}

// The window saves on closing: an unreadable file is kept aside whole before the new one is written.
void TestRobustEingaben::tiefVerschachtelteEinstellungen()
{
    QTemporaryDir temp;
    // The same 700 000-byte document as the "tief verschachtelt" row.
    QByteArray tief = "<?xml version=\"1.0\"?><Configuration>";
    for (int i = 0; i < 100000; ++i)
        tief += "<T>";
    for (int i = 0; i < 100000; ++i)
        tief += "</T>";
    tief += "</Configuration>";
    const QString datei = temp.path() + QLatin1Char('/') + EinstellungenDateiname;
    QVERIFY(Aufbau::SchreibeDatei(datei, tief));

    const Umgebung umgebung{temp.path(), temp.path() + QStringLiteral("/tamrel-elster")};
    ProgrammLog log(umgebung);
    log.setzeFName(QStringLiteral("2025-01"));
    SpeicherSchluesselbund schluesselbund;
    DialogeSkript dialoge;
    // DialogeSkript records the error box in Aufrufe instead of showing it.
    Einstellungen einstellungen(temp.path(), umgebung, log, schluesselbund, dialoge);
    Felder felder;
    // Loading must raise exactly one box, and its text names the nesting as the reason.
    einstellungen.LoadAction(felder);
    QCOMPARE(dialoge.Aufrufe.size(), 1);
    QVERIFY(dialoge.Aufrufe.first().Text.contains(QStringLiteral("Die Datei ist zu tief verschachtelt.")));
    // A changed field, so the save writes content that can be told apart from the defaults.
    felder.Unternehmer.Firma = QStringLiteral("Musterbäckerei Sommer");
    einstellungen.SaveAction(felder);
    // The save keeps the unreadable file whole under the name with ".defekt" appended.
    QCOMPARE(Aufbau::LiesDatei(datei + QStringLiteral(".defekt")), tief);
    XMLStorage neu;
    neu.setzeDateiname(datei);
    // Neuladen returns false when the file loads without error.
    QVERIFY(!neu.Neuladen());
    QCOMPARE(LeseString(neu, QStringLiteral("Unternehmer"), QStringLiteral("Firma"), QString()),
             QStringLiteral("Musterbäckerei Sommer"));
}

void TestRobustEingaben::ericAntworten_data()
{
    QTest::addColumn<QByteArray>("funktion");
    QTest::addColumn<QByteArray>("antwort");
    QTest::addColumn<int>("eintraege"); // states in the list afterwards

    // 20 000 entries of roughly 265 bytes each, some 5 MB of answer.
    QByteArray riesig = "<Liste>";
    for (int i = 0; i < 20000; ++i)
        riesig += "<L><FinanzamtLandNummer>" + QByteArray::number(i) + "</FinanzamtLandNummer><Name>"
            + QByteArray(200, 'x') + "</Name></L>";
    riesig += "</Liste>";
    // A malformed or empty answer gives an empty list and still no error.
    QTest::newRow("Länder: kein XML") << QByteArray("EricHoleFinanzamtLandNummern") << QByteArray("<<kein XML") << 0;
    QTest::newRow("Länder: leer") << QByteArray("EricHoleFinanzamtLandNummern") << QByteArray() << 0;
    // Missing elements give 0 and an empty name, as for any other entry.
    QTest::newRow("Länder: ohne Elemente") << QByteArray("EricHoleFinanzamtLandNummern")
                                           << QByteArray("<Liste><L/><L><Name>Bayern</Name></L></Liste>") << 2;
    // All 20 000 entries are kept; nothing is cut off.
    QTest::newRow("Länder: riesig") << QByteArray("EricHoleFinanzamtLandNummern") << riesig << 20000;
}

void TestRobustEingaben::ericAntworten()
{
    QFETCH(QByteArray, funktion);
    QFETCH(QByteArray, antwort);
    QFETCH(int, eintraege);
    QTemporaryDir temp;
    FakeEric fake;
    AktiverFake aktiv(fake);
    const EricFunktionen tabelle = FakeEric::Tabelle();
    const Umgebung umgebung{temp.path(), temp.path() + QStringLiteral("/tamrel-elster")};
    ProgrammLog log(umgebung);
    log.setzeFName(QStringLiteral("2025-01"));
    DialogeSkript dialoge;
    EricAdapter adapter(tabelle, log, dialoge, umgebung);
    // The row's function gets the row's bytes as its answer.
    fake.Antworten[funktion] = {0, antwort, {}, 4711};
    Felder felder;
    // GetLaenderAction returns 0 for every row, even for an answer that is no XML.
    QCOMPARE(GetLaenderAction(adapter, felder), 0);
    QCOMPARE(felder.FALandListe.size(), eintraege);
    // No error box is raised for any of these answers.
    QVERIFY(dialoge.Aufrufe.isEmpty());
    QVERIFY(fake.Aufgeraeumt());
}

QTEST_GUILESS_MAIN(TestRobustEingaben)
#include "test_robust_eingaben.moc"
