#include "support/SendeUmfeld.h"
#include "support/Testfall.h"

#include "basis/Latin9.h"
#include "elsterxml/XMLDokument.h"
#include "transfer/Historie.h"
#include "transfer/MeinElster.h"
#include "transfer/Texte.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QtTest>

// The return as a file for the form upload of Mein ELSTER: the payload a transmission sends, alone and
// in ISO-8859-15; how the file is named, never replaced unasked; ERiC's findings shown but not in
// the way; the history entry that is no filing.
class TestMeinElster : public QObject {
    Q_OBJECT

    // The surroundings of a transmission at the clock of the golden documents; unless the fake table
    // stands in, no ERiC library is loaded.
    struct Lauf : SendeUmfeld {
        EricFunktionen keine;

        explicit Lauf(bool aMitEric = false)
        {
            umgebung.Jetzt = [] { return QDateTime(QDate(2025, 1, 10), QTime(9, 30, 5)); };
            if (!aMitEric)
                eric = std::make_unique<EricAdapter>(keine, *log, dialoge, umgebung);
            felder.JahrSE = 2025;
        }
        SendeKontext Kontext() { return SendeKontext{felder, *log, umgebung, dialoge, *eric, kenner, {}, false}; }
        QString Ziel(const QString& aName) const { return dir.filePath(aName); }
        QStringList Arten() const
        {
            QStringList arten;
            for (const auto& a : dialoge.Aufrufe)
                arten << a.Art;
            return arten;
        }
    };

    static QString Fixtures() { return QStringLiteral(ELSTER_TESTDIR "/../elsterxml/fixtures/formulare"); }

    // The element as a document of its own, in the program's text form.
    static QString AlsText(const XMLElement& aElement)
    {
        XMLDokument d;
        d.SetzeWurzelAls(aElement);
        return d.AlsText();
    }

private slots:
    // The rich return of every box, advisor and what word processors put in, for each year: the file
    // holds exactly the Anmeldungssteuern of the golden test transmission, in ISO-8859-15.
    void gleichDerUebertragung_data()
    {
        QTest::addColumn<int>("jahr");
        QTest::newRow("2025") << 2025;
        QTest::newRow("2026") << 2026;
    }
    void gleichDerUebertragung()
    {
        QFETCH(int, jahr);
        Lauf lauf;
        Testfall fall;
        // The year's own case where it has one (the forms with Kz70), as the golden documents do.
        const QString jahresfall = QStringLiteral("ustva_%1.txt").arg(jahr);
        const QString lesefehler = LiesTestfall(
            Fixtures(), fall,
            QFile::exists(Fixtures() + QLatin1Char('/') + jahresfall) ? jahresfall : QStringLiteral("ustva.txt"));
        QVERIFY2(lesefehler.isEmpty(), qPrintable(lesefehler));
        lauf.felder = fall.felder;
        lauf.felder.JahrSE = jahr;
        lauf.felder.PfadFNEdit = Fixtures() + QStringLiteral("/Kennzahlen.txt");
        SendeKontext k = lauf.Kontext();
        const QString ziel = lauf.Ziel(QStringLiteral("Anmeldung.xml"));
        const MeinElsterErgebnis e = SpeichereFuerMeinElster(k, ziel);
        QVERIFY2(e.Geschrieben, qPrintable(lauf.Arten().join(QLatin1Char(' '))));
        QCOMPARE(e.Datei, ziel);
        QVERIFY(!e.Geprueft);

        const QByteArray bytes = LiesTestdatei(ziel);
        const QString jahrText = QString::number(jahr);
        const QByteArray kopf =
            QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-15\" standalone=\"no\"?>\r\n"
                       "<Anmeldungssteuern xmlns=\"http://finkonsens.de/elster/elsteranmeldung/ustva/v")
            + jahrText.toLatin1() + "\" version=\"" + jahrText.toLatin1() + "\">\r\n";
        QVERIFY2(bytes.startsWith(kopf), bytes.left(200).constData());
        // One byte per umlaut, as ISO-8859-15 has it; no byte-order mark.
        QVERIFY(bytes.contains("<Str>Lindenstra\xDF"
                               "e</Str>"));
        QVERIFY(!bytes.contains("\xC3\x9F"));
        QStringDecoder latin9("ISO-8859-15");
        const QString text = latin9.isValid() ? QString(latin9.decode(bytes)) : VonLatin9(bytes);
        QCOMPARE(text, VonLatin9(bytes));

        XMLDokument datei;
        QVERIFY(datei.LiesText(text));
        XMLDokument uebertragung;
        QVERIFY(uebertragung.LiesText(QString::fromUtf8(
            LiesTestdatei(Fixtures() + QStringLiteral("/ustva_") + jahrText + QStringLiteral(".xml")))));
        const XMLElement gesendet = uebertragung.Wurzel()
                                        .Kind(QStringLiteral("DatenTeil"))
                                        .Kind(QStringLiteral("Nutzdatenblock"))
                                        .Kind(QStringLiteral("Nutzdaten"))
                                        .Kind(QStringLiteral("Anmeldungssteuern"));
        QVERIFY(gesendet.istGueltig());
        QCOMPARE(AlsText(datei.Wurzel()), AlsText(gesendet));

        // Saved, not filed: the history says so and the guard against filing twice does not count it.
        const QList<Uebermittlung> historie = LiesHistorie(lauf.umgebung);
        QCOMPARE(historie.size(), 1);
        const Uebermittlung& u = historie.first();
        QVERIFY(u.Lesbar && u.Datei && !u.Angenommen && !u.Test);
        QCOMPARE(u.Basis, QDir::toNativeSeparators(ziel));
        QCOMPARE(u.Zeitraum, QStringLiteral("12"));
        QCOMPARE(u.Jahr, jahr);
        QCOMPARE(ErgebnisText(u), QStringLiteral("Datei für Mein ELSTER"));
        QVERIFY(HistorieAlsText(historie).contains(QStringLiteral(" Datei  Datei für Mein ELSTER")));
        QVERIFY(!FruehereAnmeldung(historie, QStringLiteral("UStVA"), u.Steuernummer, QStringLiteral("12"), jahr));

        // The three steps name the file and say that nothing is filed yet.
        QCOMPARE(lauf.Arten(), QStringList{QStringLiteral("Hinweis")});
        const QString schritte = lauf.dialoge.Aufrufe.last().Text;
        QVERIFY(schritte.contains(QDir::toNativeSeparators(ziel)));
        QVERIFY(schritte.contains(QStringLiteral("Umsatzsteuer-Voranmeldung ") + jahrText));
        QVERIFY(schritte.contains(QStringLiteral("\"Formulardaten hochladen\"")));
        QVERIFY(schritte.contains(QStringLiteral("erst abgegeben, wenn Sie sie in Mein ELSTER abgesendet haben")));
        QVERIFY(schritte.contains(TexteSenden::MeinElsterUngeprueft.trimmed()));
    }

    // Characters of ISO-8859-15 beyond Latin-1 keep their own byte; the five XML characters their entity.
    void zeichensatz()
    {
        Lauf lauf;
        lauf.felder.Unternehmer.Firma = QStringLiteral("Œuvre & Söhne – 5 € „günstig“");
        SendeKontext k = lauf.Kontext();
        const QString ziel = lauf.Ziel(QStringLiteral("z.xml"));
        QVERIFY(SpeichereFuerMeinElster(k, ziel).Geschrieben);
        QVERIFY(LiesTestdatei(ziel).contains(
            "<Bezeichnung>\xBCuvre &amp; S\xF6hne - 5 \xA4 &quot;g\xFCnstig&quot;</Bezeichnung>"));
    }

    // The window asks for the file: cancelled, named without ".xml", a file that exists kept or
    // replaced as the user says.
    void dateiwahl_data()
    {
        QTest::addColumn<QString>("antwort"); // the dialog's answer, relative to the test folder
        QTest::addColumn<bool>("vorhanden");  // a file of the final name exists
        QTest::addColumn<int>("ersetzen");    // -1: not asked, 0: No, 1: Yes
        QTest::addColumn<QString>("datei");   // the file written, empty: none
        QTest::newRow("abgebrochen") << QString() << false << -1 << QString();
        QTest::newRow("neu") << QStringLiteral("neu.xml") << false << -1 << QStringLiteral("neu.xml");
        QTest::newRow("ohne Endung") << QStringLiteral("neu") << false << -1 << QStringLiteral("neu.xml");
        QTest::newRow("Endung groß") << QStringLiteral("NEU.XML") << false << -1 << QStringLiteral("NEU.XML");
        QTest::newRow("vorhanden, behalten") << QStringLiteral("alt") << true << 0 << QString();
        QTest::newRow("vorhanden, ersetzt") << QStringLiteral("alt.xml") << true << 1 << QStringLiteral("alt.xml");
    }
    void dateiwahl()
    {
        QFETCH(QString, antwort);
        QFETCH(bool, vorhanden);
        QFETCH(int, ersetzen);
        QFETCH(QString, datei);
        Lauf lauf;
        if (vorhanden)
            QVERIFY(SchreibeTestdatei(lauf.Ziel(QStringLiteral("alt.xml")), "bisher"));
        if (!antwort.isEmpty())
            lauf.dialoge.DateiAntworten.enqueue(lauf.Ziel(antwort));
        if (ersetzen >= 0)
            lauf.dialoge.JaNeinAntworten.enqueue(ersetzen == 1);
        SendeKontext k = lauf.Kontext();
        const MeinElsterErgebnis e =
            MeinElsterDateiActionExecute(k, QStringLiteral("/Dokumente/2024-03-Mein-ELSTER.xml"));

        QCOMPARE(
            lauf.dialoge.Aufrufe.first(),
            (DialogeSkript::Aufruf{QStringLiteral("Datei"), QStringLiteral("/Dokumente/2024-03-Mein-ELSTER.xml")}));
        QCOMPARE(lauf.Arten().contains(QStringLiteral("Frage")), ersetzen >= 0);
        QCOMPARE(e.Geschrieben, !datei.isEmpty());
        if (!datei.isEmpty()) {
            QCOMPARE(e.Datei, lauf.Ziel(datei));
            QVERIFY(LiesTestdatei(e.Datei).startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-15\""));
            QCOMPARE(lauf.Arten().last(), QStringLiteral("Hinweis"));
        } else {
            QCOMPARE(LiesHistorie(lauf.umgebung).size(), 0);
            QVERIFY(!lauf.Arten().contains(QStringLiteral("Hinweis")));
        }
        if (vorhanden && ersetzen == 0)
            QCOMPARE(LiesTestdatei(lauf.Ziel(QStringLiteral("alt.xml"))), QByteArray("bisher"));
        QCOMPARE(QDir(lauf.dir.path())
                     .entryList({QStringLiteral("*.xml"), QStringLiteral("*.XML"), QStringLiteral("neu")}, QDir::Files)
                     .size(),
                 int(vorhanden) + int(!datei.isEmpty() && !vorhanden));
    }

    // Batch mode never replaces a file: it says so before anything is built or checked.
    void stapelErsetztNie()
    {
        Lauf lauf(true);
        const QString ziel = lauf.Ziel(QStringLiteral("alt.xml"));
        QVERIFY(SchreibeTestdatei(ziel, "bisher"));
        SendeKontext k = lauf.Kontext();
        const MeinElsterErgebnis e = SpeichereFuerMeinElster(k, ziel);
        QVERIFY(!e.Geschrieben);
        QCOMPARE(LiesTestdatei(ziel), QByteArray("bisher"));
        QCOMPARE(lauf.Arten(), QStringList{QStringLiteral("Fehler")});
        QVERIFY(lauf.dialoge.Aufrufe.first().Text.contains(QStringLiteral("wird nicht ersetzt")));
        QVERIFY(lauf.fake.Aufrufe.isEmpty());
        QCOMPARE(LiesHistorie(lauf.umgebung).size(), 0);
    }

    // With a library, ERiC checks the return first; what it finds is shown and the file is written all
    // the same. Where it cannot check, the user is told and the file is written too.
    void ericPrueftVorher_data()
    {
        QTest::addColumn<QByteArray>("funktion");
        QTest::addColumn<int>("fehler");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("geprueft");
        QTest::addColumn<int>("befunde");
        QTest::newRow("ohne Befund") << QByteArray("EricBearbeiteVorgang") << 0 << QByteArray() << true << 0;
        QTest::newRow("Fehler gefunden")
            << QByteArray("EricBearbeiteVorgang") << 610001002
            << QByteArray("<EricBearbeiteVorgang><FehlerRegelpruefung><Feldidentifikator>/Anmeldungssteuern[1]/"
                          "Steuerfall[1]/Umsatzsteuervoranmeldung[1]/Kz81[1]</Feldidentifikator><Text>Falsch.</Text>"
                          "</FehlerRegelpruefung></EricBearbeiteVorgang>")
            << true << 1;
        QTest::newRow("Jahr unbekannt") << QByteArray("EricBearbeiteVorgang") << 610001050 << QByteArray() << false
                                        << 0;
        QTest::newRow("Kopf abgelehnt") << QByteArray("EricCreateTH") << 610001034 << QByteArray() << false << 0;
    }
    void ericPrueftVorher()
    {
        QFETCH(QByteArray, funktion);
        QFETCH(int, fehler);
        QFETCH(QByteArray, antwort);
        QFETCH(bool, geprueft);
        QFETCH(int, befunde);
        Lauf lauf(true);
        lauf.fake.Antworten.insert(funktion, {fehler, antwort, {}, 4711});
        lauf.dialoge.DateiAntworten.enqueue(lauf.Ziel(QStringLiteral("a.xml")));
        SendeKontext k = lauf.Kontext();
        const MeinElsterErgebnis e = MeinElsterDateiActionExecute(k, QString());
        QVERIFY(e.Geschrieben);
        QCOMPARE(e.Geprueft, geprueft);
        QCOMPARE(e.Befunde.size(), befunde);
        // Checked as a test transmission and never sent.
        const QList<FakeEric::Aufruf> geprueftVon = lauf.fake.AufrufeVon("EricBearbeiteVorgang");
        QCOMPARE(geprueftVon.size(), funktion == "EricCreateTH" ? 0 : 1);
        QVERIFY(lauf.fake.Aufgeraeumt());
        // What came of the check is shown before the file is asked for.
        QStringList erwartet;
        if (befunde > 0)
            erwartet << QStringLiteral("Befunde");
        else if (!geprueft)
            erwartet << QStringLiteral("Warnung");
        erwartet << QStringLiteral("Datei") << QStringLiteral("Hinweis");
        QCOMPARE(lauf.Arten(), erwartet);
        QCOMPARE(lauf.dialoge.Aufrufe.last().Text.contains(TexteSenden::MeinElsterUngeprueft.trimmed()), !geprueft);
        // The file is the return as built, without ERiC's header.
        QVERIFY(!LiesTestdatei(e.Datei).contains("TransferHeader"));
        QVERIFY(LiesTestdatei(e.Datei).contains("<Anmeldungssteuern xmlns="));
    }

    // The portal takes only the UStVA as a file.
    void nurUStVA_data()
    {
        QTest::addColumn<int>("art");
        QTest::newRow("DFV") << int(Felder::Anmeldung::DFV);
        QTest::newRow("SVZ") << int(Felder::Anmeldung::SVZ);
    }
    void nurUStVA()
    {
        QFETCH(int, art);
        Lauf lauf;
        lauf.felder.Art = Felder::Anmeldung(art);
        SendeKontext k = lauf.Kontext();
        const QString ziel = lauf.Ziel(QStringLiteral("a.xml"));
        QVERIFY(!SpeichereFuerMeinElster(k, ziel).Geschrieben);
        QVERIFY(!QFile::exists(ziel));
        QCOMPARE(lauf.dialoge.Aufrufe,
                 (QList<DialogeSkript::Aufruf>{{QStringLiteral("Fehler"), TexteSenden::MeinElsterNurUStVA}}));
    }

    void vorschlag()
    {
        Felder f;
        f.JahrSE = 2025;
        f.PeriodeCombo = QStringLiteral("41");
        QCOMPARE(MeinElsterVorschlag(QStringLiteral("/home/erika/Dokumente"), f),
                 QStringLiteral("/home/erika/Dokumente/2025-41-Mein-ELSTER.xml"));
    }
};

QTEST_GUILESS_MAIN(TestMeinElster)
#include "test_mein_elster.moc"
