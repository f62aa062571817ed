// The whole way of an update in a temporary program folder: offered by the local signed server,
// downloaded and checked, installed by the updater program, restarted with R and the same call
// parameters; every tampered download leaves the program folder as it was.

#include "TestHilfe.h"

#include "support/DialogeSkript.h"
#include "update/Netzabruf.h"
#include "basis/Ansi.h"
#include "update/UpdateModul.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {
// Returns empty when the file cannot be opened, so a missing file reads the same as an empty one.
QByteArray Lies(const QString& aPfad)
{
    QFile f(aPfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folders first; a failed open fails the test and returns from this helper
// only, so callers carry on.
void Schreibe(const QString& aPfad, const QByteArray& aInhalt)
{
    QDir().mkpath(QFileInfo(aPfad).absolutePath());
    QFile f(aPfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(aInhalt);
}

// Every file of the folder with its content, except the logs the run writes.
QMap<QString, QByteArray> Bestand(const QString& aOrdner)
{
    QMap<QString, QByteArray> bestand;
    QDirIterator it(aOrdner, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        // Keys are relative to the folder, so two snapshots of the same folder compare by name and
        // content.
        const QString relativ = QDir(aOrdner).relativeFilePath(pfad);
        if (!relativ.startsWith(QStringLiteral("Log/")))
            bestand[relativ] = Lies(pfad);
    }
    return bestand;
}

const QStringList Aufruf{QStringLiteral("2024"), QStringLiteral("C:\\Daten\\Müller\\UStVA.txt"), QStringLiteral("7"),
                         QStringLiteral("412024"), QStringLiteral("C:\\Daten")};
} // namespace

class TestUpdateUpdater : public QObject {
    Q_OBJECT

    TestSchluessel mSchluessel;
    TestZertifikat mZertifikat = ErzeugeZertifikat();
    QByteArray mProgramm = Lies(QStringLiteral(UPDATE_TESTPROGRAMM));
    const QByteArray mVorlage = QByteArrayLiteral("Vorlage 2026, neu\n");
    const QByteArray mLiesmich = QByteArrayLiteral("neu im Update\n");

    struct Aufbau {
        QTemporaryDir Dir;
        QString Programmordner;
        std::unique_ptr<TestServer> Server;
        DialogeSkript Dialoge;
        std::unique_ptr<TWebUpdateDMod> Modul;
    };

    // A program folder with the stand-in program, the updater and an old template; a server that
    // offers 3.11.0.0 with a new template, a new file and the program itself.
    void Baue(Aufbau& a)
    {
        a.Programmordner = a.Dir.filePath(QStringLiteral("programm"));
        QVERIFY(QDir().mkpath(a.Programmordner));
        QVERIFY(QFile::copy(QStringLiteral(UPDATE_TESTPROGRAMM), a.Programmordner + QStringLiteral("/tamrel-elster")));
        QVERIFY(
            QFile::copy(QStringLiteral(UPDATE_UPDATER), a.Programmordner + QStringLiteral("/tamrel-elster-updater")));
        // An old template the update must replace, and a file the control file does not list,
        // which must stay untouched.
        Schreibe(a.Programmordner + QStringLiteral("/Vorlagen/2026.FR3"), "Vorlage 2026, alt\n");
        Schreibe(a.Programmordner + QStringLiteral("/bleibt.txt"), "unberührt\n");

        a.Server = std::make_unique<TestServer>(mZertifikat);
        // The control file lists the new template, a new file in a new subfolder and, added below,
        // the program.
        QByteArray text = SteuerText("3.11.0.0", {{"Vorlagen/2026.FR3", mVorlage}, {"neu/liesmich.txt", mLiesmich}});
        // The program's row is written by hand with its real size and SHA-256 and inserted right
        // after the section header.
        const QByteArray programmZeile =
            "tamrel-elster=" + QByteArray::number(mProgramm.size()) + " " + Sha256Hex(mProgramm) + " x\r\n";
        const QByteArray kopf = QByteArrayLiteral("[Dateien]\r\n");
        text.replace(kopf, QByteArray(kopf + programmZeile));
        a.Server->Dateien["/ustva/v3.10/ustva.INF"] = mSchluessel.Signiert(text);
        a.Server->Dateien["/ustva/v3.10/tamrel-elster"] = mProgramm;
        a.Server->Dateien["/ustva/v3.10/Vorlagen/2026.FR3"] = mVorlage;
        a.Server->Dateien["/ustva/v3.10/neu/liesmich.txt"] = mLiesmich;

        Umgebung u;
        u.Programmordner = a.Programmordner;
        u.Programmdatei = a.Programmordner + QStringLiteral("/tamrel-elster");
        a.Modul = std::make_unique<TWebUpdateDMod>(u, a.Dialoge, QStringLiteral("3.10.3.0"), Aufruf,
                                                   a.Dir.filePath(QStringLiteral("alle")));
        a.Modul->UpdateURL = a.Server->Adresse();
        // The module reads UpdateURL and the replaced wizard uses the component, so both point at
        // the server.
        a.Modul->Komponente().Adresse = a.Server->Adresse();
        a.Modul->Komponente().Schluessel = mSchluessel.Oeffentlich();
        a.Modul->Komponente().ZusaetzlicheZertifikate = {mZertifikat.Zertifikat.toPem()};
        a.Modul->ProgrammPid = 0; // this test process never ends for the updater
    }

    // The log header the restarted stand-in wrote, once it is there.
    static QString Neustartlog(const Aufbau& a)
    {
        return VonAnsi(Lies(a.Programmordner + QStringLiteral("/Log/Neustart.LOG")));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!mProgramm.isEmpty());
        SetzeNetzmodul(QStringLiteral(ELSTER_NETZMODUL));
    }

    void updateUndNeustart()
    {
        Aufbau a;
        Baue(a);
        bool beendet = false;
        a.Modul->BeendeLauf = [&] { beendet = true; };
        a.Modul->Assistent = [](TWebUpdateDMod& aModul) {
            TWebUpdate& k = aModul.Komponente();
            const TWebUpdate::Pruefergebnis p = k.Pruefe(aModul.DateiVersion, 5000);
            QString fehler;
            TWebUpdateDMod::AssistentErgebnis e;
            // Neustart with the new version only when every file downloaded and matched; otherwise
            // the default result stands.
            if (k.LadeHerunter(p, {}, fehler))
                e = {TWebUpdateDMod::AssistentErgebnis::Neustart, p.Steuerdatei.Version};
            return e;
        };
        QVERIFY(a.Modul->CheckUpdateAction());
        a.Modul->DoUpdateAction();
        QVERIFY(beendet);
        QVERIFY(a.Dialoge.Aufrufe.isEmpty());

        QTRY_VERIFY_WITH_TIMEOUT(Neustartlog(a).contains(QStringLiteral("C:\\Daten")), 30000);
        const QString log = Neustartlog(a);
        for (qsizetype i = 0; i < Aufruf.size(); ++i)
            QVERIFY2(log.contains(QString::number(i + 1) + QStringLiteral(". ") + Aufruf[i]), qPrintable(log));
        QVERIFY(!log.contains(QStringLiteral("6. ")));
        QVERIFY(!QFile::exists(a.Modul->Parameterdatei));
        QCOMPARE(Lies(a.Programmordner + QStringLiteral("/Vorlagen/2026.FR3")), mVorlage);
        QCOMPARE(Lies(a.Programmordner + QStringLiteral("/neu/liesmich.txt")), mLiesmich);
        QCOMPARE(Lies(a.Programmordner + QStringLiteral("/bleibt.txt")), QByteArray("unberührt\n"));
        QVERIFY(QFileInfo(a.Programmordner + QStringLiteral("/tamrel-elster")).isExecutable());
        // The download folder is removed after a successful install.
        QVERIFY(!QFileInfo::exists(a.Modul->Komponente().Downloadordner(QStringLiteral("3.11.0.0"))));
        const QString updateLog = VonAnsi(Lies(a.Programmordner + QStringLiteral("/Log/Update.LOG")));
        QVERIFY2(updateLog.contains(QStringLiteral("Ersetzt: Vorlagen/2026.FR3")), qPrintable(updateLog));
        QVERIFY(updateLog.contains(QStringLiteral("Programm neu gestartet")));
    }

    // Whatever changed in the download folder after the check: the updater replaces nothing and
    // still restarts the program with R.
    void manipulierterDownload_data()
    {
        // Each row changes the download folder after the check in one way; two rows use the
        // version to write as their name.
        QTest::addColumn<QString>("fall");
        QTest::newRow("Datei geändert") << "datei";
        QTest::newRow("Steuerdatei geändert") << "steuerdatei";
        QTest::newRow("fremd signiert") << "signatur";
        QTest::newRow("Datei fehlt") << "fehlt";
        // Signed with the right key, but not newer than the installed version.
        QTest::newRow("ältere Version") << "3.10.2.0";
        QTest::newRow("gleiche Version") << "3.10.3.0";
        // The updater may write no file past a few kilobytes: the program file does not fit.
        QTest::newRow("voller Datenträger") << "voll";
    }
    void manipulierterDownload()
    {
        QFETCH(QString, fall);
        Aufbau a;
        Baue(a);
        TWebUpdate& k = a.Modul->Komponente();
        const TWebUpdate::Pruefergebnis p = k.Pruefe(QStringLiteral("3.10.3.0"), 5000);
        QString fehler;
        // The download is intact at first; only the step below tampers with it.
        QVERIFY2(k.LadeHerunter(p, {}, fehler), qPrintable(fehler));
        const QString quelle = k.Downloadordner(QStringLiteral("3.11.0.0"));
        const QString steuer = quelle + QStringLiteral("/ustva.INF");
        if (fall == QStringLiteral("datei"))
            Schreibe(quelle + QStringLiteral("/Vorlagen/2026.FR3"), QByteArray(mVorlage.size(), 'X'));
        else if (fall == QStringLiteral("steuerdatei"))
            Schreibe(steuer, Lies(steuer).replace("3.11.0.0", "3.12.0.0"));
        else if (fall == QStringLiteral("signatur"))
            Schreibe(steuer, TestSchluessel().Signiert(SignierterTeil(Lies(steuer))));
        else if (fall.startsWith(QStringLiteral("3.")))
            Schreibe(steuer, mSchluessel.Signiert(SignierterTeil(Lies(steuer)).replace("3.11.0.0", fall.toLatin1())));
        else if (fall == QStringLiteral("fehlt"))
            QVERIFY(QFile::remove(quelle + QStringLiteral("/neu/liesmich.txt")));
        QVERIFY(a.Modul->SchreibeParameterdatei());
        const auto vorher = Bestand(a.Programmordner);

        QString updaterFehler;
        QProcess updater;
        // The modifier runs in the child before the updater starts, limiting every file it writes
        // to 4096 bytes.
        if (fall == QStringLiteral("voll"))
            updater.setChildProcessModifier([] {
                std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
                const rlimit grenze{4096, 4096};
                setrlimit(RLIMIT_FSIZE, &grenze);
            });
        // The updater gets a wait value of 0, the program path, the download folder, the public
        // key in Base64 and the log file.
        updater.start(a.Modul->Updaterdatei(),
                      {TWebUpdate::ArgWarte, QStringLiteral("0"), TWebUpdate::ArgProgramm,
                       a.Programmordner + QStringLiteral("/tamrel-elster"), TWebUpdate::ArgQuelle, quelle,
                       TWebUpdate::ArgSchluessel, QString::fromLatin1(mSchluessel.Oeffentlich().toBase64()),
                       TWebUpdate::ArgLog, k.Logdatei});
        QVERIFY(updater.waitForFinished(30000));
        // Exit code 1 in every row of this test.
        QCOMPARE(updater.exitCode(), 1);

        QTRY_VERIFY_WITH_TIMEOUT(Neustartlog(a).contains(QStringLiteral("C:\\Daten")), 30000);
        auto nachher = Bestand(a.Programmordner);
        nachher.insert(QStringLiteral("tamrel-elster.PAR"), vorher.value(QStringLiteral("tamrel-elster.PAR")));
        QCOMPARE(nachher.keys(), vorher.keys());
        // Keys and contents alike: nothing in the program folder was replaced, added or removed.
        QVERIFY(nachher == vorher);
        QVERIFY(VonAnsi(Lies(k.Logdatei)).contains(QStringLiteral("Update abgebrochen, keine Datei ersetzt")));
    }

    // A second start with R finds no parameter file and shows the message of the start.
    void zweiterNeustartOhneParameterdatei()
    {
        Aufbau a;
        Baue(a);
        QProcess programm;
        programm.start(a.Programmordner + QStringLiteral("/tamrel-elster"), {QStringLiteral("R")});
        QVERIFY(programm.waitForFinished(30000));
        QCOMPARE(programm.exitCode(), 10);
        QVERIFY(Lies(a.Programmordner + QStringLiteral("/Nachricht.txt"))
                    .startsWith("Fehler beim Laden der Parameter nach dem Update."));
    }
};

QTEST_GUILESS_MAIN(TestUpdateUpdater)
#include "test_update_updater.moc"
