// One settings save: SaveAction of the demo settings into a temporary folder, the keychain in
// memory (the system keychain's own time is not ours to measure). Run with -median N for a median.
#include "support/DialogeSkript.h"
#include "log/ProgrammLog.h"
#include "settings/Einstellungen.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class BenchEinstellungen : public QObject {
    Q_OBJECT

    QTemporaryDir mOrdner;
    std::unique_ptr<ProgrammLog> mLog;
    DialogeSkript mDialoge;
    SpeicherSchluesselbund mSchluesselbund;
    std::unique_ptr<Einstellungen> mEinstellungen;
    Felder mFelder;

private slots:
    void initTestCase()
    {
        QVERIFY(mOrdner.isValid());
        QFile vorlage(QStringLiteral(ELSTER_DEMODIR "/Einstellungen/TamrelElster.XML"));
        QVERIFY(vorlage.open(QIODevice::ReadOnly));
        QFile datei(mOrdner.filePath(EinstellungenDateiname));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(vorlage.readAll().replace("@DEMO@", QFile::encodeName(mOrdner.path())));
        datei.close();

        Umgebung umgebung;
        umgebung.Programmordner = mOrdner.path();
        mLog = std::make_unique<ProgrammLog>(umgebung);
        mEinstellungen = std::make_unique<Einstellungen>(mOrdner.path(), umgebung, *mLog, mSchluesselbund, mDialoge);
        mEinstellungen->LoadAction(mFelder);
        // The demo settings must really have loaded, or the save would measure an empty file.
        QVERIFY(!mFelder.Unternehmer.Firma.isEmpty());
    }

    void speichern()
    {
        QBENCHMARK
        {
            mEinstellungen->SaveAction(mFelder);
        }
    }
};

QTEST_GUILESS_MAIN(BenchEinstellungen)
#include "bench_einstellungen.moc"
