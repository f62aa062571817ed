// The report engine: loading templates, variables, the display of values, the shipped templates, writing
// them back, PDF and its keywords.

#include "basis/ElsterFehler.h"
#include "print/Bericht.h"
#include "print/Druck.h"
#include "print/PdfSchluesselwoerter.h"
#include "print/Texte.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Exercises Bericht, the report built from .FR3 templates. The slots load the small fixtures or
// each year's shipped template, then check variable lookup and reset, the display text of single
// fields, writing templates back, PDF export, and the Keywords patch done by
// MitSchluesselwoertern. Each slot builds its own Bericht and temporary folder, so nothing carries
// over between slots apart from the fixtures path. The PDF checks run the external programs
// pdftotext and pdfinfo through Text, so both must be on the search path.
const QString Fixtures = QStringLiteral(ELSTER_TESTDIR "/fixtures");

// Runs aProgramm on the PDF and returns what it printed, decoded as UTF-8. pdftotext is also given
// "-" so it writes to stdout rather than to a file; any other program gets only the path. If the
// program is missing or runs past the 60 second wait, the result is whatever was read, possibly
// empty, and the callers' contains checks then fail.
QString Text(const QString& aPdf, const QString& aProgramm = QStringLiteral("pdftotext"))
{
    QProcess p;
    // Merged channels put the program's error messages into the returned text, which lets pdf()
    // check that pdfinfo reported no "Error".
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(aProgramm,
            aProgramm == QStringLiteral("pdftotext") ? QStringList{aPdf, QStringLiteral("-")} : QStringList{aPdf});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

class TestBericht : public QObject {
    Q_OBJECT
private slots:
    void ladefehler_data();
    void ladefehler();
    void variablensuche();
    void reset();
    void anzeige_data();
    void anzeige();
    void vorlagenDerJahre_data();
    void vorlagenDerJahre();
    void vorlagentextUeberstehtSpeichern_data();
    void vorlagentextUeberstehtSpeichern();
    void vorlagentextGeschrieben();
    void pdf();
    void kopfzeileUst1hPasst_data();
    void kopfzeileUst1hPasst();
    void pdfFehlerLaesstAlteDatei();
    void schluesselwoerterVerschiebenTabelle();
    void schluesselwoerterOhneTabelle();
};

void TestBericht::ladefehler_data()
{
    // Each row gives the file content and a fragment the error text must contain. An empty content
    // means no file is written at all, which is how the "fehlt" row gets a missing file.
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("fehlt") << QByteArray() << QStringLiteral("wurde nicht gefunden");
    QTest::newRow("kein XML") << QByteArray("<Bericht><Seite name='a'>") << QStringLiteral("ist fehlerhaft (Zeile 1)");
    QTest::newRow("falsche Wurzel") << QByteArray("<Report/>") << QStringLiteral("Das Element <Bericht> fehlt.");
    QTest::newRow("keine Seite") << QByteArray("<Bericht><Variable name='K81'/></Bericht>")
                                 << QStringLiteral("keine Seite");
    QTest::newRow("Zahl") << QByteArray("<Bericht>\n<Seite breite='breit'/></Bericht>")
                          << QStringLiteral("(Zeile 2): Das Attribut breite hat den ungültigen Wert \"breit\".");
    QTest::newRow("amtliche Vorlage weder ja noch nein")
        << QByteArray("<Bericht amtlicheVorlage='vielleicht'><Seite/></Bericht>")
        << QStringLiteral("Das Attribut amtlicheVorlage hat den ungültigen Wert \"vielleicht\".");
}

void TestBericht::ladefehler()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, meldung);
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("2024.FR3"));
    // Only non-empty content is written, so the path stays nonexistent for the first row.
    if (!inhalt.isEmpty()) {
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    Bericht b;
    // A valid template is loaded first so that the checks after the catch can prove a failed load
    // keeps it: four pages, with K81BA still at index 0.
    b.LadeVorlage(Fixtures + QStringLiteral("/klein.FR3"));
    try {
        b.LadeVorlage(datei);
        QFAIL("no error");
    } catch (const ElsterFehler& e) {
        QVERIFY2(e.Text().contains(meldung), qPrintable(e.Text()));
        QVERIFY(e.Text().contains(QStringLiteral("Druckvorlage")));
    }
    // A failed load leaves the earlier template in place.
    QCOMPARE(b.Seiten().size(), 4);
    QCOMPARE(b.FindeVariable(QStringLiteral("K81BA")), 0);
}

// FindeVariable returns the position in template order and a negative value when the name is
// absent. Matching is exact and case-sensitive, so "K81B" does not find "K81BA" and "zeitraum"
// does not find "Zeitraum". SetzeVariable reports unknown names by returning false.
void TestBericht::variablensuche()
{
    Bericht b;
    b.LadeVorlage(Fixtures + QStringLiteral("/klein.FR3"));
    QCOMPARE(b.FindeVariable(QStringLiteral("K81BA")), 0);
    QCOMPARE(b.FindeVariable(QStringLiteral("Zeitraum")), 1);
    QVERIFY(b.FindeVariable(QStringLiteral("K81B")) < 0);
    QVERIFY(b.FindeVariable(QStringLiteral("zeitraum")) < 0);
    QVERIFY(b.SetzeVariable(QStringLiteral("K81BA"), QStringLiteral("12.5000")));
    QVERIFY(!b.SetzeVariable(QStringLiteral("Unbekannt"), QStringLiteral("1")));
    QCOMPARE(b.Variablenwert(QStringLiteral("K81BA")), QStringLiteral("12.5000"));
    QStringList namen;
    for (const BerichtSeite& s : b.Seiten())
        namen << s.Name;
    // Page names keep the template's order and its mixed casing.
    QCOMPARE(namen,
             (QStringList{QStringLiteral("ust1a_seite1"), QStringLiteral("UST1H_ANTRAG"), QStringLiteral("Ust1h_Info"),
                          QStringLiteral("ANHANG")}));
}

void TestBericht::reset()
{
    Bericht b;
    b.LadeVorlage(Fixtures + QStringLiteral("/klein.FR3"));
    // Afterwards the K names and Zeitraum read "0". K81BA, one character longer than the others,
    // and k66B, with its lower-case k, keep the values the fixture gives them.
    ResetReportVars(b);
    QCOMPARE(b.Variablenwert(QStringLiteral("K81")), QStringLiteral("0"));
    QCOMPARE(b.Variablenwert(QStringLiteral("K81A")), QStringLiteral("0"));
    QCOMPARE(b.Variablenwert(QStringLiteral("K83B")), QStringLiteral("0"));
    QCOMPARE(b.Variablenwert(QStringLiteral("K81BA")), QStringLiteral("5")); // five characters
    QCOMPARE(b.Variablenwert(QStringLiteral("k66B")), QStringLiteral("7"));  // lower-case k
    QCOMPARE(b.Variablenwert(QStringLiteral("Zeitraum")), QStringLiteral("0"));
}

void TestBericht::anzeige_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("gleich");
    QTest::addColumn<int>("teiler");
    QTest::addColumn<QString>("wert");
    QTest::addColumn<QString>("text");
    const QString n;
    // An empty format and Gleich leave only unquoting and line-end handling, so the surrounding
    // quotes are removed.
    QTest::newRow("quotiert") << n << n << 1 << QStringLiteral("'123/456/78901'") << QStringLiteral("123/456/78901");
    QTest::newRow("Blank") << n << n << 1 << QStringLiteral("' '") << QStringLiteral(" ");
    // CR LF pairs become single LF.
    QTest::newRow("Zeilen") << n << n << 1 << QStringLiteral("A\r\nB\r\n") << QStringLiteral("A\nB\n");
    // euro drops the fraction instead of rounding and groups thousands with dots: 1234567.99 shows
    // as 1.234.567, not 1.234.568.
    QTest::newRow("euro") << QStringLiteral("euro") << n << 1 << QStringLiteral("1234567.9900")
                          << QStringLiteral("1.234.567");
    QTest::newRow("euro negativ") << QStringLiteral("euro") << n << 1 << QStringLiteral("-1234.5000")
                                  << QStringLiteral("-1.234");
    // cent rounds to two places with a decimal comma: 1234.565 becomes 1.234,57.
    QTest::newRow("cent") << QStringLiteral("cent") << n << 1 << QStringLiteral("1234.5650")
                          << QStringLiteral("1.234,57");
    QTest::newRow("cent negativ") << QStringLiteral("cent") << n << 1 << QStringLiteral("-190.0000")
                                  << QStringLiteral("-190,00");
    QTest::newRow("cent null") << QStringLiteral("cent") << n << 1 << QStringLiteral("0") << QStringLiteral("0,00");
    // kreuz shows "X" for a non-zero value and nothing for 0.
    QTest::newRow("kreuz") << QStringLiteral("kreuz") << n << 1 << QStringLiteral("1.0000") << QStringLiteral("X");
    QTest::newRow("kreuz null") << QStringLiteral("kreuz") << n << 1 << QStringLiteral("0") << QString();
    QTest::newRow("gleich") << n << QStringLiteral("44") << 1 << QStringLiteral("44") << QStringLiteral("X");
    // "44" does not match a Gleich of "4", so the whole value is compared, not a prefix.
    QTest::newRow("ungleich") << n << QStringLiteral("4") << 1 << QStringLiteral("44") << QString();
    // Teiler divides before formatting: 1364 / 11 = 124.
    QTest::newRow("elftel") << QStringLiteral("euro") << n << 11 << QStringLiteral("1364") << QStringLiteral("124");
    // A quoted value is shown as text even when a number format is set.
    QTest::newRow("Text mit Zahlformat") << QStringLiteral("euro") << n << 1 << QStringLiteral("'abc'")
                                         << QStringLiteral("abc");
}

void TestBericht::anzeige()
{
    QFETCH(QString, format);
    QFETCH(QString, gleich);
    QFETCH(int, teiler);
    QFETCH(QString, wert);
    QFETCH(QString, text);
    // Only Format, Gleich and Teiler are set, since Anzeigetext is static and needs no loaded
    // template.
    BerichtFeld feld;
    feld.Format = format;
    feld.Gleich = gleich;
    feld.Teiler = teiler;
    QCOMPARE(Bericht::Anzeigetext(feld, wert), text);
}

void TestBericht::vorlagenDerJahre_data()
{
    QTest::addColumn<int>("jahr");
    for (int jahr = 2021; jahr <= 2026; ++jahr)
        QTest::newRow(qPrintable(QString::number(jahr))) << jahr;
}

void TestBericht::vorlagenDerJahre()
{
    QFETCH(int, jahr);
    Bericht b;
    // VorlagenPfad takes a base folder and a year. Passing the folder above ELSTER_VORLAGEN makes
    // it resolve to that year's shipped template.
    b.LadeVorlage(VorlagenPfad(QStringLiteral(ELSTER_VORLAGEN "/.."), jahr));
    const QStringList pflicht{
        QStringLiteral("Zeitraum"),     QStringLiteral("Steuernummer"),       QStringLiteral("Finanzamt1"),
        QStringLiteral("Finanzamt2"),   QStringLiteral("Finanzamt3"),         QStringLiteral("Absender"),
        QStringLiteral("Absender1"),    QStringLiteral("Absender2"),          QStringLiteral("Absender3"),
        QStringLiteral("Mitwirkender"), QStringLiteral("Sondervorauszahlung")};
    for (const QString& v : pflicht)
        QVERIFY2(b.FindeVariable(v) >= 0, qPrintable(v));
    // Every figure line of the form, with the flags and both columns of the lines ELSTER computes.
    QStringList kenner{QStringLiteral("K10"),  QStringLiteral("K22"),  QStringLiteral("K23"),  QStringLiteral("K26"),
                       QStringLiteral("K29"),  QStringLiteral("K81A"), QStringLiteral("K81B"), QStringLiteral("K86A"),
                       QStringLiteral("K86B"), QStringLiteral("K36B"), QStringLiteral("K66B"), QStringLiteral("K39B"),
                       QStringLiteral("K83B"), QStringLiteral("K21A"), QStringLiteral("K98B"), QStringLiteral("K69B")};
    for (const QString& k : kenner)
        QVERIFY2(b.FindeVariable(k) >= 0, qPrintable(k));
    // The figures of the year's form: Kz37 and Kz50 every year, the 0 % lines from 2023, the date of
    // the switch to regular taxation from 2025; the official form only where the template fits it.
    QVERIFY(b.FindeVariable(QStringLiteral("K50A")) >= 0);
    QVERIFY(b.FindeVariable(QStringLiteral("K37B")) >= 0);
    // K87A and K90A exist only from 2023, K70 only from 2025, and the official-form flag is set
    // only from 2024.
    QCOMPARE(b.FindeVariable(QStringLiteral("K87A")) >= 0, jahr >= 2023);
    QCOMPARE(b.FindeVariable(QStringLiteral("K90A")) >= 0, jahr >= 2023);
    QCOMPARE(b.FindeVariable(QStringLiteral("K70")) >= 0, jahr >= 2025);
    QCOMPARE(b.FuerAmtlicheVorlage(), jahr >= 2024);
    QStringList seiten;
    for (const BerichtSeite& s : b.Seiten()) {
        seiten << s.Name;
        // Every page is A4 given in millimetres.
        QCOMPARE(s.GroesseMm, QSizeF(210, 297));
        // Every field must name a declared variable, so no field points at a name FindeVariable
        // cannot find.
        for (const BerichtFeld& f : s.Felder)
            QVERIFY2(b.FindeVariable(f.Variable) >= 0, qPrintable(f.Variable));
    }
    // All years share these four page names in this order, in upper case unlike the fixture.
    QCOMPARE(seiten,
             (QStringList{QStringLiteral("UST1A_SEITE1"), QStringLiteral("UST1A_SEITE2"),
                          QStringLiteral("UST1H_ANTRAG"), QStringLiteral("UST1H_INFO")}));
}

void TestBericht::vorlagentextUeberstehtSpeichern_data()
{
    QTest::addColumn<int>("jahr");
    // One row has the official-form flag set and one has it cleared, so the flag is written back
    // in both states.
    QTest::newRow("amtliche Vorlage") << 2024;
    QTest::newRow("nur leeres Papier") << 2023;
}

void TestBericht::vorlagentextUeberstehtSpeichern()
{
    QFETCH(int, jahr);
    Bericht b;
    b.LadeVorlage(VorlagenPfad(QStringLiteral(ELSTER_VORLAGEN "/.."), jahr));
    QTemporaryDir dir;
    const QString kopie = dir.filePath(QStringLiteral("kopie.FR3"));
    b.SpeichereVorlage(kopie);
    Bericht c;
    c.LadeVorlage(kopie);
    // The copy must give the same text and the same structure. Index 2 exists because every
    // shipped template has four pages.
    QCOMPARE(c.VorlageText(), b.VorlageText());
    QCOMPARE(c.Seiten().size(), b.Seiten().size());
    QCOMPARE(c.Seiten()[2].Felder.size(), b.Seiten()[2].Felder.size());
    QCOMPARE(c.FuerAmtlicheVorlage(), b.FuerAmtlicheVorlage());
}

// The writer's form, fixed: every kind of element and attribute, defaults left out, characters that
// need escaping, an element the reader skips. Reading what was written gives the same text again.
void TestBericht::vorlagentextGeschrieben()
{
    Bericht b;
    b.LadeVorlage(Fixtures + QStringLiteral("/alles.FR3"));
    QFile erwartet(Fixtures + QStringLiteral("/alles.geschrieben.FR3"));
    QVERIFY(erwartet.open(QIODevice::ReadOnly));
    const QByteArray text = erwartet.readAll();
    // The text produced from alles.FR3 must match the expected file byte for byte.
    QCOMPARE(b.VorlageText(), text);
    Bericht c;
    // Loading the written text under a name and writing it again gives it back unchanged, so
    // writing reaches a fixed point.
    c.LadeVorlageText(text, QStringLiteral("geschrieben"));
    QCOMPARE(c.VorlageText(), text);
}

void TestBericht::pdf()
{
    Bericht b;
    b.LadeVorlage(Fixtures + QStringLiteral("/klein.FR3"));
    b.SetzeVariable(QStringLiteral("K81A"), QStringLiteral("98765.0000"));
    // Background printing is switched off for page 0 only, so the text FORMULARBILD must be
    // missing. The second pass switches it on again and expects the text.
    b.SetzeHintergrundDrucken(0, false);
    // Vorbereiten is called after each change and before each export, and the pages it prepares
    // are the ones counted here.
    b.Vorbereiten();
    QCOMPARE(b.VorbereiteteSeiten().size(), 3); // ANHANG is hidden
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("aus.pdf"));
    // A file containing "alt" already sits at the target, so the export has to replace an existing
    // file.
    QFile alt(pdf);
    QVERIFY(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();
    b.ExportierePDF(pdf);
    const QString text = Text(pdf);
    // The value 98765 must appear with a thousands dot.
    QVERIFY2(text.contains(QStringLiteral("98.765")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("FORMULARBILD")));
    // simplified() collapses the padding between pdfinfo's labels and values into a single space,
    // which the contains checks below rely on.
    const QString info = Text(pdf, QStringLiteral("pdfinfo")).simplified();
    QVERIFY2(info.contains(QStringLiteral("Keywords: Steuer, ElStEr, Tamrel Software GmbH")), qPrintable(info));
    QVERIFY(info.contains(QStringLiteral("Creator: Tamrel ElStEr")));
    QVERIFY(info.contains(QStringLiteral("Pages: 3")));
    QVERIFY(info.contains(QStringLiteral("PDF version: 1.6")));
    QVERIFY2(!info.contains(QStringLiteral("Error")), qPrintable(info));

    b.SetzeHintergrundDrucken(0, true);
    b.Vorbereiten();
    b.ExportierePDF(pdf);
    QVERIFY(Text(pdf).contains(QStringLiteral("FORMULARBILD")));
}

void TestBericht::pdfFehlerLaesstAlteDatei()
{
    QTemporaryDir dir;
    Bericht b;
    b.LadeVorlage(Fixtures + QStringLiteral("/klein.FR3"));
    b.Vorbereiten();
    // The subfolder "fehlt" is never created, so the export cannot write its file.
    const QString ziel = dir.filePath(QStringLiteral("fehlt/aus.pdf"));
    QVERIFY_THROWS_EXCEPTION(ElsterFehler, b.ExportierePDF(ziel));
    // After the failure no file may exist at the target.
    QVERIFY(!QFile::exists(ziel));
}

// The keywords go into the information dictionary; every cross-reference entry and startxref of the
// patched file point at what they pointed at before.
void TestBericht::schluesselwoerterVerschiebenTabelle()
{
    // The PDF is built in memory. The inner scope destroys the painter and the writer, which
    // finishes the file before roh is read.
    QByteArray roh;
    {
        QBuffer puffer(&roh);
        QVERIFY(puffer.open(QIODevice::WriteOnly));
        QPdfWriter pdf(&puffer);
        pdf.setCreator(TexteDruck::PdfErsteller);
        pdf.setTitle(TexteDruck::AktionTitel);
        QPainter painter(&pdf);
        painter.drawText(QPointF(100, 100), QStringLiteral("Seite 1"));
        pdf.newPage();
        painter.drawText(QPointF(100, 100), QStringLiteral("Seite 2"));
    }
    const QByteArray gepatcht = MitSchluesselwoertern(roh, TexteDruck::PdfSchluesselwoerter);

    QStringEncoder utf16(QStringConverter::Utf16BE);
    // The expected entry is a hex string in upper case: the UTF-16BE byte-order mark FEFF, then
    // the keywords in UTF-16BE, then a newline.
    const QByteArray eintrag =
        "/Keywords <FEFF" + QByteArray(utf16.encode(TexteDruck::PdfSchluesselwoerter)).toHex().toUpper() + ">\n";
    const qsizetype producer = roh.indexOf("/Producer ");
    QVERIFY(producer > 0);
    // The entry must sit exactly where /Producer began in the unpatched file, which places it in
    // front of the Producer entry.
    QCOMPARE(gepatcht.mid(producer, eintrag.size()), eintrag);

    // For each in-use entry of the last cross-reference table, collects the 12 bytes at its
    // offset, then 5 bytes at the startxref offset. If the patch moves bytes but adjusts every
    // offset, both lists are equal.
    const auto ziele = [](const QByteArray& aPdf) {
        QList<QByteArray> liste;
        const qsizetype xref = aPdf.lastIndexOf("\nxref\n");
        static const QRegularExpression eintragMuster(QStringLiteral("^(\\d{10}) \\d{5} n"),
                                                      QRegularExpression::MultilineOption);
        // Latin-1 turns each byte into one character, so the binary content of the file does not
        // upset the regular expression.
        auto treffer = eintragMuster.globalMatch(QString::fromLatin1(aPdf.mid(xref)));
        while (treffer.hasNext())
            liste << aPdf.mid(treffer.next().captured(1).toLongLong(), 12); // "N 0 obj" and what follows
        // 10 is the length of "startxref\n", so start is the first digit of the offset.
        const qsizetype start = aPdf.lastIndexOf("startxref\n") + 10;
        liste << aPdf.mid(aPdf.mid(start, aPdf.indexOf('\n', start) - start).toLongLong(), 5);
        return liste;
    };
    const QList<QByteArray> vorher = ziele(roh);
    QVERIFY(vorher.size() > 5);
    // The last target must be the xref keyword itself, which proves startxref still points at the
    // table.
    QCOMPARE(vorher.last(), QByteArray("xref\n"));
    QCOMPARE(ziele(gepatcht), vorher);
}

// A file without information dictionary or table is handed back untouched.
void TestBericht::schluesselwoerterOhneTabelle()
{
    // Has a table but no /Producer entry, so there is nowhere to insert the keywords.
    const QByteArray ohneProducer =
        "%PDF-1.6\n1 0 obj\n<< >>\nendobj\nxref\n0 1\n0000000000 65535 f \ntrailer\n<< >>\nstartxref\n9\n%%EOF\n";
    QCOMPARE(MitSchluesselwoertern(ohneProducer, QStringLiteral("a")), ohneProducer);
    // Has /Producer but no cross-reference table or startxref.
    const QByteArray ohneTabelle = "%PDF-1.6\n1 0 obj\n<< /Producer (x) >>\nendobj\n%%EOF\n";
    QCOMPARE(MitSchluesselwoertern(ohneTabelle, QStringLiteral("a")), ohneTabelle);
}

void TestBericht::kopfzeileUst1hPasst_data()
{
    QTest::addColumn<int>("jahr");
    for (int jahr = 2021; jahr <= 2026; ++jahr)
        QTest::newRow(qPrintable(QString::number(jahr))) << jahr;
}

// The header line of the DFV/SVZ sheet fits its box on one line, as painted at 600 dpi.
void TestBericht::kopfzeileUst1hPasst()
{
    QFETCH(int, jahr);
    Bericht b;
    b.LadeVorlage(VorlagenPfad(QStringLiteral(ELSTER_VORLAGEN "/.."), jahr));
    const BerichtGrafik* kopf = nullptr;
    // The pointer refers into b's pages, and b outlives every use. When several graphics match,
    // the last one wins.
    for (const BerichtSeite& s : b.Seiten())
        if (s.Name == QStringLiteral("UST1H_ANTRAG"))
            for (const BerichtGrafik& g : s.Hintergrund)
                if (g.Text.startsWith(QStringLiteral("USt 1 H")))
                    kopf = &g;
    QVERIFY(kopf);
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPointSizeF(kopf->Pt);
    QImage bild(10, 10, QImage::Format_RGB32);
    // 23622 dots per metre is 600 / 0.0254, rounded down.
    bild.setDotsPerMeterX(23622); // 600 dpi
    bild.setDotsPerMeterY(23622);
    // Passing the image makes the metrics use its 600 dpi instead of the screen resolution.
    const QFontMetricsF masse(schrift, &bild);
    // About 23.6 pixels per millimetre, so a 100 mm box allows about 2362 pixels.
    const double pixelProMm = 600 / 25.4;
    QVERIFY2(masse.horizontalAdvance(kopf->Text) <= kopf->Mm.width() * pixelProMm,
             qPrintable(QString::number(masse.horizontalAdvance(kopf->Text) / pixelProMm)));
    QVERIFY(masse.height() <= kopf->Mm.height() * pixelProMm);
}

QTEST_MAIN(TestBericht)
#include "test_bericht.moc"
