// DruckeUStVA and its helpers against a small template and the real 2024 template.

#include "support/DialogeSkript.h"
#include "support/QRLeser.h"
#include "support/VollstaendigeFelder.h"
#include "basis/Felder.h"
#include "basis/ElsterFehler.h"
#include "figures/Zahlung.h"
#include "log/ProgrammLog.h"
#include "print/Druck.h"
#include "print/ShowPDF.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Drives DruckeUStVA, PrintUStVAActionExecute, DruckeUStVAalsPDF and their helpers against a small
// fixture template and the shipped yearly templates. Lauf sets up a temporary program folder
// holding a template and a figure file and wires Felder, DialogeSkript, ProgrammLog, KennerArray
// and a TestAnzeige into a DruckUmfeld. The print call fills the Bericht and hands it to
// TestAnzeige, which records how often it was called, the page names, the prepared pages and the
// report itself; Wert reads variables back from that report. DialogeSkript supplies scripted
// dialog answers and records every dialog call. PDF output is read with pdftotext and pdftoppm,
// and QR codes with LiesQRCodes.
const QString Fixtures = QStringLiteral(ELSTER_TESTDIR "/fixtures");

// Stands in for the display. Strg answers LinkeStrgGedrueckt, so it decides between designer and
// preview; the counters and recorded data tell the tests which path the print call took.
class TestAnzeige : public DruckAnzeige {
public:
    bool Strg = false;
    int Vorschau = 0;
    int Designer = 0;
    QStringList Seiten;
    QList<VorbereiteteSeite> Vorbereitet;
    Bericht Letzter;
    bool LinkeStrgGedrueckt() override { return Strg; }
    // Seiten is appended to on each call, so a second preview would add its names after the first.
    void ZeigeVorschau(Bericht& b) override
    {
        ++Vorschau;
        Letzter = b;
        Vorbereitet = b.VorbereiteteSeiten();
        for (const VorbereiteteSeite& s : Vorbereitet)
            Seiten << s.Name;
    }
    void ZeigeDesigner(Bericht& b) override
    {
        ++Designer;
        Letzter = b;
    }
};

// A program folder with the template as Vorlagen/2024.FR3 and a figure file.
struct Lauf {
    // Members are initialised in declaration order. Ordner must come first because Log and U use
    // its path, and U last because it refers to F, D, Log, Kenner and Anzeige.
    QTemporaryDir Ordner;
    Felder F = VollstaendigeFelder();
    DialogeSkript D;
    ProgrammLog Log{Umgebung{Ordner.path(), Ordner.filePath(QStringLiteral("tamrel-elster"))}};
    KennerArray Kenner;
    TestAnzeige Anzeige;
    Bericht B;
    DruckUmfeld U{F, D, Log, Kenner, Anzeige, Ordner.path()};

    // Each figure line reads amount, x, code, ended by CR LF. K35A is missing from the small
    // template, so it causes an error dialog.
    explicit Lauf(const QString& aVorlage = Fixtures + QStringLiteral("/klein.FR3"),
                  const QByteArray& aZahlen = "-1000.50,x,K81A\r\n-190.00,x,K81B\r\n12.345,x,K35A\r\n50.00,x,K39B\r\n")
    {
        Log.setzeFName(QStringLiteral("TEST"));
        QDir(Ordner.path()).mkpath(QStringLiteral("Vorlagen"));
        // DruckeUStVA looks for the 2024 template under Vorlagen in the folder given to U. Other
        // years therefore find no template here, which vorlageFehlt relies on.
        QFile::copy(aVorlage, Ordner.filePath(QStringLiteral("Vorlagen/2024.FR3")));
        QFile zahlen(Ordner.filePath(QStringLiteral("zahlen.txt")));
        zahlen.open(QIODevice::WriteOnly);
        zahlen.write(aZahlen);
        // The figure file and period "12" are what DruckeUStVA reads from the fields.
        F.PfadFNEdit = zahlen.fileName();
        F.PeriodeCombo = QStringLiteral("12");
    }
    // The year is fixed at 2024. The UStVA flag and the other form's flag are passed as opposites,
    // so exactly one of the two is set.
    bool Drucke(quint8 aZR = 12, bool aUStVA = true, bool aVorlage = false)
    {
        return DruckeUStVA(B, U, aZR, 2024, aUStVA, !aUStVA, aVorlage);
    }
    // Reads from the report last handed to the display. Before any preview or designer call,
    // Letzter is a default-constructed Bericht.
    QString Wert(const QString& aName) const { return Anzeige.Letzter.Variablenwert(aName); }
    QString Logtext() const
    {
        QFile f(Log.Logdatei());
        f.open(QIODevice::ReadOnly);
        // Latin-1 is enough here because the log checks look only for ASCII fragments.
        return QString::fromLatin1(f.readAll());
    }
};

QString PdfText(const QString& aPdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {aPdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page; a sheet with nothing on it gives an empty entry.
QStringList PdfSeitentexte(const QString& aPdf)
{
    // pdftotext separates pages with a form feed, so each piece is one page's text.
    QStringList seiten = PdfText(aPdf).split(QLatin1Char('\f'));
    if (!seiten.isEmpty() && seiten.last().trimmed().isEmpty())
        seiten.removeLast(); // pdftotext ends the last page with a form feed too
    return seiten;
}
} // namespace

class TestDruck : public QObject {
    Q_OBJECT
private slots:
    void werteGesetzt();
    void k39b_data();
    void k39b();
    void sondervorauszahlung_data();
    void sondervorauszahlung();
    void mitwirkender();
    void seiten_data();
    void seiten();
    void pflichtvariableFehlt();
    void vorlageFehlt();
    void druckwahl_data();
    void druckwahl();
    void designerMitStrg();
    void absender_data();
    void absender();
    void echteVorlageAlsPdf_data();
    void echteVorlageAlsPdf();
    void jedesJahr_data();
    void jedesJahr();
    void zahlungsseite_data();
    void zahlungsseite();
    void zahlungsseiteImPdf();
    void showPdf();
};

namespace {
// The payment of the figures of Lauf (Kz83 1.900,00 EUR to pay) with the office's account.
Zahlungsauskunft Zahlung(Felder aFelder, const QString& aBetrag = QStringLiteral("1900.00"))
{
    // aFelder is a by-value parameter, so setting the office's account here leaves the caller's
    // fields unchanged.
    aFelder.FAIBANEdit = QStringLiteral("DE89370400440532013000");
    aFelder.FABICEdit = QStringLiteral("MARKDEF1700");
    return ErstelleZahlungsauskunft(aFelder, 2024, aBetrag, {});
}
} // namespace

void TestDruck::werteGesetzt()
{
    Lauf l;
    // K26 becomes a wanted figure through its check box, but the template has no place for it.
    l.F.K26CB = true;     // K26 is not in the small template either
    // The call returns false when figures cannot be placed, yet the preview is still shown once.
    QVERIFY(!l.Drucke()); // figures without their place: not complete
    QCOMPARE(l.Anzeige.Vorschau, 1);
    QCOMPARE(l.Wert(QStringLiteral("Zeitraum")), QStringLiteral("12"));
    // The PDF name is made from the year and the period.
    QCOMPARE(l.Anzeige.Letzter.PdfName(), QStringLiteral("2024-12.pdf"));
    QCOMPARE(l.Wert(QStringLiteral("Steuernummer")), QStringLiteral("'181/815/08155'"));
    QCOMPARE(l.Wert(QStringLiteral("Finanzamt1")), QStringLiteral("'Finanzamt München'"));
    QCOMPARE(l.Wert(QStringLiteral("Finanzamt2")), QStringLiteral("'Deroystraße 18'"));
    QCOMPARE(l.Wert(QStringLiteral("Finanzamt3")), QStringLiteral("'80335 München'"));
    QCOMPARE(l.Wert(QStringLiteral("Absender")),
             QStringLiteral("Musterbäckerei Sommer\r\nSommer\r\nLindenstraße 12\r\n80331 München\r\n"
                            "Tel. : 089 1234567\r\nEMail : erika.sommer@example.de\r\n"));
    QCOMPARE(l.Wert(QStringLiteral("Absender1")), QStringLiteral("'Musterbäckerei Sommer, Sommer'"));
    // -1000.50 in the file is stored as 1000.5000: the sign is dropped and four decimals are kept.
    QCOMPARE(l.Wert(QStringLiteral("K81A")), QStringLiteral("1000.5000"));
    QCOMPARE(l.Wert(QStringLiteral("K81BA")), QStringLiteral("190.0000")); // the "A" fallback
    QCOMPARE(l.Wert(QStringLiteral("K81")), QStringLiteral("0"));          // reset, no figure
    QCOMPARE(l.Wert(QStringLiteral("K83B")), QStringLiteral("140.0000"));
    QCOMPARE(l.Wert(QStringLiteral("Sondervorauszahlung")), QStringLiteral("0"));
    // One error dialog per code without a place, in this order: K26 from the check box, then K35A
    // from the figure file.
    const QList<DialogeSkript::Aufruf> erwartet{
        {QStringLiteral("Fehler"), QStringLiteral("Kenner K26 nicht im Report !")},
        {QStringLiteral("Fehler"), QStringLiteral("Kenner K35A nicht im Report !")}};
    QCOMPARE(l.D.Aufrufe, erwartet);
    const QString log = l.Logtext();
    // Adviser information is logged only when an adviser is used.
    QVERIFY(log.contains(QStringLiteral(":)  ")));
    QVERIFY(log.indexOf(QStringLiteral("Beginne Druck der UStVA"))
            < log.indexOf(QStringLiteral("Druck der UStVA abgeschlossen")));
    QVERIFY(!log.contains(QStringLiteral("Beraterinformationen")));
}

void TestDruck::k39b_data()
{
    QTest::addColumn<int>("zr");
    QTest::addColumn<QString>("wert");
    // K39B keeps its 50.00 only for periods 12 and 44; periods 11 and 41 give "0".
    QTest::newRow("12") << 12 << QStringLiteral("50.0000");
    QTest::newRow("44") << 44 << QStringLiteral("50.0000");
    QTest::newRow("11") << 11 << QStringLiteral("0");
    QTest::newRow("41") << 41 << QStringLiteral("0");
}

void TestDruck::k39b()
{
    QFETCH(int, zr);
    QFETCH(QString, wert);
    Lauf l;
    l.Drucke(quint8(zr));
    QCOMPARE(l.Wert(QStringLiteral("K39B")), wert);
    QCOMPARE(l.Wert(QStringLiteral("Zeitraum")), QString::number(zr));
}

void TestDruck::sondervorauszahlung_data()
{
    QTest::addColumn<QString>("betrag");
    QTest::addColumn<bool>("gewaehlt");
    QTest::addColumn<bool>("frei");
    QTest::addColumn<qint64>("ergebnis");
    // Box 38 prints a eleventh of it: the whole euros Kz38 is sent with, never rounded up.
    QTest::newRow("123,45") << QStringLiteral("123,45") << true << true << qint64(1353);
    QTest::newRow("123,50") << QStringLiteral("123,50") << true << true << qint64(1353);
    QTest::newRow("124,99") << QStringLiteral("124,99") << true << true << qint64(1364);
    QTest::newRow("Tausender") << QStringLiteral("1.000,49") << true << true << qint64(11000);
    // A zero result comes either from choosing DFV instead of SVZ or from the option being
    // disabled.
    QTest::newRow("nicht gewählt") << QStringLiteral("123,45") << false << true << qint64(0);
    QTest::newRow("gesperrt") << QStringLiteral("123,45") << true << false << qint64(0);
}

void TestDruck::sondervorauszahlung()
{
    QFETCH(QString, betrag);
    QFETCH(bool, gewaehlt);
    QFETCH(bool, frei);
    QFETCH(qint64, ergebnis);
    Lauf l;
    l.F.OptSVZEdit = betrag;
    l.F.Art = gewaehlt ? Felder::Anmeldung::SVZ : Felder::Anmeldung::DFV;
    l.F.OptSVZRBEnabled = frei;
    // false chooses the form other than the UStVA.
    l.Drucke(12, false);
    QCOMPARE(l.Wert(QStringLiteral("Sondervorauszahlung")), QString::number(ergebnis));
}

void TestDruck::mitwirkender()
{
    Lauf ohne;
    ohne.Drucke();
    // With no adviser, the value is a quoted blank, which the display shows as a single space.
    QCOMPARE(ohne.Wert(QStringLiteral("Mitwirkender")), QStringLiteral("' '"));

    Lauf mit;
    mit.F.BeraterUseCB = true;
    mit.F.Berater.Firma = QStringLiteral("Kanzlei");
    mit.F.Berater.Name = QStringLiteral("Schulz");
    mit.F.Berater.Vorname = QStringLiteral("Eva");
    mit.F.Berater.Strasse = QStringLiteral("Ring");
    mit.F.Berater.HNr = QStringLiteral("3");
    mit.F.Berater.HNrZusatz = QStringLiteral("a");
    mit.F.Berater.PLZ = QStringLiteral("11111");
    mit.F.Berater.Ort = QStringLiteral("Stadt");
    mit.F.Berater.Telefon = QStringLiteral("0123");
    mit.F.Berater.EMail = QStringLiteral("b@example.org");
    // Only the name, street with house number, postcode with town and phone reach Mitwirkender.
    // Firma, Vorname, HNrZusatz and EMail are left out.
    mit.Drucke();
    QCOMPARE(mit.Wert(QStringLiteral("Mitwirkender")),
             QStringLiteral("Schulz\r\nRing 3\r\n11111 Stadt\r\nTel. : 0123\r\n"));
    const QString log = mit.Logtext();
    QVERIFY(log.contains(QStringLiteral(":)  ")));
    QVERIFY(log.indexOf(QStringLiteral(" : Erstelle Beraterinformationen")) > 0);
    // The adviser block is logged as a start entry followed by an end entry.
    QVERIFY(log.indexOf(QStringLiteral(" : Beraterinformationen erstellt"))
            > log.indexOf(QStringLiteral("Erstelle Beraterinformationen")));
}

void TestDruck::seiten_data()
{
    QTest::addColumn<bool>("ustva");
    QTest::addColumn<bool>("vorlage");
    QTest::addColumn<QStringList>("seiten");
    // The UStVA on paper shows its first page and the info page. DFV on the official form shows
    // the request page and the info page.
    QTest::newRow("UStVA, Papier") << true << false
                                   << QStringList{QStringLiteral("ust1a_seite1"), QStringLiteral("Ust1h_Info")};
    QTest::newRow("DFV, amtlich") << false << true
                                  << QStringList{QStringLiteral("UST1H_ANTRAG"), QStringLiteral("Ust1h_Info")};
}

void TestDruck::seiten()
{
    QFETCH(bool, ustva);
    QFETCH(bool, vorlage);
    QFETCH(QStringList, seiten);
    Lauf l;
    l.Drucke(12, ustva, vorlage);
    QCOMPARE(l.Anzeige.Seiten, seiten); // ANHANG keeps the template's hidden state
    // On paper the first UStVA page carries one background graphic; on the official form it
    // carries none.
    if (ustva)
        QCOMPARE(l.Anzeige.Vorbereitet.first().Hintergrund.size(), vorlage ? 0 : 1);
    // Every page, shown or not, prints its background exactly when the official form was not
    // chosen.
    for (const BerichtSeite& s : l.Anzeige.Letzter.Seiten())
        QCOMPARE(s.HintergrundDrucken, !vorlage);
}

void TestDruck::pflichtvariableFehlt()
{
    QTemporaryDir dir;
    QFile quelle(Fixtures + QStringLiteral("/klein.FR3"));
    QVERIFY(quelle.open(QIODevice::ReadOnly));
    QFile ziel(dir.filePath(QStringLiteral("ohne.FR3")));
    QVERIFY(ziel.open(QIODevice::WriteOnly));
    // Renaming the variable removes the mandatory Mitwirkender from an otherwise complete
    // template.
    ziel.write(quelle.readAll().replace("name=\"Mitwirkender\"", "name=\"Mitwirkende\""));
    ziel.close();
    Lauf l(ziel.fileName());
    try {
        l.Drucke();
        QFAIL("no error");
    } catch (const ElsterFehler& e) {
        QCOMPARE(
            e.Text(),
            QStringLiteral(
                "Die Druckvorlage enthält die Variable \"Mitwirkender\" nicht. Die UStVA kann nicht gedruckt werden."));
    }
    // The error is raised before either display is called.
    QCOMPARE(l.Anzeige.Vorschau + l.Anzeige.Designer, 0);
}

void TestDruck::vorlageFehlt()
{
    Lauf l;
    // Lauf's folder has no template for 2031.
    QVERIFY_THROWS_EXCEPTION(ElsterFehler, DruckeUStVA(l.B, l.U, 12, 2031, true, false, false));
    QCOMPARE(l.Anzeige.Vorschau, 0);
    QVERIFY(l.Logtext().contains(QStringLiteral("Beginne Druck der UStVA")));
    // The start is logged, but the end is not when loading the template fails.
    QVERIFY(!l.Logtext().contains(QStringLiteral("abgeschlossen")));
}

void TestDruck::druckwahl_data()
{
    QTest::addColumn<int>("antwort");
    QTest::addColumn<int>("vorschau");
    QTest::addColumn<int>("hintergruende");
    // Each row gives the scripted answer to the print choice, whether a preview follows, and how
    // many background graphics the first prepared page has.
    QTest::newRow("amtl. Vorlage") << 100 << 1 << 0;
    QTest::newRow("leeres Papier") << 101 << 1 << 1;
    QTest::newRow("Abbrechen") << 2 << 0 << 0;
}

void TestDruck::druckwahl()
{
    QFETCH(int, antwort);
    QFETCH(int, vorschau);
    QFETCH(int, hintergruende);
    Lauf l;
    l.D.DruckAntworten << antwort;
    int gespeichert = 0;
    // The callback runs once, before any dialog; the check inside it proves no dialog was recorded
    // yet. It runs even when the print is cancelled.
    PrintUStVAActionExecute(l.B, l.U, [&] {
        QCOMPARE(l.D.Aufrufe.size(), 0);
        ++gespeichert;
    });
    QCOMPARE(gespeichert, 1);
    // The first dialog must be the print choice.
    QCOMPARE(l.D.Aufrufe.first().Art, QStringLiteral("Druck"));
    QCOMPARE(l.Anzeige.Vorschau, vorschau);
    if (vorschau)
        QCOMPARE(l.Anzeige.Vorbereitet.first().Hintergrund.size(), hintergruende);
}

void TestDruck::designerMitStrg()
{
    Lauf l;
    l.Anzeige.Strg = true;
    l.Drucke();
    // With the left Ctrl key held, the designer opens instead of the preview, yet the values are
    // filled and the print is logged as complete.
    QCOMPARE(l.Anzeige.Designer, 1);
    QCOMPARE(l.Anzeige.Vorschau, 0);
    QCOMPARE(l.Wert(QStringLiteral("K81A")), QStringLiteral("1000.5000"));
    QVERIFY(l.Logtext().contains(QStringLiteral("Druck der UStVA abgeschlossen")));
}

void TestDruck::absender_data()
{
    const auto S = [](const char* a) { return QString::fromUtf8(a); };
    QTest::addColumn<QString>("firma");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("telefon");
    QTest::addColumn<QString>("mail");
    QTest::addColumn<QString>("zeilen");
    QTest::addColumn<QStringList>("einzeilig");
    // The multi-line form always has Firma and Name lines, even when empty, then the street and
    // town lines. The phone and mail lines are added only when filled. The one-line form joins the
    // non-empty parts with ", " in three quoted strings, giving '' when both parts are empty.
    QTest::newRow("alles") << S("F") << S("N") << S("1") << S("m@x")
                           << S("F\r\nN\r\nLindenstraße 12\r\n80331 München\r\nTel. : 1\r\nEMail : m@x\r\n")
                           << QStringList{S("'F, N'"), S("'Lindenstraße 12, 80331 München'"),
                                          S("'Tel. : 1, EMail : m@x'")};
    QTest::newRow("ohne Firma") << S("") << S("N") << S("") << S("m@x")
                                << S("\r\nN\r\nLindenstraße 12\r\n80331 München\r\nEMail : m@x\r\n")
                                << QStringList{S("'N'"), S("'Lindenstraße 12, 80331 München'"), S("'EMail : m@x'")};
    QTest::newRow("ohne Name") << S("F") << S("") << S("1") << S("")
                               << S("F\r\n\r\nLindenstraße 12\r\n80331 München\r\nTel. : 1\r\n")
                               << QStringList{S("'F'"), S("'Lindenstraße 12, 80331 München'"), S("'Tel. : 1'")};
    QTest::newRow("ohne Kontakt") << S("") << S("") << S("") << S("")
                                  << S("\r\n\r\nLindenstraße 12\r\n80331 München\r\n")
                                  << QStringList{S("''"), S("'Lindenstraße 12, 80331 München'"), S("''")};
}

void TestDruck::absender()
{
    QFETCH(QString, firma);
    QFETCH(QString, name);
    QFETCH(QString, telefon);
    QFETCH(QString, mail);
    QFETCH(QString, zeilen);
    QFETCH(QStringList, einzeilig);
    // First name and the house number's addition (Erika, "a") are never part of the sender.
    Felder f = VollstaendigeFelder();
    f.Unternehmer.Firma = firma;
    f.Unternehmer.Name = name;
    f.Unternehmer.Telefon = telefon;
    f.Unternehmer.EMail = mail;
    // Two overloads: one returns the CR LF lines, the other fills three single-line strings.
    QCOMPARE(GetAbsenderAdr(f), zeilen);
    QString z1, z2, z3;
    GetAbsenderAdr(f, z1, z2, z3);
    QCOMPARE((QStringList{z1, z2, z3}), einzeilig);
}

void TestDruck::echteVorlageAlsPdf_data()
{
    QTest::addColumn<bool>("vorlage");
    QTest::newRow("leeres Papier") << false;
    QTest::newRow("amtl. Vorlage") << true;
}

void TestDruck::echteVorlageAlsPdf()
{
    QFETCH(bool, vorlage);
    // The real 2024 template with its own figures replaces the small fixture.
    Lauf l(QStringLiteral(ELSTER_VORLAGEN "/2024.FR3"), "-10000.00,x,K81A\r\n-1900.00,x,K81B\r\n250.55,x,K66B\r\n");
    l.F.K22CB = true;
    const QString pdf = l.Ordner.filePath(QStringLiteral("aus.pdf"));
    DruckeUStVAalsPDF(l.F, l.D, l.Log, l.Ordner.path(), pdf, vorlage);
    // A complete run shows no dialog.
    QCOMPARE(l.D.Aufrufe.size(), 0);
    const QString text = PdfText(pdf);
    // 1.649,45 matches 1.900,00 less 250,55.
    for (const QString& s :
         {QStringLiteral("10.000"), QStringLiteral("1.900,00"), QStringLiteral("250,55"), QStringLiteral("1.649,45"),
          QStringLiteral("181/815/08155"), QStringLiteral("Finanzamt München"), QStringLiteral("80331 München")})
        QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" fehlt in\n") + text));
    // The form's printed title appears only on blank paper, since the official form already
    // carries it.
    QCOMPARE(text.contains(QStringLiteral("Umsatzsteuer-Voranmeldung 2024")), !vorlage);
    QVERIFY(!text.contains(QStringLiteral("Sondervorauszahlung 2024"))); // the DFV page is hidden
    // Both sheets of the form; on paper the information sheet after them, on the official form no
    // empty sheet in its place.
    const QStringList seiten = PdfSeitentexte(pdf);
    // Two sheets on the official form, three on blank paper.
    QCOMPARE(seiten.size(), vorlage ? 2 : 3);
    QCOMPARE(text.contains(QStringLiteral("Hinweise zum Ausdruck 2024")), !vorlage);
    for (const QString& seite : seiten)
        QVERIFY2(!seite.trimmed().isEmpty(), qPrintable(text));
}

void TestDruck::jedesJahr_data()
{
    QTest::addColumn<int>("jahr");
    QTest::addColumn<QString>("zeileKz81"); // the line of Kz81 on that year's form
    QTest::newRow("2021") << 2021 << QStringLiteral("20");
    QTest::newRow("2022") << 2022 << QStringLiteral("20");
    QTest::newRow("2023") << 2023 << QStringLiteral("12");
    QTest::newRow("2024") << 2024 << QStringLiteral("12");
    QTest::newRow("2025") << 2025 << QStringLiteral("13");
    QTest::newRow("2026") << 2026 << QStringLiteral("13");
}

// Every year prints on blank paper with its own figures and line numbers; the official form only
// where the year's template fits it: the window is told why not, and a printout for it stops naming
// the year without leaving a PDF.
void TestDruck::jedesJahr()
{
    QFETCH(int, jahr);
    QFETCH(QString, zeileKz81);
    QTemporaryDir ordner;
    QVERIFY(QDir(ordner.path()).mkpath(QStringLiteral("Vorlagen")));
    QVERIFY(QFile::copy(QStringLiteral(ELSTER_VORLAGEN "/%1.FR3").arg(jahr), VorlagenPfad(ordner.path(), jahr)));
    QFile zahlen(ordner.filePath(QStringLiteral("zahlen.txt")));
    QVERIFY(zahlen.open(QIODevice::WriteOnly));
    zahlen.write("-10000.00,x,K81A\r\n-1900.00,x,K81B\r\n7.25,x,K37B\r\n");
    zahlen.close();
    Felder f = VollstaendigeFelder();
    f.JahrSE = jahr;
    f.PeriodeCombo = QStringLiteral("12");
    f.PfadFNEdit = zahlen.fileName();
    // A Kz70 date is given only for the years whose template has K70.
    if (jahr >= 2025)
        f.Kz70Edit = QStringLiteral("01.07.%1").arg(jahr);
    DialogeSkript d;
    ProgrammLog log{Umgebung{ordner.path(), ordner.filePath(QStringLiteral("tamrel-elster"))}};
    log.setzeFName(QStringLiteral("TEST"));

    const QString papier = ordner.filePath(QStringLiteral("papier.pdf"));
    QVERIFY(DruckeUStVAalsPDF(f, d, log, ordner.path(), papier, false));
    QCOMPARE(d.Aufrufe.size(), 0);
    const QString text = PdfText(papier);
    for (const QString& soll : {QStringLiteral("Umsatzsteuer-Voranmeldung %1").arg(jahr), QStringLiteral("10.000"),
                                QStringLiteral("1.900,00"), QStringLiteral("7,25")})
        QVERIFY2(text.contains(soll), qPrintable(soll + QStringLiteral(" fehlt in\n") + text));
    QCOMPARE(text.contains(QStringLiteral("zum Steuersatz von 0 %")), jahr >= 2023);
    QCOMPARE(text.contains(QStringLiteral("01.07.%1").arg(jahr)), jahr >= 2025);

    const bool amtlich = jahr >= 2024;
    // OhneAmtlicheVorlage returns an empty text when the year's template fits the official form,
    // and otherwise the reason.
    const QString grund = OhneAmtlicheVorlage(ordner.path(), jahr);
    QCOMPARE(grund.isEmpty(), amtlich);
    // The window offers the choice with the reason; blank paper still prints.
    Bericht bericht;
    KennerArray kenner;
    TestAnzeige anzeige;
    DruckUmfeld umfeld{f, d, log, kenner, anzeige, ordner.path()};
    // Answer 101 picks blank paper. The print dialog's text must be the reason, which is empty
    // where the official form fits.
    d.DruckAntworten << 101;
    PrintUStVAActionExecute(bericht, umfeld, {});
    // value(0) returns a default entry when nothing was recorded, so the comparison fails instead
    // of reading out of range.
    QCOMPARE(d.Aufrufe.value(0).Art, QStringLiteral("Druck"));
    QCOMPARE(d.Aufrufe.value(0).Text, grund);
    QCOMPARE(anzeige.Vorschau, 1);
    // The line number in the margin of the Kz81 line is that year's.
    QString zeile;
    // Finds the "19 %" label on the first UStVA page, then a caption on the same height ending
    // left of it. That caption is the line number in the margin.
    for (const VorbereiteteSeite& seite : anzeige.Vorbereitet)
        for (const BerichtGrafik& g : seite.Hintergrund)
            if (g.Text == QStringLiteral("zum Steuersatz von 19 %") && seite.Name == QStringLiteral("UST1A_SEITE1"))
                for (const BerichtGrafik& nr : seite.Hintergrund)
                    if (nr.Mm.y() == g.Mm.y() && nr.Mm.right() < g.Mm.x() && nr.Typ == BerichtGrafik::Art::Beschriftung)
                        zeile = nr.Text;
    QCOMPARE(zeile, zeileKz81);

    const QString formular = ordner.filePath(QStringLiteral("formular.pdf"));
    // Where the official form fits, its PDF is written. Otherwise the call throws with the same
    // reason and leaves no file behind.
    if (amtlich) {
        QVERIFY(DruckeUStVAalsPDF(f, d, log, ordner.path(), formular, true));
        QVERIFY(QFile::exists(formular));
        return;
    }
    try {
        DruckeUStVAalsPDF(f, d, log, ordner.path(), formular, true);
        QFAIL("kein Fehler");
    } catch (const ElsterFehler& e) {
        QCOMPARE(e.Text(), grund);
        QVERIFY2(e.Text().contains(QString::number(jahr)), qPrintable(e.Text()));
    }
    QVERIFY(!QFile::exists(formular));
}

void TestDruck::zahlungsseite_data()
{
    QTest::addColumn<bool>("vorlage");
    QTest::addColumn<QString>("betrag");
    QTest::addColumn<bool>("seite");
    QTest::addColumn<bool>("code");
    // A payment on paper gives the payment page with a code. A refund (negative amount) gives the
    // page without a code. The official form gives no payment page.
    QTest::newRow("Papier, Zahlung") << false << QStringLiteral("1900.00") << true << true;
    QTest::newRow("Papier, Erstattung") << false << QStringLiteral("-5.00") << true << false;
    QTest::newRow("amtliche Vorlage") << true << QStringLiteral("1900.00") << false << false;
}

// On blank paper the last page tells due date and payment; its GiroCode, as painted, reads back as
// the payment's text.
void TestDruck::zahlungsseite()
{
    QFETCH(bool, vorlage);
    QFETCH(QString, betrag);
    QFETCH(bool, seite);
    QFETCH(bool, code);
    Lauf l;
    const Zahlungsauskunft zahlung = Zahlung(l.F, betrag);
    // The payment is passed as an extra pointer argument; without it no payment page is expected.
    DruckeUStVA(l.B, l.U, 12, 2024, true, false, vorlage, &zahlung);
    QCOMPARE(l.Anzeige.Seiten.last() == QStringLiteral("ZAHLUNG"), seite);
    if (!seite)
        return;
    const VorbereiteteSeite& s = l.Anzeige.Vorbereitet.last();
    QStringList texte;
    for (const BerichtGrafik& g : s.Hintergrund)
        texte << g.Text;
    QVERIFY(texte.contains(QStringLiteral("Fälligkeit und Zahlung")));
    QVERIFY(texte.contains(QStringLiteral("Umsatzsteuer-Voranmeldung 12/2024, Steuernummer 181/815/08155")));
    QVERIFY(texte.contains(QStringLiteral("Freitag, 10.01.2025")));
    QCOMPARE(s.Codes.size(), code ? 1 : 0);
    if (!code)
        return;
    // Six pixels per millimetre: a 210 × 297 mm page becomes 1260 × 1782 pixels.
    QImage bild(int(s.GroesseMm.width() * 6), int(s.GroesseMm.height() * 6), QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    // The scale 6 must match the image size above, or the page would be drawn clipped or too
    // small.
    Bericht::ZeichneSeite(maler, s, 6);
    maler.end();
    // Exactly one code is read, and its text equals the payment's GiroCode.
    QCOMPARE(LiesQRCodes(bild), QStringList{zahlung.Zahlung.GiroCode});
}

// The PDF of a printout on blank paper: the payment's page with its text, and a code that a scanner
// reads from the rendered page.
void TestDruck::zahlungsseiteImPdf()
{
    Lauf l(QStringLiteral(ELSTER_VORLAGEN "/2024.FR3"), "-10000.00,x,K81A\r\n-1900.00,x,K81B\r\n");
    const Zahlungsauskunft zahlung = Zahlung(l.F);
    const QString pdf = l.Ordner.filePath(QStringLiteral("aus.pdf"));
    DruckeUStVAalsPDF(l.F, l.D, l.Log, l.Ordner.path(), pdf, false, &zahlung);
    const QStringList seiten = PdfSeitentexte(pdf);
    // Three form pages plus the payment page.
    QCOMPARE(seiten.size(), 4);
    for (const QString& s :
         {QStringLiteral("Fälligkeit und Zahlung"), QStringLiteral("1.900,00 EUR"),
          QStringLiteral("DE89 3704 0044 0532 0130 00"), QStringLiteral("StNr 181/815/08155 USt 12/2024")})
        QVERIFY2(seiten.last().contains(s), qPrintable(s + QStringLiteral(" fehlt in\n") + seiten.last()));

    QProcess raster;
    // Only page 4 is rasterised, at 150 dpi, into files whose names start with "seite".
    raster.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-f"), QStringLiteral("4"), QStringLiteral("-l"), QStringLiteral("4"),
                  QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), pdf,
                  l.Ordner.filePath(QStringLiteral("seite"))});
    QVERIFY(raster.waitForFinished(60000));
    const QStringList bilder = QDir(l.Ordner.path()).entryList({QStringLiteral("seite*.png")});
    // Exactly one PNG shows that only the payment page was rendered.
    QCOMPARE(bilder.size(), 1);
    QCOMPARE(LiesQRCodes(QImage(l.Ordner.filePath(bilder.first()))), QStringList{zahlung.Zahlung.GiroCode});
}

void TestDruck::showPdf()
{
    DialogeSkript d;
    QUrl gesehen;
    // ShowPDF hands a file URL to the opener. When the opener succeeds, no dialog is shown.
    QVERIFY(ShowPDF(QStringLiteral("/tmp/p.pdf"), d, [&](const QUrl& u) {
        gesehen = u;
        return true;
    }));
    QCOMPARE(gesehen, QUrl::fromLocalFile(QStringLiteral("/tmp/p.pdf")));
    QVERIFY(d.Aufrufe.isEmpty());
    // When the opener fails, ShowPDF returns false and shows a single error dialog with a fixed
    // text.
    QVERIFY(!ShowPDF(QStringLiteral("/tmp/p.pdf"), d, [](const QUrl&) { return false; }));
    const QList<DialogeSkript::Aufruf> erwartet{
        {QStringLiteral("Fehler"),
         QStringLiteral("Um die Übertragungsprotokolle zu betrachten müssen Sie \r\neinen PDF-Reader installieren")}};
    QCOMPARE(d.Aufrufe, erwartet);
}

QTEST_MAIN(TestDruck)
#include "test_druck.moc"
