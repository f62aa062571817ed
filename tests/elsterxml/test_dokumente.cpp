// The documents of the three filings for each tax year, compared with golden files and checked by the
// ERiC simulator the way the real library checks them; the text rules every value passes through.

#include "basis/ElsterFehler.h"
#include "basis/Felder.h"
#include "basis/Text.h"
#include "elsterxml/ElsterXML.h"
#include "eric/EricApi.h"
#include "log/ProgrammLog.h"
#include "support/Testdatei.h"
#include "support/Testfall.h"
#include "support/VollstaendigeFelder.h"

#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The program version handed to every document as the last XMLQuellen source: a fixed string, not
// the build's own version.
const QString Testversion = QStringLiteral("3.10.3.0");

// Stands in for ERiC's transfer header: the header the simulator expects in front of the data part.
std::int32_t Kopf(QString& aXML, bool, const QString&, const QString& aVerfahren, const QString& aHerstellerID,
                  const QString& aDatenArt, const QString& aVersionClient)
{
    // Inserts the header before every <DatenTeil> in the text. The bool and the second string are
    // ignored, and the result is 0 in every case.
    aXML.replace(QStringLiteral("<DatenTeil>"),
                 QStringLiteral("<TransferHeader version=\"11\"><Verfahren>") + aVerfahren
                     + QStringLiteral("</Verfahren><DatenArt>") + aDatenArt
                     + QStringLiteral("</DatenArt><Vorgang>send-Auth</Vorgang><Testmerker>700000004</Testmerker>"
                                      "<HerstellerID>")
                     + aHerstellerID + QStringLiteral("</HerstellerID><VersionClient>") + aVersionClient
                     + QStringLiteral("</VersionClient></TransferHeader><DatenTeil>"));
    return 0;
}

// These four pointers are plain globals because the static Pruefe cannot reach members; they stay
// null until initTestCase resolves them.
EricBearbeiteVorgangFn bearbeite = nullptr;
EricRueckgabepufferErzeugenFn erzeuge = nullptr;
EricRueckgabepufferInhaltFn inhalt = nullptr;
EricRueckgabepufferFreigebenFn freigeben = nullptr;
// The clock of every run here.
QDateTime Jetzt()
{
    // A fixed instant, so everything stamped with the time is the same on each run.
    return QDateTime(QDate(2025, 1, 10), QTime(9, 30, 5));
}
} // namespace

// Loads the simulator library once in initTestCase and starts it on the plugins and Log folders
// inside mOrdner. Each test builds documents with Dokument and judges them with Pruefe, and
// cleanupTestCase ends the simulator.
class TestDokumente : public QObject {
    Q_OBJECT

    QTemporaryDir mOrdner;
    // ERICSIM_PFAD is the library path fixed when the tests are built.
    QLibrary mSimulator{QStringLiteral(ERICSIM_PFAD)};
    EricInitialisiereFn mInitialisiere = nullptr;
    EricBeendeFn mBeende = nullptr;

    // Each document gets a fresh log in mOrdner with the fixed clock, under the file name "lauf".
    ProgrammLog NeuesLog()
    {
        Umgebung u;
        u.Programmordner = mOrdner.path();
        u.Jetzt = Jetzt;
        ProgrammLog log(u);
        log.setzeFName(QStringLiteral("lauf"));
        return log;
    }

    QString Datei(const QByteArray& aInhalt)
    {
        // Writes aInhalt as Kennzahlen.txt in mOrdner and returns its path for PfadFNEdit; an
        // empty QByteArray gives an empty figure file.
        return SchreibeTestdateiIn(mOrdner, QStringLiteral("Kennzahlen.txt"), aInhalt);
    }

    // The whole document for aFelder in tax year aJahr.
    QString Dokument(Felder& aFelder, int aJahr)
    {
        // The figure codes are loaded from aFelder before the sources are built, since XMLQuellen
        // takes them together with the fields.
        KennerArray kenner;
        LadeKennerArray(kenner, aFelder);
        ProgrammLog log = NeuesLog();
        XMLQuellen quellen{aFelder, kenner, log, Jetzt, Testversion};
        XMLDokument dok;
        // A false return from ErstelleXML becomes an empty string. Rule violations such as
        // negative amounts arrive as ElsterFehler instead, and this method lets them through to
        // the caller.
        if (!ErstelleXML(quellen, dok, true, QString(), aJahr, Kopf))
            return QString();
        return dok.AlsText();
    }

    // The simulator's verdict on a document: its error number and answer.
    static std::pair<int, QByteArray> Pruefe(const QString& aDokument, int aJahr)
    {
        // The version names the schema; for example, aJahr 2025 gives "UStVA_2025".
        const QByteArray version = "UStVA_" + QByteArray::number(aJahr);
        const QByteArray text = aDokument.toUtf8();
        EricRueckgabepufferHandle rueckgabe = erzeuge();
        EricRueckgabepufferHandle server = erzeuge();
        // ERIC_VALIDIERE asks for validation only; the three optional arguments are null.
        const int n = bearbeite(text.constData(), version.constData(), ERIC_VALIDIERE, nullptr, nullptr, nullptr,
                                rueckgabe, server);
        // The answer is read before both buffers are released; the server buffer is passed in but
        // never read.
        const QByteArray antwort = inhalt(rueckgabe);
        freigeben(rueckgabe);
        freigeben(server);
        return {n, antwort};
    }

private slots:
    void initTestCase()
    {
        // A failed load stops the whole test case with the loader's message.
        QVERIFY2(mSimulator.load(), qPrintable(mSimulator.errorString()));
        mInitialisiere = reinterpret_cast<EricInitialisiereFn>(mSimulator.resolve("EricInitialisiere"));
        mBeende = reinterpret_cast<EricBeendeFn>(mSimulator.resolve("EricBeende"));
        bearbeite = reinterpret_cast<EricBearbeiteVorgangFn>(mSimulator.resolve("EricBearbeiteVorgang"));
        erzeuge = reinterpret_cast<EricRueckgabepufferErzeugenFn>(mSimulator.resolve("EricRueckgabepufferErzeugen"));
        inhalt = reinterpret_cast<EricRueckgabepufferInhaltFn>(mSimulator.resolve("EricRueckgabepufferInhalt"));
        freigeben =
            reinterpret_cast<EricRueckgabepufferFreigebenFn>(mSimulator.resolve("EricRueckgabepufferFreigeben"));
        // Every entry point must resolve; a missing symbol leaves its pointer null.
        QVERIFY(mInitialisiere && mBeende && bearbeite && erzeuge && inhalt && freigeben);
        QVERIFY(mOrdner.isValid());
        QVERIFY(QDir(mOrdner.path()).mkpath(QStringLiteral("plugins")));
        QVERIFY(QDir(mOrdner.path()).mkpath(QStringLiteral("Log")));
        // encodeName gives the folders in the file-system encoding, and EricInitialisiere must
        // return 0 before any test runs.
        QCOMPARE(mInitialisiere(QFile::encodeName(mOrdner.filePath(QStringLiteral("plugins"))).constData(),
                                QFile::encodeName(mOrdner.filePath(QStringLiteral("Log"))).constData()),
                 0);
    }
    void cleanupTestCase()
    {
        // mBeende is null when initTestCase stopped before resolving it.
        if (mBeende)
            mBeende();
    }

    // Every filing of every year: the golden document, accepted by the simulator without a finding.
    // The input is in the folder: the settings file with the values a user types (with what word
    // processors put in: typographic quotes and dashes, blanks at the ends, a house number with a
    // letter) and one file per filing, or per filing and year where a year's form differs (the UStVA
    // without Kz87 and Kz90 before 2023, with Kz70 from 2025).
    void formulare_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("jahr");
        // Six years times three filings gives 18 rows, tagged like "ustva_2025".
        for (int jahr = 2021; jahr <= 2026; ++jahr) {
            QTest::addRow("ustva_%d", jahr) << int(Felder::Anmeldung::UStVA) << jahr;
            QTest::addRow("dfv_%d", jahr) << int(Felder::Anmeldung::DFV) << jahr;
            QTest::addRow("svz_%d", jahr) << int(Felder::Anmeldung::SVZ) << jahr;
        }
    }
    void formulare()
    {
        QFETCH(int, art);
        QFETCH(int, jahr);
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        const QString ordner = QStringLiteral(ELSTER_TESTDIR "/fixtures/formulare/");
        Testfall fall;
        // A year-specific input file wins: for "ustva_2022", ustva_2022.txt is used if it exists,
        // otherwise ustva.txt, named after the tag's part before '_'.
        const QString falldatei = QFile::exists(ordner + name + QStringLiteral(".txt"))
            ? name + QStringLiteral(".txt")
            : name.section(QLatin1Char('_'), 0, 0) + QStringLiteral(".txt");
        const QString lesefehler = LiesTestfall(ordner, fall, falldatei);
        QVERIFY2(lesefehler.isEmpty(), qPrintable(lesefehler));
        Felder& f = fall.felder;
        // The input file must declare the same filing as the row.
        QCOMPARE(int(f.Art), art);
        // The row's year overrides whatever the input file holds.
        f.JahrSE = jahr;
        // A figure-file name from the input is taken relative to the fixture folder; without one,
        // the folder's Kennzahlen.txt is used.
        f.PfadFNEdit = ordner + (f.PfadFNEdit.isEmpty() ? QStringLiteral("Kennzahlen.txt") : f.PfadFNEdit);
        const QString dokument = Dokument(f, jahr);
        QVERIFY(!dokument.isEmpty());

        const QString soll = QStringLiteral(ELSTER_TESTDIR "/fixtures/formulare/") + name + QStringLiteral(".xml");
        // A document that differs stays in the build folder for a look with diff.
        const QString ist = QStringLiteral(ELSTER_BINDIR "/golden-ist/") + name + QStringLiteral(".xml");
        QDir().mkpath(QFileInfo(ist).path());
        {
            QFile aus(ist);
            QVERIFY(aus.open(QIODevice::WriteOnly | QIODevice::Truncate));
            aus.write(dokument.toUtf8());
        }
        // Both sides are read through LiesTestdatei, so they are compared in the same way; only a
        // mismatching document is kept.
        const bool gleich = LiesTestdatei(ist) == LiesTestdatei(soll);
        if (gleich)
            QFile::remove(ist);
        QVERIFY2(gleich, qPrintable(ist));

        const auto [fehler, antwort] = Pruefe(dokument, jahr);
        // When the simulator reports an error number, its answer is printed.
        QVERIFY2(fehler == 0, antwort.constData());
    }

    // Amounts the schema never allows below zero stop the document with the figure named.
    void negativ_data()
    {
        // Each row holds the filing, the figure file text, the SVZ field value (empty means not
        // set) and the figure the message must name.
        QTest::addColumn<int>("art");
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QString>("svz");
        QTest::addColumn<QString>("kennzahl");
        const int ustva = int(Felder::Anmeldung::UStVA);
        QTest::newRow("Kz37") << ustva << QByteArray("-5.00,x,K37B") << QString() << QStringLiteral("37");
        // Two lines with the same code, 5.00 and -7.00, which together give -2.00.
        QTest::newRow("Kz37 aus zwei zeilen")
            << ustva << QByteArray("5.00,x,K37B\r\n-7.00,x,K37B") << QString() << QStringLiteral("37");
        QTest::newRow("Kz39") << ustva << QByteArray("-5.00,x,K39B") << QString() << QStringLiteral("39");
        QTest::newRow("Kz50") << ustva << QByteArray("-5.00,x,K50A") << QString() << QStringLiteral("50");
        // The SVZ row has an empty figure file; its negative amount comes from OptSVZEdit in the
        // comma format "-1,00".
        QTest::newRow("Kz38") << int(Felder::Anmeldung::SVZ) << QByteArray() << QStringLiteral("-1,00")
                              << QStringLiteral("38");
    }
    void negativ()
    {
        QFETCH(int, art);
        QFETCH(QByteArray, datei);
        QFETCH(QString, svz);
        QFETCH(QString, kennzahl);
        // Starts from complete fields and changes only the filing, year, period, figure file and
        // SVZ value.
        Felder f = VollstaendigeFelder();
        f.Art = Felder::Anmeldung(art);
        f.JahrSE = 2025;
        f.PeriodeCombo = QStringLiteral("12"); // Kz39 counts only in December
        f.PfadFNEdit = Datei(datei);
        if (!svz.isEmpty())
            f.OptSVZEdit = svz;
        try {
            Dokument(f, 2025);
            // Reaching this line means no ElsterFehler was thrown.
            QFAIL("kein Fehler");
        } catch (const ElsterFehler& e) {
            QVERIFY2(
                e.Text().startsWith(QStringLiteral("Die Kennzahl ") + kennzahl + QStringLiteral(" darf nicht negativ")),
                qPrintable(e.Text()));
        }
    }

    // A figure the year's form lacks stops the document, naming the figure and the year; Kz70 is a date
    // of its own field and never comes from the figure file.
    void kennzahlenDesJahres_data()
    {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<QString>("fehler"); // empty: accepted
        // The figure file names a figure by its code, for example K53B, and the message quotes
        // that code.
        QTest::newRow("Kz53 gibt es nicht") << QByteArray("5.00,x,K53B") << 2025
                                            << QStringLiteral("Die Kennzahl K53B der Kennzahlendatei gibt es in der "
                                                              "Umsatzsteuer-Voranmeldung 2025 nicht.");
        // Kz87 and Kz90 are refused before 2023, while the next rows accept Kz87 in 2023. Each row
        // carries K66B, so an accepted document contains Kz66.
        QTest::newRow("Kz87 erst ab 2023") << QByteArray("5.00,x,K66B\r\n-100.00,x,K87A") << 2022
                                           << QStringLiteral("Die Kennzahl K87A der Kennzahlendatei gibt es in der "
                                                             "Umsatzsteuer-Voranmeldung 2022 nicht.");
        QTest::newRow("Kz90 erst ab 2023") << QByteArray("5.00,x,K66B\r\n100.00,x,K90A") << 2021
                                           << QStringLiteral("Die Kennzahl K90A der Kennzahlendatei gibt es in der "
                                                             "Umsatzsteuer-Voranmeldung 2021 nicht.");
        QTest::newRow("Kz37 und Kz50 schon 2021")
            << QByteArray("5.00,x,K66B\r\n1.00,x,K37B\r\n10.00,x,K50A") << 2021 << QString();
        QTest::newRow("Kz87 im Jahr 2023") << QByteArray("5.00,x,K66B\r\n-100.00,x,K87A") << 2023 << QString();
        // The same figure under two codes is refused, even though both amounts are equal.
        QTest::newRow("Kz66 unter zwei codes") << QByteArray("5.00,x,K66A\r\n5.00,x,K66B") << 2025
                                               << QStringLiteral("Die Kennzahl 66 kommt in der Kennzahlendatei unter "
                                                                 "zwei verschiedenen Codes vor.");
        QTest::newRow("Kz70 nicht aus der datei")
            << QByteArray("5.00,x,K70A\r\n5.00,x,K66B") << 2025
            << QStringLiteral("Die Kennzahl K70A der Kennzahlendatei ist das Datum des Wechsels zur Regelbesteuerung "
                              "(Kennzahl 70). Es wird im Feld \"Wechsel zur Regelbesteuerung am\" angegeben, nicht in "
                              "der Kennzahlendatei.");
        QTest::newRow("Kz09 ist kein betrag") << QByteArray("5.00,x,K09A\r\n5.00,x,K66B") << 2024
                                              << QStringLiteral("Die Kennzahl K09A der Kennzahlendatei ist in der "
                                                                "Umsatzsteuer-Voranmeldung 2024 kein Betrag; die "
                                                                "Kennzahlendatei kann sie nicht angeben.");
        // 2020 lies outside the years 2021 to 2026 that the formulare rows cover.
        QTest::newRow("jahr ohne formular") << QByteArray("5.00,x,K66B") << 2020
                                            << QStringLiteral("Für das Jahr 2020 gibt es in diesem Programm kein "
                                                              "Formular der Umsatzsteuer-Voranmeldung; es übermittelt "
                                                              "die Jahre 2021 bis 2026.");
    }
    void kennzahlenDesJahres()
    {
        QFETCH(QByteArray, datei);
        QFETCH(int, jahr);
        QFETCH(QString, fehler);
        Felder f = VollstaendigeFelder();
        f.JahrSE = jahr;
        f.PfadFNEdit = Datei(datei);
        try {
            const QString dokument = Dokument(f, jahr);
            // This fails when an error was expected but none was thrown; an unexpected throw fails
            // at the QCOMPARE against the empty text.
            QVERIFY2(fehler.isEmpty(), "kein Fehler");
            // K66B at 5.00 is written with two decimals as Kz66.
            QVERIFY(dokument.contains(QLatin1String("<Kz66>5.00</Kz66>")));
            const auto [n, antwort] = Pruefe(dokument, jahr);
            QVERIFY2(n == 0, antwort.constData());
        } catch (const ElsterFehler& e) {
            QCOMPARE(e.Text(), fehler);
        }
    }

    // Kz70 from its field: at its place between Kz69 and Kz73, in a form that has it; an earlier form
    // stops the document rather than dropping the date.
    void kz70_data()
    {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("folge"); // the figures in document order; a text starting "Der": the error
        // With K69B, K73A and K74B plus the date, the order is Kz69, Kz70, Kz73, Kz74, Kz83; Kz83
        // appears in every accepted row, even with an empty figure file.
        QTest::newRow("zwischen 69 und 73")
            << QByteArray("-5.00,x,K69B\r\n100.00,x,K73A\r\n19.00,x,K74B") << 2025 << QStringLiteral("01.07.2025")
            << QStringLiteral("Kz69,Kz70,Kz73,Kz74,Kz83");
        // The blanks around the date are dropped, so the document holds the trimmed date.
        QTest::newRow("allein") << QByteArray() << 2026 << QStringLiteral(" 15.03.2026 ")
                                << QStringLiteral("Kz70,Kz83");
        QTest::newRow("vor allen folgenden")
            << QByteArray("-500.00,x,K81A") << 2025 << QStringLiteral("31.12.2025") << QStringLiteral("Kz70,Kz81,Kz83");
        // For 2024 the column holds the error text instead of an order.
        QTest::newRow("2024 kennt kein Kz70")
            << QByteArray("-500.00,x,K81A") << 2024 << QStringLiteral("01.07.2024")
            << QStringLiteral("Der Wechsel zur Regelbesteuerung am 01.07.2024 (Kennzahl 70) kann erst ab der "
                              "Umsatzsteuer-Voranmeldung 2025 angegeben werden, nicht in der Voranmeldung 2024.");
    }
    void kz70()
    {
        QFETCH(QByteArray, datei);
        QFETCH(int, jahr);
        QFETCH(QString, datum);
        QFETCH(QString, folge);
        Felder f = VollstaendigeFelder();
        f.JahrSE = jahr;
        f.PfadFNEdit = Datei(datei);
        f.Kz70Edit = datum;
        try {
            const QString dokument = Dokument(f, jahr);
            // Collects every two-digit figure tag in document order, skipping Kz09, and joins the
            // names with commas.
            static const QRegularExpression kz(QStringLiteral("<(Kz\\d\\d)>"));
            QStringList ist;
            for (auto it = kz.globalMatch(dokument); it.hasNext();)
                if (const QString name = it.next().captured(1); name != QLatin1String("Kz09"))
                    ist << name;
            QCOMPARE(ist.join(QLatin1Char(',')), folge);
            QVERIFY(dokument.contains(QStringLiteral("<Kz70>") + datum.trimmed() + QStringLiteral("</Kz70>")));
            const auto [n, antwort] = Pruefe(dokument, jahr);
            QVERIFY2(n == 0, antwort.constData());
        } catch (const ElsterFehler& e) {
            // A row that expects a figure list fails here, since the thrown text never equals it.
            QCOMPARE(e.Text(), folge);
        }
    }

    void zeichen_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("fremd"); // the first character the set lacks, as the hint shows it
        // In the first rows, typographic characters are replaced by ASCII ones, and no foreign
        // character remains.
        QTest::newRow("deutsche anführungszeichen")
            << QStringLiteral("\u201EAnker\u201C") << QStringLiteral("\"Anker\"") << QString();
        QTest::newRow("englische anführungszeichen")
            << QStringLiteral("\u201CAnker\u201D") << QStringLiteral("\"Anker\"") << QString();
        QTest::newRow("apostroph") << QStringLiteral("O\u2019Neill \u201Aja\u2018") << QStringLiteral("O'Neill 'ja'")
                                   << QString();
        QTest::newRow("akut als apostroph") << QStringLiteral("O\u00B4Neill") << QStringLiteral("O'Neill") << QString();
        QTest::newRow("gedankenstrich") << QStringLiteral("A \u2013 B \u2014 C\u2011D") << QStringLiteral("A - B - C-D")
                                        << QString();
        QTest::newRow("auslassung") << QStringLiteral("usw\u2026") << QStringLiteral("usw...") << QString();
        // No-break and narrow no-break spaces at the ends are trimmed, and the inner one becomes a
        // plain space.
        QTest::newRow("geschütztes leerzeichen")
            << QStringLiteral("\u00A0Erika\u00A0Maria\u202F") << QStringLiteral("Erika Maria") << QString();
        QTest::newRow("weiches trennzeichen")
            << QStringLiteral("Bäcke\u00ADrei") << QStringLiteral("Bäckerei") << QString();
        // CRLF and LF each become one blank: "a\r\nb\nc" gives "a b c".
        QTest::newRow("zeilenumbruch") << QStringLiteral("a\r\nb\nc") << QStringLiteral("a b c") << QString();
        // Characters of ISO 8859-15 pass unchanged and do not count as foreign.
        QTest::newRow("iso 8859-15 bleibt")
            << QStringLiteral("Œuvre € Šž «x» ¿") << QStringLiteral("Œuvre € Šž «x» ¿") << QString();
        // From this row on, ElsterWert leaves the text as it is, and FremdesZeichen reports its
        // first character outside the set.
        QTest::newRow("polnisch") << QStringLiteral("Łódź") << QStringLiteral("Łódź")
                                  << QStringLiteral("\"Ł\" (U+0141)");
        QTest::newRow("windows-zeichen ohne entsprechung")
            << QStringLiteral("Marke\u2122") << QStringLiteral("Marke\u2122") << QStringLiteral("\"\u2122\" (U+2122)");
        QTest::newRow("allgemeines währungszeichen")
            << QStringLiteral("5 \u00A4") << QStringLiteral("5 \u00A4") << QStringLiteral("\"\u00A4\" (U+00A4)");
        // A control character is shown by its code only, without quotes.
        QTest::newRow("steuerzeichen") << QStringLiteral("a\u0007b") << QStringLiteral("a\u0007b")
                                       << QStringLiteral("(U+0007)");
        QTest::newRow("emoji") << QStringLiteral("Hallo \U0001F600") << QStringLiteral("Hallo \U0001F600")
                               << QStringLiteral("\"\U0001F600\" (U+1F600)");
    }
    void zeichen()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, wert);
        QFETCH(QString, fremd);
        QCOMPARE(ElsterWert(eingabe), wert);
        // The foreign check runs on the converted value, so a character that ElsterWert replaces
        // never counts as foreign.
        const std::optional<char32_t> z = FremdesZeichen(ElsterWert(eingabe));
        QCOMPARE(z ? ZeichenAnzeige(*z) : QString(), fremd);
    }

    void hausnummer_data()
    {
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("zusatz");
        QTest::addColumn<QString>("hausnummer");
        QTest::addColumn<QString>("hnrZusatz");
        QTest::addColumn<bool>("gueltig");
        // Leading digits become the house number, and the rest becomes the suffix.
        QTest::newRow("nur ziffern") << QStringLiteral("12") << QString() << QStringLiteral("12") << QString() << true;
        QTest::newRow("mit buchstabe") << QStringLiteral("12b") << QString() << QStringLiteral("12")
                                       << QStringLiteral("b") << true;
        QTest::newRow("bereich") << QStringLiteral("12-14") << QString() << QStringLiteral("12")
                                 << QStringLiteral("-14") << true;
        // The rest of the number comes before the separate suffix, joined to it by a blank.
        QTest::newRow("rest vor dem zusatz") << QStringLiteral("12-14") << QStringLiteral("a") << QStringLiteral("12")
                                             << QStringLiteral("-14 a") << true;
        QTest::newRow("zusatz allein") << QStringLiteral("7") << QStringLiteral(" a ") << QStringLiteral("7")
                                       << QStringLiteral("a") << true;
        QTest::newRow("blank vor buchstabe")
            << QStringLiteral(" 12 b ") << QString() << QStringLiteral("12") << QStringLiteral("b") << true;
        // Empty input is invalid, with both parts empty. A leading letter is invalid too, and the
        // whole text is kept as the suffix.
        QTest::newRow("leer") << QString() << QString() << QString() << QString() << false;
        QTest::newRow("buchstabe zuerst")
            << QStringLiteral("b12") << QString() << QString() << QStringLiteral("b12") << false;
    }
    void hausnummer()
    {
        QFETCH(QString, nummer);
        QFETCH(QString, zusatz);
        QFETCH(QString, hausnummer);
        QFETCH(QString, hnrZusatz);
        QFETCH(bool, gueltig);
        // The parentheses keep the braced initializer, which contains commas, as a single macro
        // argument.
        QCOMPARE(TeileHausnummer(nummer, zusatz), (Hausnummer{hausnummer, hnrZusatz, gueltig}));
    }
};

QTEST_GUILESS_MAIN(TestDokumente)
#include "test_dokumente.moc"
