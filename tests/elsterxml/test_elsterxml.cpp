/*
 * Tests how the ELSTER XML document is built. Four golden fixtures are compared byte for byte with
 * an expected file. Other tests check the nested start and end lines in the program log, a failing
 * header step, a reply that is not XML, and the shape of single values such as Kennzahlen, the
 * street line and Kz38. Each test fills Felder and, where it needs a figures file, loads a
 * KennerArray from it. It then makes a fresh ProgrammLog in the shared temporary folder and
 * bundles these into XMLQuellen with a fixed clock. FalscherHeader replaces the header step: it is
 * passed by value, or through std::ref when the test reads what it recorded afterwards.
 */
#include "basis/Felder.h"
#include "elsterxml/ElsterXML.h"
#include "basis/ElsterFehler.h"
#include "log/ProgrammLog.h"
#include "support/Testdatei.h"
#include "support/Testfall.h"
#include "support/VollstaendigeFelder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString Testversion = QStringLiteral("3.10.3.0");

// Stands in for ERiC: puts a transfer header made of the arguments in front of the data part.
struct FalscherHeader {
    // A nonzero code is returned at once and aXML stays as it came, so the call fails the way a
    // real header step would.
    std::int32_t Ergebnis = 0;
    QString Antwort; // instead of the document with header, when set
    // The text exactly as it was handed in, recorded before any change, so a test can compare it
    // with what the document holds after the call.
    QString Erhalten;

    // The order is record the input, then return the error code if set, then return the
    // replacement reply if set, and only then build a real header. With aTest true the Testmerker
    // holds 700000004; with aTest false it is left empty.
    std::int32_t operator()(QString& aXML, bool aTest, const QString& aPublicKey, const QString& aVerfahren,
                            const QString& aHerstellerID, const QString& aDatenArt, const QString& aVersionClient)
    {
        Erhalten = aXML;
        if (Ergebnis != 0)
            return Ergebnis;
        if (!Antwort.isNull()) {
            aXML = Antwort;
            return 0;
        }
        const QString header = QStringLiteral("<TransferHeader version=\"11\"><Verfahren>") + aVerfahren
            + QStringLiteral("</Verfahren><DatenArt>") + aDatenArt
            + QStringLiteral("</DatenArt><Vorgang>send-Auth</Vorgang><Testmerker>")
            + (aTest ? QStringLiteral("700000004") : QString()) + QStringLiteral("</Testmerker><HerstellerID>")
            + aHerstellerID + QStringLiteral("</HerstellerID><VersionClient>") + aVersionClient
            + QStringLiteral("</VersionClient><PublicKey>") + aPublicKey
            + QStringLiteral("</PublicKey></TransferHeader>");
        // QString::replace inserts the header before every "<DatenTeil>" it finds. If there is
        // none, the text comes back unchanged and the result is still 0.
        aXML.replace(QStringLiteral("<DatenTeil>"), header + QStringLiteral("<DatenTeil>"));
        return 0;
    }
};

// The clock of every run here.
QDateTime Jetzt()
{
    // The seconds are part of the fixed time, so every log line in logzeilen shows 09:30:05.
    return QDateTime(QDate(2024, 4, 10), QTime(9, 30, 5));
}
} // namespace

class TestElsterXML : public QObject {
    Q_OBJECT

    QTemporaryDir mOrdner;

    // All tests share the folder and the file name "lauf". Deleting the old log file first means
    // each test reads only the lines it wrote itself.
    ProgrammLog NeuesLog()
    {
        Umgebung u;
        u.Programmordner = mOrdner.path();
        u.Jetzt = Jetzt;
        ProgrammLog log(u);
        log.setzeFName(QStringLiteral("lauf"));
        QFile::remove(log.Logdatei());
        return log;
    }

    // The filing element's children after Kz09 as "Name=Wert;...".
    static QString Kennzahlen(const XMLDokument& aDok)
    {
        QStringList teile;
        // The flag turns on only after Kz09 itself has been passed, so Kz09 and everything before
        // it are left out. Without a Kz09 element the result is empty.
        bool nachKz09 = false;
        for (const XMLElement& e : aDok.Wurzel().Kinder()) {
            if (nachKz09)
                teile.append(e.Name() + QLatin1Char('=') + e.Wert());
            nachKz09 = nachKz09 || e.Name() == QLatin1String("Kz09");
        }
        return teile.join(QLatin1Char(';'));
    }

    QString Datei(const QByteArray& aInhalt)
    {
        // The returned path is what the tests put into PfadFNEdit, so LadeKennerArray reads this
        // file.
        return SchreibeTestdateiIn(mOrdner, QStringLiteral("Kennzahlen.txt"), aInhalt);
    }

private slots:
    void golden_data()
    {
        QTest::addColumn<QString>("fall");
        // Each row is named after its fixture folder under fixtures/, which holds the case data,
        // Kennzahlen.txt and erwartet.xml.
        for (const char* fall : {"ustva_berater", "dfv_naechstes_jahr", "svz", "sonderzeichen"})
            QTest::newRow(fall) << QString::fromLatin1(fall);
    }
    void golden()
    {
        QFETCH(QString, fall);
        const QString ordner = QStringLiteral(ELSTER_TESTDIR "/fixtures/") + fall;
        Testfall daten;
        const QString fehler = LiesTestfall(ordner, daten);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        // The figures path is set after the case is read and before LadeKennerArray runs, so it
        // loads the fixture's own Kennzahlen.txt.
        daten.felder.PfadFNEdit = ordner + QStringLiteral("/Kennzahlen.txt");
        KennerArray kenner;
        LadeKennerArray(kenner, daten.felder);
        ProgrammLog log = NeuesLog();
        const QDate heute = daten.Heute;
        // The clock comes from the case's own date at 09:30 rather than from Jetzt, so each
        // fixture can choose its own day, as dfv_naechstes_jahr needs.
        XMLQuellen quellen{daten.felder, kenner, log, [heute] { return QDateTime(heute, QTime(9, 30)); }, Testversion};
        XMLDokument dok;
        QVERIFY(ErstelleXML(quellen, dok, daten.Test, daten.PubKey, daten.Jahr, FalscherHeader()));

        // A document that differs stays in the build folder for a look with diff.
        const QString ist = QStringLiteral(ELSTER_BINDIR "/golden-ist/") + fall + QStringLiteral(".xml");
        QDir().mkpath(QFileInfo(ist).path());
        // The document is written before the comparison so that a mismatch leaves the file behind;
        // it is removed only when both files read back equal.
        dok.SchreibeDatei(ist);
        const bool gleich = LiesTestdatei(ist) == LiesTestdatei(ordner + QStringLiteral("/erwartet.xml"));
        if (gleich)
            QFile::remove(ist);
        QVERIFY2(gleich, qPrintable(ist));
    }

    void logzeilen()
    {
        Felder felder = VollstaendigeFelder();
        // An empty figures file, so the filing carries no lines from a Kennzahlen file.
        felder.PfadFNEdit = Datei(QByteArray());
        KennerArray kenner;
        LadeKennerArray(kenner, felder);
        ProgrammLog log = NeuesLog();
        XMLQuellen quellen{felder, kenner, log, Jetzt, Testversion};
        XMLDokument dok;
        QVERIFY(ErstelleXML(quellen, dok, false, QString(), 2024, FalscherHeader()));
        // No Berater element is written here, yet the expected log below still holds the Berater
        // start and end lines. The log records every step, even one that adds nothing.
        QVERIFY(!dok.AlsText().contains(QLatin1String("Berater")));

        // Each line is this prefix with the fixed time, then the text, ending in CRLF. The leading
        // spaces of the text grow by one for each level of nesting.
        const QByteArray z = ":)  09:30:05 : ";
        QByteArray erwartet;
        for (const char* text : {"Erstelle XML-Datei",
                                 " Erstelle Datenteil",
                                 "  Erstelle Nutzdatenblock",
                                 "   Erstelle Nutzdaten-Header",
                                 "   Erstellung Nutzdaten-Header abgeschlossen",
                                 "   Erstelle Nutzdaten",
                                 "    Erstelle Anmeldungssteuern",
                                 "     Erstelle Datenlieferant",
                                 "     Erstellung Datenlieferant abgeschlossen",
                                 "     Erstelle Steuerfall",
                                 "      Erstelle Berater",
                                 "      Erstellung Berater abgeschlossen",
                                 "      Erstelle Unternehmer",
                                 "      Erstellung Unternehmer abgeschlossen",
                                 "      Erstelle UStVA/DFV/SVZ",
                                 "      Erstellung UStVA/DFV/SVZ abgeschlossen",
                                 "     Erstellung Steuerfall abgeschlossen",
                                 "    Erstellung Anmeldungssteuern abgeschlossen",
                                 "   Erstellung Nutzdaten abgeschlossen",
                                 "  Erstellung Nutzdatenblock abgeschlossen",
                                 " Erstellung Datenteil abgeschlossen",
                                 "Erstellen der XML-Datei abgeschlossen"})
            erwartet += z + text + "\r\n";
        // The whole file is compared, so an extra line, a missing line or a change of order fails
        // the test.
        QCOMPARE(LiesTestdatei(log.Logdatei()), erwartet);
    }

    void headerFehlgeschlagen()
    {
        const Felder felder = VollstaendigeFelder();
        KennerArray kenner;
        ProgrammLog log = NeuesLog();
        XMLQuellen quellen{felder, kenner, log, Jetzt, Testversion};
        XMLDokument dok;
        FalscherHeader eric;
        // Any nonzero code makes the fake fail. std::ref keeps this very object, so Erhalten can
        // be read after the call.
        eric.Ergebnis = 610001012;
        QVERIFY(!ErstelleXML(quellen, dok, false, QString(), 2024, std::ref(eric)));
        // After the failure the document holds exactly the text that was handed over, with no
        // transfer header. The log ends with the failure line.
        QCOMPARE(dok.AlsText(), eric.Erhalten);
        QVERIFY(!eric.Erhalten.contains(QLatin1String("TransferHeader")));
        QVERIFY(LiesTestdatei(log.Logdatei()).endsWith(" : Erstellen der XML-Datei fehlgeschlagen\r\n"));
    }

    void antwortKeinXML()
    {
        const Felder felder = VollstaendigeFelder();
        KennerArray kenner;
        ProgrammLog log = NeuesLog();
        XMLQuellen quellen{felder, kenner, log, Jetzt, Testversion};
        XMLDokument dok;
        FalscherHeader eric;
        // The reply is not well-formed XML. ErstelleXML throws ElsterFehler instead of returning
        // false, and the document still holds the text that was sent.
        eric.Antwort = QStringLiteral("<Elster><kaputt>");
        QVERIFY_THROWS_EXCEPTION(ElsterFehler, ErstelleXML(quellen, dok, false, QString(), 2024, std::ref(eric)));
        QCOMPARE(dok.AlsText(), eric.Erhalten);
    }

    void kennzahlen_data()
    {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<bool>("k10");
        QTest::addColumn<bool>("k23");
        QTest::addColumn<QString>("erwartet");
        // Each file line is an amount, a second field and a code. The expected text lists only the
        // elements after Kz09. Here -10000.00 under K81A gives Kz81=10000: the sign is flipped and
        // the cents are dropped.
        QTest::newRow("umsatz mit K10") << QByteArray("-10000.00,x,K81A\r\n-1900.00,x,K81B") << true << false
                                        << QStringLiteral("Kz10=1;Kz81=10000;Kz83=1900.00");
        // The form decides the value's shape, not the host's letter: Kz66 and Kz67 are tax amounts.
        QTest::newRow("cent nach formular") << QByteArray("1234.99,x,K66A\r\n-1234.99,x,K67A") << false << false
                                            << QStringLiteral("Kz66=1234.99;Kz67=-1234.99;Kz83=0.00");
        // Both K81A lines are summed, 1234.99 + 0.50 = 1235.49. With the sign flipped and the
        // cents dropped this gives Kz81=-1235.
        QTest::newRow("ganze euro abgeschnitten")
            << QByteArray("1234.99,x,K81A\r\n0.50,x,K81A") << false << false << QStringLiteral("Kz81=-1235;Kz83=0.00");
        // 0.005 becomes Kz66=0.01, and Kz83 carries the matching -0.01.
        QTest::newRow("halber cent") << QByteArray("0.005,x,K66B") << false << false
                                     << QStringLiteral("Kz66=0.01;Kz83=-0.01");
        // The K86B, K89B and K93B lines add no element of their own but still count into Kz83: 3 ×
        // 5.00 gives -15.00. Only the K89A line gives Kz89=5.
        QTest::newRow("übersprungene") << QByteArray("5.00,x,K86B\r\n5.00,x,K89B\r\n5.00,x,K93B\r\n5.00,x,K89A")
                                       << false << false << QStringLiteral("Kz83=-15.00;Kz89=5");
        // An empty element is refused by the schema: an empty reason is left out (the readiness check
        // stops such a return before it is sent).
        QTest::newRow("leere begründung fehlt")
            << QByteArray() << true << true << QStringLiteral("Kz10=1;Kz23=1;Kz83=0.00");
        // The expected order follows the form, not the file: Kz90 comes after Kz93 although its
        // line came first.
        QTest::newRow("Kz90 nach Kz93") << QByteArray("90.00,x,K90A\r\n93.00,x,K93A\r\n91.00,x,K91A") << false << false
                                        << QStringLiteral("Kz83=0.00;Kz91=91;Kz93=93;Kz90=90");
        // The code is empty, so the message has two spaces where the code would stand between
        // "Kennzahl" and "der".
        QTest::newRow("leerer code") << QByteArray("100.50,x,") << false << false
                                     << QStringLiteral("Fehler: Die Kennzahl  der Kennzahlendatei gibt es in der "
                                                       "Umsatzsteuer-Voranmeldung 2024 nicht.");
    }
    void kennzahlen()
    {
        QFETCH(QByteArray, datei);
        QFETCH(bool, k10);
        QFETCH(bool, k23);
        QFETCH(QString, erwartet);
        Felder felder = VollstaendigeFelder();
        felder.K10CB = k10;
        felder.K23CB = k23;
        felder.PfadFNEdit = Datei(datei);
        KennerArray kenner;
        LadeKennerArray(kenner, felder);
        ProgrammLog log = NeuesLog();
        XMLQuellen quellen{felder, kenner, log, Jetzt, Testversion};
        XMLDokument dok;
        // The filing is built below a Steuerfall root. These tags are stripped from the text
        // further down, so that the filing element becomes the root Kennzahlen reads.
        XMLElement wurzel = dok.SetzeWurzel(QStringLiteral("Steuerfall"));
        // Error rows prefix the message with "Fehler: " so that a single column can hold both
        // kinds of result.
        if (erwartet.startsWith(QLatin1String("Fehler: "))) {
            try {
                XMLUmsatzsteuervoranmeldung(quellen, wurzel, 2024);
                QFAIL("kein Fehler");
            } catch (const ElsterFehler& e) {
                QCOMPARE(QStringLiteral("Fehler: ") + e.Text(), erwartet);
            }
            return;
        }
        XMLUmsatzsteuervoranmeldung(quellen, wurzel, 2024);
        XMLDokument anmeldung;
        // Once the Steuerfall tags are removed and the text is parsed again, the filing element is
        // the root. LiesText returns false for broken text, which fails this check.
        QVERIFY(anmeldung.LiesText(dok.AlsText()
                                       .replace(QLatin1String("<Steuerfall>"), QString())
                                       .replace(QLatin1String("</Steuerfall>"), QString())));
        QCOMPARE(Kennzahlen(anmeldung), erwartet);
    }

    void strasse_data()
    {
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("zusatz");
        QTest::addColumn<QString>("erwartet");
        // A missing house number still leaves both spaces, so "Hauptstr." + " " + "" + " " + "a"
        // gives two spaces. With no number and no suffix, no space is added at all.
        QTest::newRow("nur zusatz") << QString() << QStringLiteral("a") << QStringLiteral("Hauptstr.  a");
        QTest::newRow("nur strasse") << QString() << QString() << QStringLiteral("Hauptstr.");
        QTest::newRow("alles") << QStringLiteral("1") << QStringLiteral("a") << QStringLiteral("Hauptstr. 1 a");
    }
    void strasse()
    {
        QFETCH(QString, nummer);
        QFETCH(QString, zusatz);
        QFETCH(QString, erwartet);
        Felder felder = VollstaendigeFelder();
        felder.Unternehmer.Strasse = QStringLiteral("Hauptstr.");
        felder.Unternehmer.HNr = nummer;
        felder.Unternehmer.HNrZusatz = zusatz;
        KennerArray kenner;
        ProgrammLog log = NeuesLog();
        XMLQuellen quellen{felder, kenner, log, Jetzt, Testversion};
        XMLDokument dok;
        // XMLDatenlieferant adds its DatenLieferant element below the root it is given.
        XMLDatenlieferant(quellen, dok.SetzeWurzel(QStringLiteral("A")));
        QCOMPARE(dok.Wurzel().Kind(QStringLiteral("DatenLieferant")).Kind(QStringLiteral("Strasse")).Wert(), erwartet);
    }

    void kz38_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("erwartet"); // empty: refused
        // German form: the dot separates thousands and the comma marks decimals, and the cents are
        // dropped, so "1.234,56" gives 1234.
        QTest::newRow("tausenderpunkt") << QStringLiteral("1.234,56") << QStringLiteral("1234");
        QTest::newRow("null") << QStringLiteral("0,00") << QStringLiteral("0");
        // Kz38 is never negative in the schema: the document is not built.
        QTest::newRow("negativ") << QStringLiteral("-5,99") << QString();
        // A lone dot is not read as a decimal mark, so this value is refused.
        QTest::newRow("punkt als komma") << QStringLiteral("1234.56") << QString();
    }
    void kz38()
    {
        QFETCH(QString, feld);
        QFETCH(QString, erwartet);
        Felder felder = VollstaendigeFelder();
        // The SVZ kind makes XMLUmsatzsteuervoranmeldung write an Umsatzsteuersondervorauszahlung
        // element, with Kz38 taken from OptSVZEdit.
        felder.Art = Felder::Anmeldung::SVZ;
        felder.OptSVZEdit = feld;
        KennerArray kenner;
        ProgrammLog log = NeuesLog();
        XMLQuellen quellen{felder, kenner, log, Jetzt, Testversion};
        XMLDokument dok;
        XMLElement wurzel = dok.SetzeWurzel(QStringLiteral("A"));
        if (erwartet.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(ElsterFehler, XMLUmsatzsteuervoranmeldung(quellen, wurzel, 2024));
            return;
        }
        XMLUmsatzsteuervoranmeldung(quellen, wurzel, 2024);
        const XMLElement svz = dok.Wurzel().Kind(QStringLiteral("Umsatzsteuersondervorauszahlung"));
        QCOMPARE(svz.Kind(QStringLiteral("Kz38")).Wert(), erwartet);
    }
};

QTEST_GUILESS_MAIN(TestElsterXML)
#include "test_elsterxml.moc"
