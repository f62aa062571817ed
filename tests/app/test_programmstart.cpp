/*
 * Drives Programmstart without a window: each case builds a fresh Lauf, puts its temporary folder
 * in place of every @, and calls FormCreate with the parameters. Only if FormCreate returns true
 * does the case call FormShow, with a TPRDMod alive. The scripted dialogs record every box. The
 * seams in anschluesse record which steps ran and in what order, and the log is read back from
 * after its header. Further slots cover paths relative to the caller, period and year parsing,
 * parameters carried across an update restart, and the settings folder with the order of steps up
 * to shutdown.
 */
#include "support/DialogeSkript.h"
#include "app/Aktionen.h"
#include "app/Programmstart.h"
#include "app/Texte.h"
#include "figures/Formular.h"
#include "transfer/Texte.h"
#include "update/UpdateModul.h"
#include "basis/Ansi.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

// The start-up cases driven without a window: parameters, the three checks and the period, with the
// boxes shown and the log lines written after the header.
class TestProgrammstart : public QObject {
    Q_OBJECT

    struct Lauf {
        // The temporary folder is the program folder, so the parameter file and the log land in it
        // and are removed with the run.
        QTemporaryDir dir;
        Felder felder;
        DialogeSkript dialoge;
        Umgebung umgebung;
        // log and start are built in the constructor only after umgebung is filled. start takes
        // references to umgebung, log, dialoge and felder, and is declared last, so it is
        // destroyed before any of them.
        std::unique_ptr<ProgrammLog> log;
        std::unique_ptr<Programmstart> start;
        QStringList aufrufe; // which seams ran, in order
        Lauf()
        {
            umgebung.Programmordner = dir.path();
            umgebung.Programmdatei = dir.path() + QStringLiteral("/tamrel-elster");
            // A fixed clock makes every log entry carry the same time, 10:11:12, which the
            // expected lines spell out.
            umgebung.Jetzt = [] { return QDateTime(QDate(2025, 2, 3), QTime(10, 11, 12)); };
            log = std::make_unique<ProgrammLog>(umgebung);
            start = std::make_unique<Programmstart>(umgebung, *log, dialoge, felder);
            // merke returns a seam that appends its own name to aufrufe. NachLogHeader is left
            // empty, so it records nothing.
            auto merke = [this](const char* aName) { return [this, aName] { aufrufe << QLatin1String(aName); }; };
            start->anschluesse = {.InitialisiereEric = merke("InitialisiereEric"),
                                  .NachLogHeader = {},
                                  .CheckUpdateAction = merke("CheckUpdateAction"),
                                  .AppStylerChange = merke("AppStylerChange"),
                                  .GetLaenderAction = merke("GetLaenderAction"),
                                  .LoadAction = merke("LoadAction"),
                                  .SaveAction = merke("SaveAction"),
                                  .BeendeEric = merke("BeendeEric")};
        }
        // Splits the log at CRLF and finds the line of 57 '=' that ends the header. mid skips that
        // line and the one after it, and drops the last element, the empty piece after the final
        // CRLF. Example: ["Kopf", "=====", "", "A", ""] gives trenner 1 and mid(3, 1), so the
        // result is ["A"].
        QStringList LogNachKopf() const
        {
            QFile f(log->Logdatei());
            if (!f.open(QIODevice::ReadOnly))
                return {QStringLiteral("<kein Log>")};
            const QStringList zeilen = VonAnsi(f.readAll()).split(QStringLiteral("\r\n"));
            const qsizetype trenner = zeilen.indexOf(QString(57, QLatin1Char('=')));
            return zeilen.mid(trenner + 2, zeilen.size() - trenner - 3);
        }
    };

private slots:
    void startfaelle_data()
    {
        QTest::addColumn<QStringList>("parameter");
        QTest::addColumn<QString>("parDatei"); // content of the parameter file, null: none
        QTest::addColumn<int>("ergebnis");     // -1: FormCreate ends the program
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("logzeilen");

        const QString kz = QStringLiteral("@/KZ.txt"); // @ stands for the temporary folder
        const QString fehlt = QStringLiteral("@/fehlt.txt");
        // Every log entry starts with ":)", two spaces, the fixed time and " : ". Continuation
        // lines are indented by 15 spaces instead, as the rows for a missing file show.
        const QString zuWenig = QStringLiteral(":)  10:11:12 : ") + TexteApp::ZuWenigParameterLog;
        const QString version = QStringLiteral(":)  10:11:12 : ") + TexteApp::AlteVersionLog;

        // Both zero and three parameters end with result 10 and the same box and log entry.
        QTest::newRow("keine Parameter") << QStringList() << QString() << 10 << TexteApp::ZuWenigParameter
                                         << QStringList{zuWenig};
        QTest::newRow("drei Parameter") << QStringList{QStringLiteral("2024"), kz, QStringLiteral("x")} << QString()
                                        << 10 << TexteApp::ZuWenigParameter << QStringList{zuWenig};
        // A first parameter below 2024, or one that is not a number, gives 11. The row with 2024
        // and quarter 41 passes with no box and no log lines.
        QTest::newRow("Version 2023") << QStringList{QStringLiteral("2023"), kz, QStringLiteral("x"),
                                                     QStringLiteral("012024")}
                                      << QString() << 11 << TexteApp::AlteVersion << QStringList{version};
        QTest::newRow("Version keine Zahl")
            << QStringList{QStringLiteral("abc"), kz, QStringLiteral("x"), QStringLiteral("012024")} << QString() << 11
            << TexteApp::AlteVersion << QStringList{version};
        QTest::newRow("Version 2024") << QStringList{QStringLiteral("2024"), kz, QStringLiteral("x"),
                                                     QStringLiteral("412024")}
                                      << QString() << 0 << QString() << QStringList();
        // A missing figure file gives 12, and its name is logged on its own indented line between
        // the two parts of the text.
        QTest::newRow("Zahlendatei fehlt")
            << QStringList{QStringLiteral("2025"), fehlt, QStringLiteral("x"), QStringLiteral("012025")} << QString()
            << 12 << TexteApp::DateiFehlt(fehlt)
            << QStringList{QStringLiteral(":)  10:11:12 : Die Übergebene Datei "),
                           QStringLiteral("               ") + fehlt,
                           QStringLiteral("               existiert nicht.")};
        // A file name from outside never forges a line of the log: its line breaks are shown.
        const QString falsch = QStringLiteral("@/a\r\n:)  10:11:12 : gefälscht");
        // CR and LF are expected as the escapes \x0d\x0a, so the forged text stays inside the line
        // that holds the file name.
        const QString gezeigt = QStringLiteral("@/a\\x0d\\x0a:)  10:11:12 : gefälscht");
        QTest::newRow("Zahlendatei mit Zeilenumbruch")
            << QStringList{QStringLiteral("2025"), falsch, QStringLiteral("x"), QStringLiteral("012025")} << QString()
            << 12 << TexteApp::DateiFehlt(gezeigt)
            << QStringList{QStringLiteral(":)  10:11:12 : Die Übergebene Datei "),
                           QStringLiteral("               ") + gezeigt,
                           QStringLiteral("               existiert nicht.")};
        // Period and year are checked before the figure file, for every action: six digits, a month or
        // a quarter, a year the program has a form for.
        const auto zeitraum = [&](const char* aName, const QString& aZeitraum, const QString& aText) {
            // Every period row names the missing figure file, so result 13 shows that the period
            // is checked before the file. The log holds the box text as a single entry.
            QTest::newRow(aName) << QStringList{QStringLiteral("2025"), fehlt, QStringLiteral("x"), aZeitraum}
                                 << QString() << 13 << aText << QStringList{QStringLiteral(":)  10:11:12 : ") + aText};
        };
        zeitraum("Zeitraum keine Zahl", QStringLiteral("01AB25"),
                 TexteApp::ZeitraumUngueltig(QStringLiteral("01AB25")));
        zeitraum("Zeitraum zu kurz", QStringLiteral("01202"), TexteApp::ZeitraumUngueltig(QStringLiteral("01202")));
        zeitraum("Zeitraum zu lang", QStringLiteral("0120250"), TexteApp::ZeitraumUngueltig(QStringLiteral("0120250")));
        // The LF inside the period appears escaped as \x0a in the text.
        zeitraum("Zeitraum mit Steuerzeichen", QStringLiteral("01\n2025"),
                 TexteApp::ZeitraumUngueltig(QStringLiteral("01\\x0a2025")));
        // The month numbers 00, 13 and 14, and the values 40, 45 and 99, are refused. The text
        // gets both the whole period and its first two digits.
        for (const char* p : {"00", "13", "14", "40", "45", "99"})
            zeitraum(qPrintable(QStringLiteral("Periode ") + QLatin1String(p)),
                     QLatin1String(p) + QStringLiteral("2024"),
                     TexteApp::PeriodeUngueltig(QLatin1String(p) + QStringLiteral("2024"), QLatin1String(p)));
        // The year one below the oldest form year, the year one above the newest, and the extremes
        // 0 and 9999, padded to four digits, each give KeinFormular with the known range.
        for (const int jahr : {0, AeltestesFormularjahr() - 1, NeuestesFormularjahr() + 1, 9999})
            zeitraum(qPrintable(QStringLiteral("Jahr %1").arg(jahr)),
                     QStringLiteral("01%1").arg(jahr, 4, 10, QLatin1Char('0')),
                     TexteSenden::KeinFormular(jahr, AeltestesFormularjahr(), NeuestesFormularjahr()));
        // R alone takes the parameters from the file next to the program. Its lines hold the year,
        // the figure file, an empty third value, the period and the settings folder. The run ends
        // ready and shows nothing.
        QTest::newRow("R mit Parameterdatei")
            << QStringList{QStringLiteral("R")} << QStringLiteral("2024\r\n@/KZ.txt\r\n\r\n032024\r\n@\r\n") << 0
            << QString() << QStringList();
        // Without that file, FormCreate itself returns false with a plain message instead of an
        // error box, and no log is written.
        QTest::newRow("R ohne Parameterdatei")
            << QStringList{QStringLiteral("R")} << QString() << -1 << TexteApp::ParameterNachUpdate
            << QStringList{QStringLiteral("<kein Log>")};
        // Only an upper-case R takes the parameter file. A lower-case r is counted as one
        // parameter and fails as too few.
        QTest::newRow("kleines r") << QStringList{QStringLiteral("r")} << QStringLiteral("2024\r\n") << 10
                                   << TexteApp::ZuWenigParameter << QStringList{zuWenig};
        // With four parameters, R is read as the version and not as the restart marker, so the
        // parameter file is not used and the version is refused.
        QTest::newRow("R als Version") << QStringList{QStringLiteral("R"), kz, QStringLiteral("x"),
                                                      QStringLiteral("012024")}
                                       << QStringLiteral("2024\r\n") << 11 << TexteApp::AlteVersion
                                       << QStringList{version};
        // Only a regular file passes as the figure file.
        QTest::newRow("Zahlendatei ist ein Ordner")
            << QStringList{QStringLiteral("2025"), QStringLiteral("@"), QStringLiteral("x"), QStringLiteral("012025")}
            << QString() << 12 << TexteApp::KeineDatei(QStringLiteral("@"))
            << QStringList{QStringLiteral(":)  10:11:12 : Die Übergebene Datei "), QStringLiteral("               @"),
                           QStringLiteral("               ist keine gewöhnliche Datei.")};
        // startfaelle creates the FIFO in every run, so this row only needs to name it.
        QTest::newRow("Zahlendatei ist ein FIFO")
            << QStringList{QStringLiteral("2025"), QStringLiteral("@/fifo"), QStringLiteral("x"),
                           QStringLiteral("012025")}
            << QString() << 12 << TexteApp::KeineDatei(QStringLiteral("@/fifo"))
            << QStringList{QStringLiteral(":)  10:11:12 : Die Übergebene Datei "),
                           QStringLiteral("               @/fifo"),
                           QStringLiteral("               ist keine gewöhnliche Datei.")};
        // An empty or missing settings folder never lets the settings file land elsewhere.
        QTest::newRow("Einstellungsordner leer")
            << QStringList{QStringLiteral("2025"), kz, QStringLiteral("x"), QStringLiteral("012025"), QString()}
            << QString() << 10 << TexteApp::EinstellungsordnerFehlt(QString())
            << QStringList{QStringLiteral(":)  10:11:12 : Es wurde kein Ordner für die Einstellungen übergeben.")};
        // The fifth parameter is the settings folder. An empty or nonexistent folder gives 10, the
        // same result as too few parameters.
        QTest::newRow("Einstellungsordner fehlt")
            << QStringList{QStringLiteral("2025"), kz, QStringLiteral("x"), QStringLiteral("012025"),
                           QStringLiteral("@/fehlt")}
            << QString() << 10 << TexteApp::EinstellungsordnerFehlt(QStringLiteral("@/fehlt"))
            << QStringList{QStringLiteral(":)  10:11:12 : Der übergebene Ordner für die Einstellungen "),
                           QStringLiteral("               @/fehlt"), QStringLiteral("               existiert nicht.")};
        // Six parameters are accepted; the sixth does not change the result, and 2026 with period
        // 12 passes.
        QTest::newRow("sechs Parameter") << QStringList{QStringLiteral("2026"), kz,
                                                        QStringLiteral("x"),    QStringLiteral("122026"),
                                                        QStringLiteral("@"),    QStringLiteral("mehr")}
                                         << QString() << 0 << QString() << QStringList();
    }
    void startfaelle()
    {
        QFETCH(QStringList, parameter);
        QFETCH(QString, parDatei);
        QFETCH(int, ergebnis);
        QFETCH(QString, box);
        QFETCH(QStringList, logzeilen);
        Lauf lauf;
        const QString tmp = lauf.dir.path();
        // The parameters and all three expectations carry @. It is replaced here with this run's
        // folder, so the rows can be written before that folder exists.
        for (QString& p : parameter)
            p.replace(QLatin1Char('@'), tmp);
        box.replace(QLatin1Char('@'), tmp);
        for (QString& z : logzeilen)
            z.replace(QLatin1Char('@'), tmp);
        // An empty KZ.txt is enough for the rows that expect success.
        QFile kz(tmp + QStringLiteral("/KZ.txt"));
        QVERIFY(kz.open(QIODevice::WriteOnly));
        kz.close();
        // The FIFO exists in every run, for the row that passes it as the figure file.
        QVERIFY(mkfifo(QFile::encodeName(tmp + QStringLiteral("/fifo")).constData(), 0600) == 0);
        const QString par = Programmstart::Parameterdatei(lauf.umgebung.Programmdatei);
        // The parameter file is the program file's path with .PAR appended.
        QCOMPARE(par, tmp + QStringLiteral("/tamrel-elster.PAR"));
        if (!parDatei.isNull()) {
            QFile f(par);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ZuAnsi(parDatei.replace(QLatin1Char('@'), tmp)));
        }

        // FormShow runs only when FormCreate returned true, and a TPRDMod built on the same start
        // and environment is alive during the call.
        const bool erstellt = lauf.start->FormCreate(parameter);
        QCOMPARE(erstellt, ergebnis >= 0);
        if (erstellt) {
            TPRDMod dmod(*lauf.start, lauf.umgebung);
            QCOMPARE(int(lauf.start->FormShow()), ergebnis);
        }
        if (box.isEmpty()) {
            QCOMPARE(lauf.dialoge.Aufrufe.size(), 0);
        } else {
            QCOMPARE(lauf.dialoge.Aufrufe.size(), 1);
            QCOMPARE(lauf.dialoge.Aufrufe.first().Text, box);
            // A negative result means FormCreate ended the program with a message. Every other box
            // is an error box.
            QCOMPARE(lauf.dialoge.Aufrufe.first().Art,
                     ergebnis < 0 ? QStringLiteral("Nachricht") : QStringLiteral("Fehler"));
        }
        QCOMPARE(lauf.LogNachKopf(), logzeilen);
        // Settings are loaded only after all checks passed; ERiC is started whenever FormCreate ran.
        QCOMPARE(lauf.aufrufe.contains(QStringLiteral("LoadAction")), ergebnis == 0);
        QCOMPARE(lauf.aufrufe.contains(QStringLiteral("InitialisiereEric")), erstellt);
        // In both rows with R alone, the parameter file is gone afterwards, whether it existed or
        // not.
        if (parameter == QStringList{QStringLiteral("R")})
            QVERIFY(!QFile::exists(par));
    }

    // The host may name the figure file and the settings folder relative to the folder it calls from;
    // the start makes the program folder current, but the paths stay the caller's.
    void relativePfadeVomAufrufer()
    {
        Lauf lauf;
        QTemporaryDir aufrufer;
        QFile kz(aufrufer.filePath(QStringLiteral("KZ.txt")));
        QVERIFY(kz.open(QIODevice::WriteOnly));
        kz.close();
        QVERIFY(QDir(aufrufer.path()).mkdir(QStringLiteral("Einstellungen")));
        const QString vorher = QDir::currentPath();
        // The caller's folder is made current before FormCreate, so the relative names KZ.txt and
        // Einstellungen are resolved against it.
        QVERIFY(QDir::setCurrent(aufrufer.path()));
        const bool erstellt =
            lauf.start->FormCreate({QStringLiteral("2025"), QStringLiteral("KZ.txt"), QStringLiteral("x"),
                                    QStringLiteral("012025"), QStringLiteral("Einstellungen")});
        // If FormCreate fails, Parameteranzahl is compared instead of Bereit, so the check below
        // fails.
        const Startergebnis ergebnis = erstellt ? lauf.start->FormShow() : Startergebnis::Parameteranzahl;
        // The old current folder is restored before any QCOMPARE can return early, so a failure
        // does not leave later slots in the caller's folder.
        QDir::setCurrent(vorher);
        QCOMPARE(int(ergebnis), int(Startergebnis::Bereit));
        QCOMPARE(lauf.felder.PfadFNEdit, aufrufer.filePath(QStringLiteral("KZ.txt")));
        // IniDir is the absolute folder with a separator appended.
        QCOMPARE(lauf.start->IniDir, aufrufer.filePath(QStringLiteral("Einstellungen")) + QDir::separator());
        // The call parameters themselves stay as the host passed them.
        QCOMPARE(lauf.start->ParamSL.value(1), QStringLiteral("KZ.txt"));
    }

    void periodeUndJahr_data()
    {
        QTest::addColumn<QString>("zeitraum");
        QTest::addColumn<QString>("periode");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<QString>("fname");
        // 41 is accepted as a quarter and 03 as a month. An unknown 99 leaves PeriodeCombo empty,
        // but 2024 is still taken as the year. FName is the year, a hyphen and the period, which
        // gives "2024-".
        QTest::newRow("Quartal") << QStringLiteral("412024") << QStringLiteral("41") << 2024
                                 << QStringLiteral("2024-41");
        QTest::newRow("Monat") << QStringLiteral("032025") << QStringLiteral("03") << 2025 << QStringLiteral("2025-03");
        QTest::newRow("unbekannt") << QStringLiteral("992024") << QString() << 2024 << QStringLiteral("2024-");
    }
    void periodeUndJahr()
    {
        QFETCH(QString, zeitraum);
        QFETCH(QString, periode);
        QFETCH(int, jahr);
        QFETCH(QString, fname);
        Lauf lauf;
        // FormCreate alone parses period and year. The figure file x does not exist, but the
        // missing-file rows show that the file is checked only in FormShow.
        QVERIFY(lauf.start->FormCreate({QStringLiteral("2024"), QStringLiteral("x"), QStringLiteral("y"), zeitraum}));
        QCOMPARE(lauf.felder.PeriodeCombo, periode);
        QCOMPARE(lauf.felder.JahrSE, jahr);
        TPRDMod dmod(*lauf.start, lauf.umgebung);
        QCOMPARE(dmod.FName, fname);
        QCOMPARE(lauf.log->FName(), fname);
        // The action text has LF before CR, exactly as written here.
        QCOMPARE(dmod.ElsterSendenAction->text(), QStringLiteral("ElStEr\n\rsenden"));
    }

    // The parameters an update carries across the restart come back as they were, in any script; the
    // Windows-1252 file of an older version is still read.
    void neustartParameter_data()
    {
        QTest::addColumn<bool>("altesFormat");
        QTest::newRow("UTF-8") << false;
        QTest::newRow("Windows-1252") << true;
    }
    void neustartParameter()
    {
        QFETCH(bool, altesFormat);
        Lauf lauf;
        const QString tmp = lauf.dir.path();
        // The old format gets a folder whose letters exist in Windows-1252. The new format uses
        // letters outside it, which only the UTF-8 file written by the update module keeps.
        const QString ordner = altesFormat ? tmp + QStringLiteral("/Müller €") : tmp + QStringLiteral("/Łódź 東京");
        const QStringList aufruf{QStringLiteral("2025"), ordner + QStringLiteral("/KZ.txt"), QStringLiteral("7"),
                                 QStringLiteral("012025"), ordner};
        const QString par = Programmstart::Parameterdatei(lauf.umgebung.Programmdatei);
        if (altesFormat) {
            QFile f(par);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ZuAnsi(aufruf.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        } else {
            // TWebUpdateDMod writes the file an update leaves for the restart. Its version string
            // and folder argument play no part in the checks here.
            TWebUpdateDMod update(lauf.umgebung, lauf.dialoge, QStringLiteral("3.10.3.0"), aufruf,
                                  tmp + QStringLiteral("/alle"));
            QVERIFY(update.SchreibeParameterdatei());
        }
        // R alone must give back exactly the five parameters and delete the file.
        QVERIFY(lauf.start->FormCreate({QStringLiteral("R")}));
        QCOMPARE(lauf.start->ParamSL, aufruf);
        QVERIFY(!QFile::exists(par));
    }

    void iniDirUndSchluss()
    {
        Lauf lauf;
        const QString tmp = lauf.dir.path();
        // The open only creates the empty figure file; its result is not checked.
        QFile(tmp + QStringLiteral("/KZ.txt")).open(QIODevice::WriteOnly);
        const QString sep = QDir::separator();
        // The settings folder is passed with a trailing separator.
        QVERIFY(lauf.start->FormCreate({QStringLiteral("2024"), tmp + QStringLiteral("/KZ.txt"), QStringLiteral("x"),
                                        QStringLiteral("012024"), tmp + sep}));
        TPRDMod dmod(*lauf.start, lauf.umgebung);
        QCOMPARE(int(lauf.start->FormShow()), 0);
        // A trailing separator is doubled, which still names the same folder.
        QCOMPARE(lauf.start->IniDir, tmp + sep + sep);
        QCOMPARE(lauf.felder.PfadFNEdit, tmp + QStringLiteral("/KZ.txt"));
        // FormClose(true) runs SaveAction and BeendeEric and logs the closing entry. The list
        // shows the whole order of steps from start to end.
        lauf.start->FormClose(true);
        QCOMPARE(
            lauf.aufrufe,
            (QStringList{QStringLiteral("InitialisiereEric"), QStringLiteral("CheckUpdateAction"),
                         QStringLiteral("AppStylerChange"), QStringLiteral("GetLaenderAction"),
                         QStringLiteral("LoadAction"), QStringLiteral("SaveAction"), QStringLiteral("BeendeEric")}));
        QCOMPARE(lauf.LogNachKopf().last(), QStringLiteral(":)  10:11:12 : Programm wird beendet"));

        // A second run with only four parameters has no settings folder, and IniDir becomes the
        // program folder plus a separator. The result of FormShow is not checked here.
        Lauf vier;
        QVERIFY(vier.start->FormCreate(
            {QStringLiteral("2024"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("012024")}));
        TPRDMod dmod4(*vier.start, vier.umgebung);
        vier.start->FormShow();
        QCOMPARE(vier.start->IniDir, vier.dir.path() + sep);
    }
};

QTEST_MAIN(TestProgrammstart)
#include "test_programmstart.moc"
