/*
 * Checks how a base name for a year and period is picked in the program folder. A file of that
 * name under XML or PDF, or the answer form with R_ in front, makes the name taken, and so does a
 * reservation entry under Log. The search then tries the plain name and after it a five-digit
 * counter from 00001 upwards. Each test points Umgebung::Programmordner at a fresh QTemporaryDir,
 * lays out files or links there, and compares what GetActiveFileName or ReserviereDateinamen
 * returns with the expected name. Reservations are held by Namensreservierung objects inside an
 * inner block, so that their release on leaving it can be checked afterwards.
 */
#include "transfer/Dateiname.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestDateiname : public QObject {
    Q_OBJECT
private slots:
    // Each row lists the empty files to create, relative to the program folder, and the name
    // expected for 2024 and period 03.
    void basisname_data()
    {
        QTest::addColumn<QStringList>("vorhanden");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("nichts vorhanden") << QStringList() << QStringLiteral("2024-03");
        // The log file alone does not take the plain name; only the document, the protocol or the
        // answer file does.
        QTest::newRow("nur das Log") << QStringList{QStringLiteral("Log/2024-03.LOG")} << QStringLiteral("2024-03");
        QTest::newRow("alle drei") << QStringList{QStringLiteral("XML/2024-03.XML"), QStringLiteral("PDF/2024-03.PDF"),
                                                  QStringLiteral("XML/R_2024-03.XML")}
                                   << QStringLiteral("2024-03-00001");
        // The answer file by itself is enough to move the search on to the counter.
        QTest::newRow("nur die Antwort") << QStringList{QStringLiteral("XML/R_2024-03.XML")}
                                         << QStringLiteral("2024-03-00001");
        QTest::newRow("Zähler belegt") << QStringList{QStringLiteral("XML/2024-03.XML"),
                                                      QStringLiteral("PDF/2024-03-00001.PDF")}
                                       << QStringLiteral("2024-03-00002");
        // The search takes the lowest free counter, not one past the highest used: 00002 exists,
        // so 00001 is chosen.
        QTest::newRow("Lücke bei 00001") << QStringList{QStringLiteral("XML/2024-03.XML"),
                                                        QStringLiteral("PDF/2024-03-00002.PDF")}
                                         << QStringLiteral("2024-03-00001");
    }
    void basisname()
    {
        QFETCH(QStringList, vorhanden);
        QFETCH(QString, erwartet);
        QTemporaryDir dir;
        Umgebung u;
        u.Programmordner = dir.path();
        for (const QString& datei : vorhanden) {
            // QFile::open does not create folders, so the file's subfolder is made first.
            QDir().mkpath(QFileInfo(dir.filePath(datei)).path());
            QFile f(dir.filePath(datei));
            // The file stays empty; only its existence counts.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(GetActiveFileName(u, 2024, QStringLiteral("03")), erwartet);
    }

    // A name that exists in any form is taken: a dangling link would have the file written wherever
    // it points.
    void toterLinkIstBelegt_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("Dokument") << QStringLiteral("XML/2024-03.XML");
        QTest::newRow("Protokoll") << QStringLiteral("PDF/2024-03.PDF");
        QTest::newRow("Antwort") << QStringLiteral("XML/R_2024-03.XML");
        QTest::newRow("Reservierung") << QStringLiteral("Log/.2024-03.reserviert");
    }
    void toterLinkIstBelegt()
    {
        QFETCH(QString, link);
        QTemporaryDir dir;
        Umgebung u;
        u.Programmordner = dir.path();
        QDir().mkpath(QFileInfo(dir.filePath(link)).path());
        // The link points into a folder that does not exist, so a check that follows links sees
        // nothing at the name; both the search and the reservation must still skip it.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gibt-es-nicht/ziel")), dir.filePath(link)));
        QCOMPARE(GetActiveFileName(u, 2024, QStringLiteral("03")), QStringLiteral("2024-03-00001"));
        QCOMPARE(ReserviereDateinamen(u, 2024, QStringLiteral("03")).Name(), QStringLiteral("2024-03-00001"));
        // Neither call may write through the link: the folder it points into must still be absent.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("gibt-es-nicht"))));
    }

    // Reserved names are taken for every other search until their holder lets them go; the holder's
    // own name stays its own while none of its files exists.
    void reservierung()
    {
        QTemporaryDir dir;
        Umgebung u;
        u.Programmordner = dir.path();
        const QString periode = QStringLiteral("03");
        {
            Namensreservierung erste = ReserviereDateinamen(u, 2024, periode);
            QCOMPARE(erste.Name(), QStringLiteral("2024-03"));
            QVERIFY(QFileInfo::exists(Reservierungseintrag(u, erste.Name())));
            QCOMPARE(GetActiveFileName(u, 2024, periode), QStringLiteral("2024-03-00001"));
            Namensreservierung zweite = ReserviereDateinamen(u, 2024, periode);
            QCOMPARE(zweite.Name(), QStringLiteral("2024-03-00001"));
            QCOMPARE(GetActiveFileName(u, 2024, periode), QStringLiteral("2024-03-00002"));
            // The run that holds 2024-03 gets it for its own transmission.
            QCOMPARE(ReserviereDateinamen(u, 2024, periode, erste.Name()).Name(), QStringLiteral("2024-03"));
            // Once its files exist, not any more.
            QDir().mkpath(dir.filePath(QStringLiteral("XML")));
            // Once the holder's own document exists, the name is no longer its own. 00001 is still
            // held by zweite, so the next free name is 00002.
            QVERIFY(QFile(dir.filePath(QStringLiteral("XML/2024-03.XML"))).open(QIODevice::WriteOnly));
            QCOMPARE(ReserviereDateinamen(u, 2024, periode, erste.Name()).Name(), QStringLiteral("2024-03-00002"));
        }
        // Released: no entry is left behind.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("XML"))).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("2024-03.XML")});
        // Leaving the block destroyed both reservations. Their entries under Log are gone, and
        // only the document created above remains under XML.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("Log"))).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList());
        // 2024-03 stays taken by its document file, while 00001 is free again now that its
        // reservation is released.
        QCOMPARE(GetActiveFileName(u, 2024, periode), QStringLiteral("2024-03-00001"));
    }

    // The entry of a run that died is taken over rather than blocking the name for ever.
    void verwaisteReservierung()
    {
        QTemporaryDir dir;
        Umgebung u;
        u.Programmordner = dir.path();
        QDir().mkpath(dir.filePath(QStringLiteral("Log")));
        QFile eintrag(Reservierungseintrag(u, QStringLiteral("2024-03")));
        QVERIFY(eintrag.open(QIODevice::WriteOnly));
        // The entry is written by hand as three lines, the last being this machine's host name, at
        // the path the reservation itself would use.
        eintrag.write("999999999\ntamrel-elster\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        eintrag.close();
        // The search still counts the entry as taken, but a reservation takes the plain name over.
        QCOMPARE(GetActiveFileName(u, 2024, QStringLiteral("03")), QStringLiteral("2024-03-00001"));
        QCOMPARE(ReserviereDateinamen(u, 2024, QStringLiteral("03")).Name(), QStringLiteral("2024-03"));
    }

    // When all five-digit names are taken the counter grows a digit instead of reusing a name.
    void zaehlerUeberlauf()
    {
        QTemporaryDir dir;
        Umgebung u;
        u.Programmordner = dir.path();
        QDir().mkpath(dir.filePath(QStringLiteral("PDF")));
        QFile(dir.filePath(QStringLiteral("PDF/2024-01.PDF"))).open(QIODevice::WriteOnly);
        // The plain name and every counter from 00001 to 99999 exist, which makes 100000 empty
        // files.
        for (int n = 1; n <= 99999; ++n)
            QFile(dir.filePath(QStringLiteral("PDF/2024-01-%1.PDF").arg(n, 5, 10, QLatin1Char('0'))))
                .open(QIODevice::WriteOnly);
        // The field width of 5 in arg is only a minimum, so counter 100000 is written with six
        // digits.
        QCOMPARE(GetActiveFileName(u, 2024, QStringLiteral("01")), QStringLiteral("2024-01-100000"));
    }
};

// Runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestDateiname)
#include "test_dateiname.moc"
