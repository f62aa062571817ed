#include "transfer/Dateiname.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestDateiname : public QObject {
    Q_OBJECT
private slots:
    void basisname_data()
    {
        QTest::addColumn<QStringList>("vorhanden");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("nichts vorhanden") << QStringList() << QStringLiteral("2024-03");
        QTest::newRow("nur das Log") << QStringList{QStringLiteral("Log/2024-03.LOG")} << QStringLiteral("2024-03");
        QTest::newRow("alle drei") << QStringList{QStringLiteral("XML/2024-03.XML"), QStringLiteral("PDF/2024-03.PDF"),
                                                  QStringLiteral("XML/R_2024-03.XML")}
                                   << QStringLiteral("2024-03-00001");
        QTest::newRow("nur die Antwort") << QStringList{QStringLiteral("XML/R_2024-03.XML")} << QStringLiteral("2024-03-00001");
        QTest::newRow("Zähler belegt") << QStringList{QStringLiteral("XML/2024-03.XML"), QStringLiteral("PDF/2024-03-00001.PDF")}
                                       << QStringLiteral("2024-03-00002");
        QTest::newRow("Lücke bei 00001") << QStringList{QStringLiteral("XML/2024-03.XML"), QStringLiteral("PDF/2024-03-00002.PDF")}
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
            QDir().mkpath(QFileInfo(dir.filePath(datei)).path());
            QFile f(dir.filePath(datei));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(GetActiveFileName(u, 2024, QStringLiteral("03")), erwartet);
    }

    // When all five-digit names are taken the counter grows a digit instead of reusing a name.
    void zaehlerUeberlauf()
    {
        QTemporaryDir dir;
        Umgebung u;
        u.Programmordner = dir.path();
        QDir().mkpath(dir.filePath(QStringLiteral("PDF")));
        QFile(dir.filePath(QStringLiteral("PDF/2024-01.PDF"))).open(QIODevice::WriteOnly);
        for (int n = 1; n <= 99999; ++n)
            QFile(dir.filePath(QStringLiteral("PDF/2024-01-%1.PDF").arg(n, 5, 10, QLatin1Char('0')))).open(QIODevice::WriteOnly);
        QCOMPARE(GetActiveFileName(u, 2024, QStringLiteral("01")), QStringLiteral("2024-01-100000"));
    }
};

QTEST_GUILESS_MAIN(TestDateiname)
#include "test_dateiname.moc"
