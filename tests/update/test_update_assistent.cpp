// The update wizard driven through its pages against the local signed server.

#include "TestHilfe.h"

#include "support/DialogeSkript.h"
#include "update/Netzabruf.h"
#include "update/Texte.h"
#include "update/fenster/UpdateAssistent.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

class TestUpdateAssistent : public QObject {
    Q_OBJECT

    TestSchluessel mSchluessel;
    // One certificate is generated per test object and shared by every server built in Baue; each
    // module trusts it only through ZusaetzlicheZertifikate.
    TestZertifikat mZertifikat = ErzeugeZertifikat();
    // The content the signed control file announces for the template; when Baue is given different
    // bytes to serve, the size or hash check of the download fails.
    const QByteArray mVorlage = QByteArrayLiteral("Vorlage 2026\n");

    // Members are destroyed in reverse order, so the module goes before the dialog script, the
    // server and the temporary folder it was built from.
    struct Aufbau {
        QTemporaryDir Dir;
        std::unique_ptr<TestServer> Server;
        DialogeSkript Dialoge;
        std::unique_ptr<TWebUpdateDMod> Modul;
    };

    void Baue(Aufbau& a, const QByteArray& aVersion, const QByteArray& aGeliefert)
    {
        a.Server = std::make_unique<TestServer>(mZertifikat);
        a.Server->Dateien["/ustva/v3.10/ustva.INF"] =
            mSchluessel.Signiert(SteuerText(aVersion, {{"Vorlagen/2026.FR3", mVorlage}}));
        a.Server->Dateien["/ustva/v3.10/Vorlagen/2026.FR3"] = aGeliefert;
        Umgebung u;
        u.Programmordner = a.Dir.filePath(QStringLiteral("programm"));
        u.Programmdatei = u.Programmordner + QStringLiteral("/tamrel-elster");
        a.Modul = std::make_unique<TWebUpdateDMod>(u, a.Dialoge, QStringLiteral("3.10.3.0"), QStringList{},
                                                   a.Dir.filePath(QStringLiteral("alle")));
        // The wizard drives the component directly, so the address is set on it and not on
        // UpdateURL.
        a.Modul->Komponente().Adresse = a.Server->Adresse();
        a.Modul->Komponente().Schluessel = mSchluessel.Oeffentlich();
        a.Modul->Komponente().ZusaetzlicheZertifikate = {mZertifikat.Zertifikat.toPem()};
    }

    // Assumes the current page holds a QLabel with that object name; the result of findChild is
    // used without a check.
    static QString Text(QWizard& aW, const char* aName)
    {
        return aW.currentPage()->findChild<QLabel*>(QLatin1String(aName))->text();
    }

    // Start page, then the check.
    static void BisZurVersion(TUpdateAssistent& aW)
    {
        aW.show();
        QCOMPARE(aW.windowTitle(), TexteUpdate::Titel);
        QCOMPARE(Text(aW, "WillkommenLabel"), TexteUpdate::Willkommen);
        QCOMPARE(aW.button(QWizard::NextButton)->text(), TexteUpdate::StartKnopf);
        // The status label is read right after next() returns, so the check on the Version page
        // has already finished by then.
        aW.next();
        QCOMPARE(aW.currentId(), int(TUpdateAssistent::Version));
    }

    // Licence accepted, components listed, download started.
    static void BisZumDownload(TUpdateAssistent& aW)
    {
        QVERIFY(aW.button(QWizard::NextButton)->isEnabled());
        aW.next();
        QCOMPARE(aW.currentId(), int(TUpdateAssistent::Lizenz));
        // Next stays disabled on the licence page until the accept radio button is clicked.
        QVERIFY(!aW.button(QWizard::NextButton)->isEnabled());
        aW.currentPage()->findChild<QRadioButton*>(QStringLiteral("AkzeptierenRB"))->click();
        QVERIFY(aW.button(QWizard::NextButton)->isEnabled());
        aW.next();
        QCOMPARE(aW.currentId(), int(TUpdateAssistent::Komponenten));
        // One entry, the single file the control file lists.
        QCOMPARE(aW.currentPage()->findChild<QListWidget*>()->count(), 1);
        QCOMPARE(aW.button(QWizard::NextButton)->text(), TexteUpdate::HoleUpdateKnopf);
        // This starts the download; the callers wait for its outcome with QTRY.
        aW.next();
    }

private slots:
    // Online through the network module of this build.
    void initTestCase() { SetzeNetzmodul(QStringLiteral(ELSTER_NETZMODUL)); }
    // A newer version whose template arrives intact: the wizard reaches Fertig, and Finish yields
    // Neustart with the offered version.
    void installiert()
    {
        Aufbau a;
        Baue(a, "3.11.0.0", mVorlage);
        TUpdateAssistent w(*a.Modul);
        BisZurVersion(w);
        QCOMPARE(Text(w, "StatusLabel"), TexteUpdate::NeueVersionGefunden);
        QCOMPARE(Text(w, "VersionLabel"), QStringLiteral("Ihre Version: 3.10.3.0\nNeue Version: 3.11.0.0"));
        BisZumDownload(w);
        QTRY_COMPARE(w.currentId(), int(TUpdateAssistent::Fertig));
        QCOMPARE(Text(w, "NeustartLabel"), TexteUpdate::NeustartInfo);
        QCOMPARE(w.button(QWizard::FinishButton)->text(), TexteUpdate::NeustartKnopf);
        w.button(QWizard::FinishButton)->click();
        const auto e = w.Ergebnis();
        QCOMPARE(e.Art, TWebUpdateDMod::AssistentErgebnis::Neustart);
        QCOMPARE(e.Version, QStringLiteral("3.11.0.0"));
    }

    // Same length, first byte changed, so only the SHA-256 comparison can catch it.
    void downloadFehlgeschlagen()
    {
        Aufbau a;
        QByteArray falsch = mVorlage;
        falsch[0] = 'X';
        Baue(a, "3.11.0.0", falsch);
        TUpdateAssistent w(*a.Modul);
        BisZurVersion(w);
        BisZumDownload(w);
        QTRY_COMPARE(Text(w, "DownloadStatusLabel"), TexteUpdate::DownloadFehlgeschlagen);
        QVERIFY(!w.button(QWizard::NextButton)->isEnabled());
        QCOMPARE(w.button(QWizard::CancelButton)->text(), TexteUpdate::SchliessenKnopf);
        w.reject();
        QCOMPARE(w.Ergebnis().Art, TWebUpdateDMod::AssistentErgebnis::Fehler);
    }

    // The server offers the installed version itself, so nothing is offered: Next stays disabled
    // and leaving gives Verlassen.
    void keineNeueVersion()
    {
        Aufbau a;
        Baue(a, "3.10.3.0", mVorlage);
        TUpdateAssistent w(*a.Modul);
        BisZurVersion(w);
        QCOMPARE(Text(w, "StatusLabel"), TexteUpdate::KeineNeueVersion);
        QVERIFY(!w.button(QWizard::NextButton)->isEnabled());
        QCOMPARE(w.button(QWizard::CancelButton)->text(), TexteUpdate::SchliessenKnopf);
        w.reject();
        QCOMPARE(w.Ergebnis().Art, TWebUpdateDMod::AssistentErgebnis::Verlassen);
    }
};

// QTEST_MAIN creates the QApplication that the wizard's widgets need.
QTEST_MAIN(TestUpdateAssistent)
#include "test_update_assistent.moc"
