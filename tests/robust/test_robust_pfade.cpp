#include "Aufbau.h"
#include "Pruefungen.h"

#include <QtTest>

#include <cstdio>
#include <sys/stat.h>

// Hostile paths and special files in batch mode: the installed program against a private copy of
// its folder. Devices and FIFOs are only ever ones the test made in its own temporary folder.
class TestRobustPfade : public QObject {
    Q_OBJECT

    static bool IstFifo(const QString& aPfad)
    {
        struct stat st { };
        return lstat(QFile::encodeName(aPfad).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    }

private slots:
    // print= writes only a regular file or a new name; a FIFO, a folder or a dangling link in the
    // target's place is refused, left as it was, and the run ends with 15 after the closing steps.
    void druckzielKeineDatei_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("Ordner") << "ordner";
        QTest::newRow("toter Link") << "link";
    }
    void druckzielKeineDatei()
    {
        QFETCH(QString, art);
        Aufbau aufbau;
        const QString ziel = aufbau.daten + QStringLiteral("/ziel.pdf");
        if (art == QStringLiteral("fifo"))
            QVERIFY(mkfifo(QFile::encodeName(ziel).constData(), 0600) == 0);
        else if (art == QStringLiteral("ordner"))
            QVERIFY(QDir().mkpath(ziel));
        else
            QVERIFY(QFile::link(aufbau.daten + QStringLiteral("/fehlt/ziel.pdf"), ziel));
        const auto e = aufbau.Batch({QStringLiteral("--batch"), QStringLiteral("print=") + ziel});
        QCOMPARE(e.code, 15);
        QVERIFY2(e.stderr_.startsWith(QStringLiteral("Fehler: ")), qPrintable(e.stderr_));
        QVERIFY2(e.stderr_.contains(QStringLiteral("keine gewöhnliche Datei")), qPrintable(e.stderr_));
        if (art == QStringLiteral("fifo"))
            QVERIFY(IstFifo(ziel));
        else if (art == QStringLiteral("ordner"))
            QVERIFY(QFileInfo(ziel).isDir());
        else
            QVERIFY(!QFileInfo::exists(aufbau.daten + QStringLiteral("/fehlt")));
        // Closed like the window: the last line of the log.
        QVERIFY2(Pruefung::FehltImLog(aufbau.Log(), {QStringLiteral("T|:)|Programm wird beendet")}).isEmpty(),
                 qPrintable(aufbau.Log()));
    }

    // An error reported while printing (a figure without its place on the form) is no success.
    void druckMitFehlerEndetMit15()
    {
        Aufbau aufbau;
        QFile kz(aufbau.Kennzahlen());
        QVERIFY(kz.open(QIODevice::Append));
        kz.write("12.00,Unbekannt,K99A\r\n");
        kz.close();
        const QString ziel = aufbau.daten + QStringLiteral("/ustva.pdf");
        const auto e = aufbau.Batch({QStringLiteral("--batch"), QStringLiteral("print=") + ziel});
        QCOMPARE(e.code, 15);
        QVERIFY2(e.stderr_.contains(QStringLiteral("Kenner K99A nicht im Report !")), qPrintable(e.stderr_));
    }

    // A step's error in batch mode: German system text, exit 15, and the closing steps still run.
    void schrittfehlerDeutschUndGeschlossen()
    {
        Aufbau aufbau;
        // The year's form template ends too early: the reader's own text says so, in German.
        QVERIFY(Aufbau::SchreibeDatei(aufbau.programm.ordner + QStringLiteral("/Vorlagen/2025.FR3"), "<Bericht>"));
        const auto e = aufbau.Batch(
            {QStringLiteral("--batch"), QStringLiteral("print=") + aufbau.daten + QStringLiteral("/u.pdf")});
        QCOMPARE(e.code, 15);
        QVERIFY2(!e.stderr_.contains(QStringLiteral("Premature end of document")), qPrintable(e.stderr_));
        QVERIFY2(e.stderr_.contains(QStringLiteral("Vorzeitiges Ende des Dokuments")), qPrintable(e.stderr_));
        QVERIFY2(Pruefung::FehltImLog(aufbau.Log(), {QStringLiteral("T|:)|Programm wird beendet")}).isEmpty(),
                 qPrintable(aufbau.Log()));
        QVERIFY(aufbau.EricLog().contains(QStringLiteral("EricBeende")));
    }

    // A settings file that is a FIFO is not read (it would never end) and reported; the run goes on.
    void einstellungsdateiFifo()
    {
        Aufbau aufbau;
        QVERIFY(QFile::remove(aufbau.Einstellungsdatei()));
        QVERIFY(mkfifo(QFile::encodeName(aufbau.Einstellungsdatei()).constData(), 0600) == 0);
        const auto e = aufbau.Batch({QStringLiteral("--batch"), QStringLiteral("check")});
        QCOMPARE(e.code, 21);
        QVERIFY2(e.stderr_.contains(QStringLiteral("keine gewöhnliche Datei")), qPrintable(e.stderr_));
        QVERIFY(IstFifo(aufbau.Einstellungsdatei()));
    }

    // An empty or missing settings folder stops the start; no settings file lands anywhere else.
    void einstellungsordnerLeer_data()
    {
        QTest::addColumn<QString>("ordner");
        QTest::newRow("leer") << QString();
        QTest::newRow("fehlt") << QStringLiteral("@/fehlt");
    }
    void einstellungsordnerLeer()
    {
        QFETCH(QString, ordner);
        Aufbau aufbau;
        aufbau.parameter[4] = ordner.replace(QLatin1Char('@'), aufbau.daten);
        const auto e = aufbau.Batch({QStringLiteral("--batch"), QStringLiteral("check")});
        QCOMPARE(e.code, 10);
        QVERIFY2(e.stderr_.startsWith(QStringLiteral("Fehler: ")), qPrintable(e.stderr_));
        QVERIFY(!QFileInfo::exists(aufbau.daten + QStringLiteral("/fehlt")));
    }

    // Without a keychain the proxy password is asked for at every transmission; batch mode reads it
    // from the line after the PIN, although the proxy is set before the certificate is opened.
    void proxyPasswortOhneSchluesselbund()
    {
        Aufbau aufbau;
        QVERIFY(aufbau.SchreibeEinstellungen(aufbau.EinstellungenMit(
            "Proxy",
            "<Proxy><Aktiv>TRUE</Aktiv><Host>proxy.example.org</Host><Port>3128</Port><User>anna</User>"
            "<Protokoll>any</Protokoll></Proxy>")));
        const auto ohne = aufbau.Testsendung("123456\n");
        if (ohne.code == 0)
            QSKIP("Auf diesem System gibt es einen Schlüsselbund");
        QCOMPARE(ohne.code, 4);
        QVERIFY2(ohne.stderr_.contains(QStringLiteral("Warnung: Übertragung abgebrochen.")), qPrintable(ohne.stderr_));
        QVERIFY2(Pruefung::FehltImLog(aufbau.Log(),
                                      {QStringLiteral("T|:@|Übertragung bei Eingabe des Proxy-Passworts abgebrochen")})
                     .isEmpty(),
                 qPrintable(aufbau.Log()));

        const auto mit = aufbau.Batch({QStringLiteral("--batch"), QStringLiteral("test-send"),
                                       QStringLiteral("--pin-stdin"), QStringLiteral("--proxy-password-stdin")},
                                      "123456\nProxy-Geheimnis\n");
        QVERIFY2(mit.code == 0, qPrintable(mit.stderr_));
        QVERIFY(aufbau.EricLog().contains(QStringLiteral("http.proxy_password = (nicht protokolliert)")));
        // The password was never written anywhere.
        for (const auto& [pfad, inhalt] : Aufbau::AlleDateien(aufbau.programm.dir.path()))
            QVERIFY2(!inhalt.contains("Proxy-Geheimnis"), qPrintable(pfad));
    }

    // A program folder whose name is not valid in the file system's encoding: the program stops
    // before it loads anything or writes a log, wherever it is called from.
    void programmordnerUngueltigKodiert()
    {
        Aufbau aufbau;
        const QByteArray ungueltig = QFile::encodeName(aufbau.programm.dir.path()) + "/Prog\xFFramm";
        QVERIFY(std::rename(QFile::encodeName(aufbau.programm.ordner).constData(), ungueltig.constData()) == 0);
        const QString arbeit = aufbau.programm.dir.path() + QStringLiteral("/Arbeit");
        QVERIFY(QDir().mkpath(arbeit));
        // A library planted in the caller's folder must never be loaded.
        QVERIFY(QFile::copy(QStringLiteral(ERICSIM_DATEI), arbeit + QStringLiteral("/libericsim.so")));
        QProcess p;
        p.setWorkingDirectory(arbeit);
        // The name cannot travel as text; the shell builds it from its escaped bytes.
        p.start(QStringLiteral("/bin/sh"),
                QStringList{QStringLiteral("-c"),
                            QStringLiteral("exec \"$(printf '%s/Prog\\377ramm/tamrel-elster' \"$0\")\" \"$@\""),
                            aufbau.programm.dir.path(), QStringLiteral("--batch"), QStringLiteral("check")}
                    + aufbau.parameter);
        QVERIFY(p.waitForFinished(60000));
        const QString fehler = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 10);
        QVERIFY2(fehler.startsWith(QStringLiteral("Fehler: Der Programmordner lässt sich nicht bestimmen")),
                 qPrintable(fehler));
        QCOMPARE(QDir(arbeit).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("libericsim.so")});
        QVERIFY(!QFileInfo::exists(QString::fromUtf8(ungueltig) + QStringLiteral("/Log")));
        QVERIFY(std::rename(ungueltig.constData(), QFile::encodeName(aufbau.programm.ordner).constData()) == 0);
        QVERIFY(!QFileInfo::exists(aufbau.programm.ordner + QStringLiteral("/Log")));
    }
};

QTEST_GUILESS_MAIN(TestRobustPfade)
#include "test_robust_pfade.moc"
