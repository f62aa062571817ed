/*
 * Starts the installed program through InstalliertesProgramm with "--batch check" and the host's
 * call parameters, then compares the exit code and standard error exactly and the log after
 * normalising it. The log is ANSI text: LogOhneKopf cuts off its header at the rule of equals
 * signs, and Normiert masks clock times and drops lines naming ERiC, so the remaining lines can be
 * compared with fixed bytes. In the data rows, "@" stands for the temporary folder and is replaced
 * before the run. Each slot creates its own program and folder.
 */
#include "e2e.h"
#include "basis/Ansi.h"

#include <QRegularExpression>
#include <QtTest>

// The installed program in batch mode: exit codes, standard error and the log as bytes.
class TestE2EStart : public QObject {
    Q_OBJECT

    // A figure file with one figure, as the host writes it.
    static bool SchreibeZahlendatei(const QString& aPfad)
    {
        QFile kz(aPfad);
        // The line is 14 bytes long, so a short write counts as a failure, just like a failed
        // open.
        return kz.open(QIODevice::WriteOnly) && kz.write("10000,x,K81B\r\n") == 14;
    }
    static QByteArray LogOhneKopf(const QByteArray& aLog)
    {
        // Returns the log unchanged if it has no rule of 57 '=' characters; otherwise skips the
        // rule and the four bytes after it.
        const qsizetype trenner = aLog.indexOf(QByteArray(57, '='));
        return trenner < 0 ? aLog : aLog.mid(trenner + 61);
    }
    // Drops the time stamps and the line that names the loaded ERiC library.
    static QByteArray Normiert(const QByteArray& aZeilen)
    {
        // Masks every hh:mm:ss time, splits on CRLF, drops any line containing "ERiC" and rejoins.
        // A trailing CRLF survives as an empty last element, which the expected lines ending in
        // CRLF rely on.
        static const QRegularExpression zeit(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
        QStringList zeilen = VonAnsi(aZeilen).replace(zeit, QStringLiteral("hh:mm:ss")).split(QStringLiteral("\r\n"));
        zeilen.removeIf([](const QString& z) { return z.contains(QStringLiteral("ERiC")); });
        return ZuAnsi(zeilen.join(QStringLiteral("\r\n")));
    }

private slots:
    void start_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("stderrText");
        QTest::addColumn<QByteArray>("logzeilen");
        QTest::addColumn<QString>("logname");

        // Each row holds the call parameters after the batch options, the exit code, the exact
        // standard error (ending in LF, while the lines inside use CRLF), the log lines after the
        // header and the log file name. With no parameters there is no year or period, so the log
        // is named 0-.LOG.
        QTest::newRow("keine Parameter")
            << QStringList() << 10
            << QStringLiteral("Fehler: Es wurden unzureichende Parameter übergeben.\r\n\r\nDieses Programm kann nur "
                              "von Tamrel EA oder Tamrel Fibu\r\naufgerufen werden.\n")
            << QByteArray(":)  hh:mm:ss : Es wurden unzureichende Parameter \xFC"
                          "bergeben\r\n")
            << QStringLiteral("0-.LOG");
        // The year parameter 2023 gives exit 11, and the period 032024 names the log 2024-03.
        QTest::newRow("Version 2023")
            << QStringList{QStringLiteral("2023"), QStringLiteral("@/KZ.txt"), QStringLiteral("1"),
                           QStringLiteral("032024")}
            << 11
            << QStringLiteral("Fehler: Dieses Elster-Modul ist für eine neuere Version der Fibu/EA entwickelt "
                              "worden.\r\nBitte führen Sie ein Update aus!\n")
            << QByteArray(":)  hh:mm:ss : Dieses Elster-Modul ist f\xFCr eine neuere Version der Fibu/EA entwickelt "
                          "worden. Bitte f\xFChren Sie ein Update aus!\r\n")
            << QStringLiteral("2024-03.LOG");
        // In the expected log, the literal breaks after \xDC because "b" is a hex digit, and the
        // continuation lines are indented by 15 blanks.
        QTest::newRow("Zahlendatei fehlt")
            << QStringList{QStringLiteral("2024"), QStringLiteral("@/fehlt.txt"), QStringLiteral("1"),
                           QStringLiteral("032024")}
            << 12 << QStringLiteral("Fehler: Die Übergebene Datei \r\n@/fehlt.txt\r\nexistiert nicht.\n")
            << QByteArray(":)  hh:mm:ss : Die \xDC"
                          "bergebene Datei \r\n               @/fehlt.txt\r\n               existiert nicht.\r\n")
            << QStringLiteral("2024-03.LOG");
        // "03xx24" yields no year, so the log is named 0-03.LOG: year 0 with the period's first
        // two characters.
        QTest::newRow("Zeitraum ungültig")
            << QStringList{QStringLiteral("2024"), QStringLiteral("@/KZ.txt"), QStringLiteral("1"),
                           QStringLiteral("03xx24")}
            << 13
            << QStringLiteral(
                   "Fehler: Der übergebene Zeitraum 03xx24 ist ungültig: erwartet werden sechs Ziffern, zwei für "
                   "den Zeitraum und vier für das Jahr (zum Beispiel 012025).\n")
            << QByteArray(":)  hh:mm:ss : Der \xFC"
                          "bergebene Zeitraum 03xx24 ist ung\xFCltig: erwartet werden sechs Ziffern, "
                          "zwei f\xFCr den Zeitraum und vier f\xFCr das Jahr (zum Beispiel 012025).\r\n")
            << QStringLiteral("0-03.LOG");
    }
    void start()
    {
        QFETCH(QStringList, argumente);
        QFETCH(int, code);
        QFETCH(QString, stderrText);
        QFETCH(QByteArray, logzeilen);
        QFETCH(QString, logname);
        InstalliertesProgramm programm;
        const QString daten = programm.dir.path();
        // The figure file exists for every row; "Zahlendatei fehlt" names a different file.
        QVERIFY(SchreibeZahlendatei(daten + QStringLiteral("/KZ.txt")));
        for (QString& a : argumente)
            a.replace(QLatin1Char('@'), daten);
        stderrText.replace(QLatin1Char('@'), daten);
        // In the log bytes, the folder is expected in the local 8-bit encoding.
        logzeilen.replace('@', daten.toLocal8Bit());

        const auto e = programm.Starte(QStringList{QStringLiteral("--batch"), QStringLiteral("check")} + argumente);
        QCOMPARE(e.code, code);
        QCOMPARE(e.stderr_, stderrText);
        const QByteArray log = programm.Lies(QStringLiteral("Log/") + logname);
        // Every log starts with the version line and the date line, even when the start is
        // refused.
        QVERIFY2(log.startsWith("Tamrel Elster Schnittstelle Ver.3.10.3.0\r\nDatum     : "), log.constData());
        // A stopped start ends at once: no closing line.
        QCOMPARE(Normiert(LogOhneKopf(log)), logzeilen);
        // The header lists exactly the call parameters, never the batch options.
        QVERIFY(!log.contains("--batch"));
        // Argument i is logged as "i+1. value" in ANSI; for example, the first argument of the
        // "Version 2023" row appears as "1. 2023".
        for (qsizetype i = 0; i < argumente.size(); ++i)
            QVERIFY(log.contains(QByteArray(QByteArray::number(i + 1) + ". " + ZuAnsi(argumente[i]) + "\r\n")));
    }

    void neustartMitParameterdatei()
    {
        InstalliertesProgramm programm;
        const QString daten = programm.dir.path();
        // An empty figure file is enough here. Opening the temporary QFile creates the file, and
        // it is closed when the QFile is destroyed.
        QFile(daten + QStringLiteral("/KZ.txt")).open(QIODevice::WriteOnly);
        const QString par = programm.ordner + QStringLiteral("/tamrel-elster.PAR");
        {
            QFile f(par);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Five CRLF lines in ANSI: year, figure file, a third parameter "Ä", period 022025 and
            // the data folder. The "R" argument makes the program take its parameters from this
            // file.
            f.write(ZuAnsi(QStringLiteral("2025\r\n%1/KZ.txt\r\nÄ\r\n022025\r\n%1\r\n").arg(daten)));
        }
        auto e = programm.Starte({QStringLiteral("--batch"), QStringLiteral("check"), QStringLiteral("R")});
        // The settings folder holds no settings file yet: nothing is filled in, so not even printing is ready.
        QVERIFY2(e.code == 21, qPrintable(e.stderr_));
        // The parameter file is deleted once read, and the log is named after its period 022025.
        QVERIFY(!QFile::exists(par));
        const QByteArray log = programm.Lies(QStringLiteral("Log/2025-02.LOG"));
        QVERIFY(log.contains("Parameter : 1. 2025\r\n"));
        // The non-ASCII third parameter is logged as the single ANSI byte C4, aligned under the
        // first parameter.
        QVERIFY(log.contains("            3. \xC4\r\n"));

        // The file is gone, so a second restart has nothing to take over.
        e = programm.Starte({QStringLiteral("--batch"), QStringLiteral("check"), QStringLiteral("R")});
        // Exit 10 is the same code as a start without parameters.
        QCOMPARE(e.code, 10);
        QCOMPARE(e.stderr_,
                 QStringLiteral("Fehler: Fehler beim Laden der Parameter nach dem Update.\r\nStarten Sie die "
                                "Elster-Übertragung erneut !\n"));
    }

    // A send action that the readiness check has not enabled runs nothing and names what is missing.
    void nichtFreigegeben_data()
    {
        QTest::addColumn<QStringList>("optionen");
        QTest::addColumn<int>("code");
        // Every action, printing included, gives 14 when the check has not enabled it.
        QTest::newRow("test-send") << QStringList{QStringLiteral("--batch"), QStringLiteral("test-send")} << 14;
        QTest::newRow("send") << QStringList{QStringLiteral("--batch"), QStringLiteral("send"), QStringLiteral("--yes")}
                              << 14;
        QTest::newRow("print") << QStringList{QStringLiteral("--batch"), QStringLiteral("print=x.pdf")} << 14;
    }
    void nichtFreigegeben()
    {
        QFETCH(QStringList, optionen);
        QFETCH(int, code);
        InstalliertesProgramm programm;
        const QString daten = programm.dir.path();
        QVERIFY(SchreibeZahlendatei(daten + QStringLiteral("/KZ.txt")));
        // The data folder is the fresh temporary folder, which holds no settings, so no field is
        // filled in.
        const auto e = programm.Starte(optionen
                                       + QStringList{QStringLiteral("2024"), daten + QStringLiteral("/KZ.txt"),
                                                     QStringLiteral("1"), QStringLiteral("032024"), daten});
        QCOMPARE(e.code, code);
        QVERIFY2(
            e.stderr_.startsWith(QStringLiteral("Fehler: Die Aktion ist nicht freigegeben. Unvollständige Felder: ")),
            qPrintable(e.stderr_));
        // Named by their labels, never by the controls' names.
        QVERIFY2(e.stderr_.contains(QStringLiteral("Steuernummer")), qPrintable(e.stderr_));
        QVERIFY2(!e.stderr_.contains(QStringLiteral("Edit")), qPrintable(e.stderr_));
        // The run must create neither an XML folder in the program folder nor the PDF in the data
        // folder.
        QVERIFY(!QFile::exists(programm.ordner + QStringLiteral("/XML")));
        QVERIFY(!QFile::exists(daten + QStringLiteral("/x.pdf")));
    }

    void aufruffehler()
    {
        InstalliertesProgramm programm;
        const auto e = programm.Starte({QStringLiteral("--batch"), QStringLiteral("fliegen")});
        // An unknown action is a usage error with exit 64, and the message names the action in
        // quotes.
        QCOMPARE(e.code, 64);
        QVERIFY(e.stderr_.startsWith(QStringLiteral("Fehler: Unbekannte Aktion \"fliegen\".")));
    }
};

QTEST_GUILESS_MAIN(TestE2EStart)
#include "test_e2e_start.moc"
