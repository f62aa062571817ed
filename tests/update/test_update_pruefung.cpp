// The control file, the silent check, the update action and the download, against a local HTTPS
// server whose self-signed certificate only this test trusts.

#include "TestHilfe.h"

#include "support/DialogeSkript.h"
#include "update/Netzabruf.h"
#include "update/UpdateModul.h"
#include "update/Texte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Its size and SHA-256 go into every control file Steuerdatei builds, and the download test serves
// it unchanged.
const QByteArray NeuesProgramm = QByteArrayLiteral("neues Programm\n");
const QByteArray NeueVorlage = QByteArrayLiteral("Vorlage 2026\n");
} // namespace

class TestUpdatePruefung : public QObject {
    Q_OBJECT

    TestSchluessel mSchluessel;
    TestZertifikat mZertifikat = ErzeugeZertifikat();

    // A control file signed with the test key that lists the program and the template, with only
    // the version varying per test.
    QByteArray Steuerdatei(const QByteArray& aVersion) const
    {
        return mSchluessel.Signiert(
            SteuerText(aVersion, {{"tamrel-elster", NeuesProgramm}, {"Vorlagen/2026.FR3", NeueVorlage}}));
    }

    // A data module wired to the test server, with its folders in aDir.
    std::unique_ptr<TWebUpdateDMod> Modul(const QTemporaryDir& aDir, DialogeSkript& aDialoge, const TestServer& aServer,
                                          const QStringList& aParamSL = {})
    {
        Umgebung u;
        u.Programmordner = aDir.filePath(QStringLiteral("programm"));
        u.Programmdatei = u.Programmordner + QStringLiteral("/tamrel-elster");
        // The program folder must exist, because the parameterdatei test writes an old parameter
        // file into it before any module call.
        QDir().mkpath(u.Programmordner);
        auto m = std::make_unique<TWebUpdateDMod>(u, aDialoge, QStringLiteral("3.10.3.0"), aParamSL,
                                                  aDir.filePath(QStringLiteral("alle")));
        // Only UpdateURL is set here; the download test copies it to the component's address
        // itself.
        m->UpdateURL = aServer.Adresse();
        m->Komponente().Schluessel = mSchluessel.Oeffentlich();
        m->Komponente().ZusaetzlicheZertifikate = {mZertifikat.Zertifikat.toPem()};
        // Any path in these tests that tries to end the program fails the test instead.
        m->BeendeLauf = [] { QFAIL("the run must not end in this test"); };
        return m;
    }

private slots:
    // Online through the network module of this build.
    void initTestCase() { SetzeNetzmodul(QStringLiteral(ELSTER_NETZMODUL)); }
    // One valid row and several ways the reading must refuse a control file: a version edited
    // after signing, another key, no signature, text appended after the signature, a path leaving
    // the folder, and a two-part version.
    void steuerdatei_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("gueltig");
        const QByteArray text = SteuerText("3.11.0.0", {{"tamrel-elster", NeuesProgramm}});
        const QByteArray gut = mSchluessel.Signiert(text);
        QByteArray veraendert = gut;
        veraendert.replace("3.11.0.0", "3.12.0.0");
        TestSchluessel fremd;
        QTest::newRow("signiert") << gut << true;
        QTest::newRow("nach dem Signieren geändert") << veraendert << false;
        QTest::newRow("fremder Schlüssel") << fremd.Signiert(text) << false;
        QTest::newRow("ohne Signatur") << text << false;
        // The appended section has the shape of a file row, with a 64-character hash, so it is
        // refused only because it stands outside the signed part.
        QTest::newRow("Text nach der Signatur") << gut + "[Dateien]\r\nx=1 " + QByteArray(64, 'a') + "\r\n" << false;
        QTest::newRow("Pfad aus dem Ordner hinaus")
            << mSchluessel.Signiert(SteuerText("3.11.0.0", {{"../tamrel-elster", NeuesProgramm}})) << false;
        QTest::newRow("keine Version") << mSchluessel.Signiert(SteuerText("3.11", {{"a", NeuesProgramm}})) << false;
    }
    void steuerdatei()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, gueltig);
        QString fehler;
        // Valid exactly when an object comes back and the error text stays empty; both compares
        // below tie the two together.
        const auto s = LeseSteuerdatei(inhalt, mSchluessel.Oeffentlich(), fehler);
        QCOMPARE(bool(s), gueltig);
        QCOMPARE(fehler.isEmpty(), gueltig);
        if (gueltig) {
            QCOMPARE(s->Version, QStringLiteral("3.11.0.0"));
            // The news and licence texts expected here are the ones SteuerText writes into every
            // control file.
            QCOMPARE(s->Neu, QStringLiteral("Neue Vorlagen für 2026."));
            QCOMPARE(s->Lizenz, QStringLiteral("Nur für Tests."));
            QCOMPARE(s->Dateien.size(), 1);
            // The single file row carries the program's byte count and its hash as raw bytes,
            // compared here as hex.
            QCOMPARE(s->Dateien[0].Groesse, NeuesProgramm.size());
            QCOMPARE(s->Dateien[0].Sha256.toHex(), Sha256Hex(NeuesProgramm));
        }
    }

    // A correctly signed file is still refused when the public key is empty, with its own message.
    void ohneSchluesselKeinUpdate()
    {
        QString fehler;
        QVERIFY(!LeseSteuerdatei(Steuerdatei("3.11.0.0"), QByteArray(), fehler));
        QCOMPARE(fehler, TexteUpdate::KeinSchluessel);
    }

    // The silent check at start: never a message; the button only when an update is offered.
    void stillePruefung_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<bool>("angeboten");
        QTest::newRow("kein Update") << "gleich" << false;
        QTest::newRow("Update angeboten") << "neu" << true;
        QTest::newRow("ältere Version auf dem Server") << "alt" << false;
        QTest::newRow("keine Steuerdatei") << "404" << false;
        QTest::newRow("Server aus") << "aus" << false;
        QTest::newRow("Zeitüberschreitung") << "stumm" << false;
        QTest::newRow("falsche Signatur") << "signatur" << false;
        QTest::newRow("nur http") << "http" << false;
        QTest::newRow("Serverzertifikat nicht vertraut") << "fremdes Zertifikat" << false;
    }
    // Each row prepares the server differently: "404" puts no control file on it, "aus" closes it,
    // "stumm" lets requests go unanswered, and "signatur" signs with a fresh key.
    void stillePruefung()
    {
        QFETCH(QString, fall);
        QFETCH(bool, angeboten);
        QTemporaryDir dir;
        TestServer server(mZertifikat);
        const QByteArray pfad = "/ustva/v3.10/ustva.INF";
        if (fall == QStringLiteral("gleich"))
            server.Dateien[pfad] = Steuerdatei("3.10.3.0");
        else if (fall == QStringLiteral("neu") || fall == QStringLiteral("stumm") || fall == QStringLiteral("http")
                 || fall == QStringLiteral("fremdes Zertifikat"))
            server.Dateien[pfad] = Steuerdatei("3.11.0.0");
        else if (fall == QStringLiteral("alt"))
            server.Dateien[pfad] = Steuerdatei("3.9.9.9");
        else if (fall == QStringLiteral("signatur"))
            server.Dateien[pfad] =
                TestSchluessel().Signiert(SteuerText("3.11.0.0", {{"tamrel-elster", NeuesProgramm}}));
        // A silent server accepts the request but never answers, so only the time limit below ends
        // the check.
        server.Stumm = fall == QStringLiteral("stumm");

        DialogeSkript dialoge;
        auto modul = Modul(dir, dialoge, server);
        // Half a second bounds the "stumm" row; the other rows answer or fail well before.
        modul->ZeitlimitStartMs = 500;
        // Closed only after Modul has taken the address, so the module points at a port nobody
        // listens on.
        if (fall == QStringLiteral("aus"))
            server.close();
        if (fall == QStringLiteral("http"))
            modul->UpdateURL.replace(QStringLiteral("https://"), QStringLiteral("http://"));
        // Only the system's certificate store: the test server's own certificate is refused.
        if (fall == QStringLiteral("fremdes Zertifikat"))
            modul->Komponente().ZusaetzlicheZertifikate.clear();
        QList<bool> gezeigt;
        // Each call is recorded; exactly one call is expected, carrying the same value
        // CheckUpdateAction returns, so a refusal is reported as false too.
        modul->ZeigeDoUpdateAction = [&](bool aSichtbar) { gezeigt << aSichtbar; };

        QCOMPARE(modul->CheckUpdateAction(), angeboten);
        QCOMPARE(gezeigt, QList<bool>{angeboten});
        QVERIFY(dialoge.Aufrufe.isEmpty());
        // Plain http and an untrusted certificate are refused before a request reaches the
        // server's handler.
        if (fall == QStringLiteral("http") || fall == QStringLiteral("fremdes Zertifikat"))
            QCOMPARE(server.Anfragen, 0);
        // The check creates the log file and the update data folder in every row, even when it
        // fails.
        QVERIFY(QFile::exists(modul->Logordner + QStringLiteral("/Update.LOG")));
        QVERIFY(QFileInfo(modul->Updatedatenordner).isDir());
        // The data folder ends in a fixed two-level vendor and product path below the folder
        // passed as "alle".
        QVERIFY(modul->Updatedatenordner.endsWith(QStringLiteral("/Tamrel Software GmbH/Elster")));
    }

    // The silent check at the first show waits for nothing: the call returns at once, and the action
    // appears when the answer comes; an answer that never comes shows nothing.
    void stillePruefungOhneWarten_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<bool>("angeboten");
        QTest::newRow("Update angeboten") << "neu" << true;
        QTest::newRow("kein Update") << "gleich" << false;
        QTest::newRow("keine Antwort") << "stumm" << false;
    }
    void stillePruefungOhneWarten()
    {
        QFETCH(QString, fall);
        QFETCH(bool, angeboten);
        QTemporaryDir dir;
        TestServer server(mZertifikat);
        server.Dateien["/ustva/v3.10/ustva.INF"] =
            Steuerdatei(fall == QStringLiteral("gleich") ? "3.10.3.0" : "3.11.0.0");
        server.Stumm = fall == QStringLiteral("stumm");
        DialogeSkript dialoge;
        auto modul = Modul(dir, dialoge, server);
        // 300 ms lets the silent server's row end well within the default QTRY wait; 20 seconds
        // keeps the limit out of the way when the server answers.
        modul->ZeitlimitStillMs = server.Stumm ? 300 : 20000;
        QList<bool> gezeigt;
        bool beendet = false;
        modul->ZeigeDoUpdateAction = [&](bool aSichtbar) { gezeigt << aSichtbar; };
        modul->StillePruefungBeendet = [&] { beendet = true; };
        modul->StarteStillePruefung();
        // The answer is taken on this thread, later: nothing happened yet.
        QVERIFY(!beendet);
        QVERIFY(gezeigt.isEmpty());
        // QTRY runs the event loop, which is where the answer is taken.
        QTRY_VERIFY(beendet);
        // Unlike CheckUpdateAction, the silent check does not call ZeigeDoUpdateAction when
        // nothing is offered.
        QCOMPARE(gezeigt, angeboten ? QList<bool>{true} : QList<bool>{});
        QCOMPARE(modul->UpdateAngeboten(), angeboten);
        QCOMPARE(modul->AngeboteneVersion(), angeboten ? QStringLiteral("3.11.0.0") : QString());
        QVERIFY(dialoge.Aufrufe.isEmpty());
    }

    // Without the network module the check says there is no connection and names the missing file;
    // the program itself never needs the module to start.
    void ohneNetzmodul()
    {
        QTemporaryDir dir;
        TestServer server(mZertifikat);
        server.Dateien["/ustva/v3.10/ustva.INF"] = Steuerdatei("3.11.0.0");
        // The component is used on its own, without a data module, with a log file of its own.
        TWebUpdate komponente;
        komponente.Adresse = server.Adresse();
        komponente.Logdatei = dir.filePath(QStringLiteral("Update.LOG"));
        komponente.Schluessel = mSchluessel.Oeffentlich();
        komponente.ZusaetzlicheZertifikate = {mZertifikat.Zertifikat.toPem()};
        // A module path that does not exist stands for a build without the network module.
        SetzeNetzmodul(dir.filePath(QStringLiteral("fehlt.so")));
        const TWebUpdate::Pruefergebnis p = komponente.Pruefe(QStringLiteral("3.10.3.0"), 5000);
        // Restored before the first QCOMPARE, since a failing compare returns at once and would
        // leave later tests without the module.
        SetzeNetzmodul(QStringLiteral(ELSTER_NETZMODUL));
        QCOMPARE(p.Ergebnis, TWebUpdate::Art::KeineVerbindung);
        QCOMPARE(p.Text, TexteUpdate::KeineVerbindung);
        QVERIFY2(p.Fehler.contains(QStringLiteral("fehlt.so")), qPrintable(p.Fehler));
        // Without the module no request reaches the server at all.
        QCOMPARE(server.Anfragen, 0);
        QFile log(komponente.Logdatei);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("fehlt.so"));

        // With the module the same component goes online.
        QCOMPARE(komponente.Pruefe(QStringLiteral("3.10.3.0"), 5000).Ergebnis, TWebUpdate::Art::UpdateVorhanden);
    }

    // The program ends while the silent check still waits for the server: the check is given up, and
    // its answer never comes.
    void stillePruefungAufgegeben()
    {
        QTemporaryDir dir;
        TestServer server(mZertifikat);
        server.Dateien["/ustva/v3.10/ustva.INF"] = Steuerdatei("3.11.0.0");
        server.Stumm = true;
        DialogeSkript dialoge;
        auto modul = Modul(dir, dialoge, server);
        // Two minutes, so only the module's destruction can end the check within this test.
        modul->ZeitlimitStillMs = 120000;
        bool beendet = false;
        modul->StillePruefungBeendet = [&] { beendet = true; };
        modul->StarteStillePruefung();
        // Waits until the request is at the server, so the check is surely still waiting for an
        // answer.
        QTRY_VERIFY(server.Anfragen > 0);
        // Taken before the reset, since the module and its folders' names go with it.
        const QString log = modul->Logordner + QStringLiteral("/Update.LOG");
        modul.reset();
        // Anything still queued is delivered here; the callback must still not run.
        QCoreApplication::processEvents();
        QVERIFY(!beendet);
        QFile datei(log);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        // Giving up is logged with the no-connection text.
        QVERIFY(datei.readAll().contains(TexteUpdate::KeineVerbindung.toUtf8()));
    }

    void aktionOhneUpdate_data()
    {
        QTest::addColumn<bool>("serverAus");
        QTest::newRow("gleiche Version") << false;
        QTest::newRow("Server nicht erreichbar") << true;
    }
    // With no update to offer, whether the server answers the same version or is unreachable, the
    // action shows only the Hinweis dialog, never starts the wizard and leaves no parameter file.
    void aktionOhneUpdate()
    {
        QFETCH(bool, serverAus);
        QTemporaryDir dir;
        TestServer server(mZertifikat);
        server.Dateien["/ustva/v3.10/ustva.INF"] = Steuerdatei("3.10.3.0");
        DialogeSkript dialoge;
        auto modul = Modul(dir, dialoge, server, {QStringLiteral("2024"), QStringLiteral("x")});
        if (serverAus)
            server.close();
        bool assistent = false;
        modul->Assistent = [&](TWebUpdateDMod&) {
            assistent = true;
            return TWebUpdateDMod::AssistentErgebnis{};
        };
        modul->DoUpdateAction();
        QVERIFY(!assistent);
        QCOMPARE(dialoge.Aufrufe,
                 (QList<DialogeSkript::Aufruf>{{QStringLiteral("Hinweis"), TexteUpdate::VersionAktuell}}));
        QVERIFY(!QFile::exists(modul->Parameterdatei));
    }

    // Written before the wizard runs, in call order, Windows-1252 with CR LF.
    void parameterdatei_data()
    {
        // Each row gives the call parameters and the exact bytes expected in the parameter file;
        // an empty expectation means no file at all.
        QTest::addColumn<QStringList>("parameter");
        QTest::addColumn<QByteArray>("datei");
        QTest::newRow("fünf Parameter")
            << QStringList{QStringLiteral("2024"), QStringLiteral("C:\\Daten\\Müller\\UStVA.txt"), QStringLiteral("7"),
                           QStringLiteral("412024"), QStringLiteral("C:\\Daten")}
            // UTF-8 behind its byte order mark: any path comes back as it was.
            << QByteArray("\xEF\xBB\xBF"
                          "2024\r\nC:\\Daten\\M\xC3\xBCller\\UStVA.txt\r\n7\r\n412024\r\nC:\\Daten\r\n");
        QTest::newRow("ein Parameter: keine Datei") << QStringList{QStringLiteral("2024")} << QByteArray();
    }
    void parameterdatei()
    {
        QFETCH(QStringList, parameter);
        QFETCH(QByteArray, datei);
        QTemporaryDir dir;
        TestServer server(mZertifikat);
        server.Dateien["/ustva/v3.10/ustva.INF"] = Steuerdatei("3.11.0.0");
        DialogeSkript dialoge;
        auto modul = Modul(dir, dialoge, server, parameter);
        // The parameter file sits next to the program file, named after it with the .PAR
        // extension.
        QCOMPARE(modul->Parameterdatei, dir.filePath(QStringLiteral("programm/tamrel-elster.PAR")));
        // An older file from an update left without installing is replaced.
        QFile alt(modul->Parameterdatei);
        QVERIFY(alt.open(QIODevice::WriteOnly));
        // Six lines, more than any row writes, so leftovers of the old file would show in the
        // comparison.
        alt.write("alt\r\nalt\r\nalt\r\nalt\r\nalt\r\nalt\r\n");
        alt.close();
        // For the one-parameter row the old file is removed again, so an empty read in the wizard
        // means no file was written.
        if (datei.isEmpty())
            QVERIFY(alt.remove());

        QByteArray beimAssistenten;
        // The wizard is replaced by a reader, so the file is checked exactly as it stands when the
        // wizard would start.
        modul->Assistent = [&](TWebUpdateDMod& aModul) {
            QFile f(aModul.Parameterdatei);
            if (f.open(QIODevice::ReadOnly))
                beimAssistenten = f.readAll();
            return TWebUpdateDMod::AssistentErgebnis{TWebUpdateDMod::AssistentErgebnis::Verlassen, {}};
        };
        modul->DoUpdateAction();
        QCOMPARE(beimAssistenten, datei);
        QVERIFY(dialoge.Aufrufe.isEmpty());
    }

    // A default AssistentErgebnis counts as a failed download: one Fehler dialog with
    // DownloadFehler, while CheckUpdate still returns true.
    void assistentMitFehler()
    {
        QTemporaryDir dir;
        TestServer server(mZertifikat);
        server.Dateien["/ustva/v3.10/ustva.INF"] = Steuerdatei("3.11.0.0");
        DialogeSkript dialoge;
        auto modul = Modul(dir, dialoge, server);
        modul->Assistent = [](TWebUpdateDMod&) { return TWebUpdateDMod::AssistentErgebnis{}; };
        QVERIFY(modul->CheckUpdate(true, true));
        QCOMPARE(dialoge.Aufrufe,
                 (QList<DialogeSkript::Aufruf>{{QStringLiteral("Fehler"), TexteUpdate::DownloadFehler}}));
    }

    // Every file must match its size and SHA-256 from the signed control file; a failure leaves no
    // download behind.
    void download_data()
    {
        QTest::addColumn<QByteArray>("geliefert");
        QTest::addColumn<bool>("ok");
        // Same length, one byte changed, so only the hash differs; the other two failing rows
        // differ in size.
        QByteArray gleichLang = NeueVorlage;
        gleichLang[0] = 'X';
        QTest::newRow("passend") << NeueVorlage << true;
        QTest::newRow("falscher Hash") << gleichLang << false;
        QTest::newRow("zu lang") << NeueVorlage + "Schadcode" << false;
        QTest::newRow("zu kurz") << NeueVorlage.left(4) << false;
    }
    void download()
    {
        QFETCH(QByteArray, geliefert);
        QFETCH(bool, ok);
        QTemporaryDir dir;
        TestServer server(mZertifikat);
        server.Dateien["/ustva/v3.10/ustva.INF"] = Steuerdatei("3.11.0.0");
        server.Dateien["/ustva/v3.10/tamrel-elster"] = NeuesProgramm;
        server.Dateien["/ustva/v3.10/Vorlagen/2026.FR3"] = geliefert;
        DialogeSkript dialoge;
        auto modul = Modul(dir, dialoge, server);
        TWebUpdate& k = modul->Komponente();
        // Modul set only UpdateURL, so the component gets the server address here.
        k.Adresse = modul->UpdateURL;
        const TWebUpdate::Pruefergebnis p = k.Pruefe(QStringLiteral("3.10.3.0"), 5000);
        QCOMPARE(p.Ergebnis, TWebUpdate::Art::UpdateVorhanden);
        qint64 zuletzt = 0;
        QString fehler;
        // The progress callback's last argument is the total byte count; with both files it ends
        // at 15 + 13 = 28 bytes.
        QCOMPARE(k.LadeHerunter(
                     p, [&](int, qint64, qint64 aGesamt) { zuletzt = aGesamt; }, fehler),
                 ok);
        // One folder per version below Update in the update data folder; it exists only after a
        // successful download.
        const QString ordner = k.Downloadordner(QStringLiteral("3.11.0.0"));
        QCOMPARE(ordner, modul->Updatedatenordner + QStringLiteral("/Update/3.11.0.0"));
        QCOMPARE(QFileInfo::exists(ordner), ok);
        QCOMPARE(fehler.isEmpty(), ok);
        if (ok) {
            QFile f(ordner + QStringLiteral("/Vorlagen/2026.FR3"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), NeueVorlage);
            QCOMPARE(zuletzt, NeuesProgramm.size() + NeueVorlage.size());
            // The control file is kept beside the downloaded files, where the updater reads it.
            QVERIFY(QFile::exists(ordner + QStringLiteral("/ustva.INF")));
        }
    }
};

// No widgets here, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestUpdatePruefung)
#include "test_update_pruefung.moc"
