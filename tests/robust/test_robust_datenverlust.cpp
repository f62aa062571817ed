#include "Aufbau.h"
#include "Werte.h"

#include "support/DialogeSkript.h"
#include "log/ProgrammLog.h"
#include "settings/Einstellungen.h"

#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <unistd.h>

// Nothing the user entered or the program wrote gets lost: a save killed at any moment leaves the old
// or the new settings file, a save that cannot write leaves the previous one, and a second
// transmission for the same period never overwrites the files of the first.
class TestRobustDatenverlust : public QObject {
    Q_OBJECT

    struct Schleife {
        int code = -1;
        int letzte = -1; // the last save reported done
        QString standardfehler;
    };

    // Runs the save loop; with aAbbruchNachMs >= 0 kills it (SIGKILL) that long after its first save.
    static Schleife Starte(const QString& aOrdner, int aErste, int aAnzahl, int aAbbruchNachMs,
                           const QStringList& aZusatz = {})
    {
        QProcess p;
        p.start(QStringLiteral(SPEICHERSCHLEIFE),
                QStringList{aOrdner, QString::number(aErste), QString::number(aAnzahl)} + aZusatz);
        Schleife s;
        if (!p.waitForStarted(10000))
            return s;
        if (aAbbruchNachMs >= 0) {
            // The random moment is the point of the test, not a wait for something to happen.
            if (p.waitForReadyRead(30000))
                QThread::usleep(qulonglong(aAbbruchNachMs) * 1000 + QRandomGenerator::global()->bounded(1000));
            p.kill();
        }
        p.waitForFinished(60000);
        const QList<QByteArray> zeilen = p.readAllStandardOutput().split('\n');
        for (const QByteArray& z : zeilen)
            if (z.startsWith("gespeichert "))
                s.letzte = z.mid(12).toInt();
        s.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        s.standardfehler = QString::fromUtf8(p.readAllStandardError());
        return s;
    }

    // The number of the save whose whole file lies there, -1 when the file is not whole.
    static int GanzeSpeicherung(const QString& aDatei)
    {
        const QByteArray inhalt = Aufbau::LiesDatei(aDatei);
        if (!inhalt.endsWith("</Configuration>\r\n"))
            return -1;
        XMLStorage speicher;
        speicher.setzeDateiname(aDatei);
        if (speicher.Neuladen())
            return -1;
        const QString firma = LeseString(speicher, QStringLiteral("Unternehmer"), QStringLiteral("Firma"), QString());
        if (!firma.startsWith(QStringLiteral("Firma ")))
            return -1;
        const int n = firma.mid(6).toInt();
        const QString zeiten =
            LeseString(speicher, QStringLiteral("Finanzamt"), QStringLiteral("Oeffnungszeiten"), QString());
        return zeiten == RobustWerte::Oeffnungszeiten(n) ? n : -1;
    }

    // A folder the save loop may write in, also after it gave up root's rights.
    static QString Ordner(QTemporaryDir& aTemp, QFile::Permissions aRechte)
    {
        const QString ordner = aTemp.path() + QStringLiteral("/Einstellungen");
        QDir().mkpath(ordner);
        QFile::setPermissions(aTemp.path(), QFile::Permissions::fromInt(0x7777));
        QFile::setPermissions(ordner, aRechte);
        return ordner;
    }

private slots:
    void abgebrocheneSpeicherungLaesstGanzeDatei()
    {
        QTemporaryDir temp;
        const QString ordner = Ordner(temp, QFile::Permissions::fromInt(0x7777));
        const QString datei = ordner + QLatin1Char('/') + EinstellungenDateiname;
        Schleife s = Starte(ordner, 0, 1, -1);
        QCOMPARE(s.code, 0);
        QCOMPARE(GanzeSpeicherung(datei), 0);

        // Bounded: 25 kills, each after a random part of a few saves.
        int naechste = 1;
        for (int runde = 0; runde < 25; ++runde) {
            const int vorher = GanzeSpeicherung(datei);
            s = Starte(ordner, naechste, 200, QRandomGenerator::global()->bounded(20));
            QCOMPARE(s.code, -1); // killed, not ended
            const int jetzt = GanzeSpeicherung(datei);
            // Whole, and either the old file or one of the saves of this run (the last one may have
            // been renamed into place before it could report).
            QVERIFY2(jetzt >= 0, qPrintable(QStringLiteral("Runde %1: Datei nicht ganz").arg(runde)));
            QVERIFY2(jetzt == vorher || (jetzt >= naechste && jetzt <= qMax(s.letzte, naechste - 1) + 1),
                     qPrintable(QStringLiteral("Runde %1: %2 nach %3, gemeldet bis %4")
                                    .arg(runde)
                                    .arg(jetzt)
                                    .arg(vorher)
                                    .arg(s.letzte)));
            naechste = qMax(naechste, qMax(s.letzte, jetzt) + 1);
        }
        QVERIFY2(naechste > 10, "die Speicherschleife kam kaum zum Speichern");
    }

    void speichernOhneSchreibrecht_data()
    {
        QTest::addColumn<bool>("nurLesen");
        QTest::addColumn<QString>("grenze"); // largest file the process may write, empty: none
        QTest::addColumn<QString>("grund");  // the system's reason; Qt gives none for a failed flush
        QTest::newRow("schreibgeschützter Ordner") << true << QString() << QStringLiteral("Permission denied");
        // As the program sees a full disk: no file may grow beyond a few bytes.
        QTest::newRow("voller Datenträger") << false << QStringLiteral("64") << QString();
    }
    void speichernOhneSchreibrecht()
    {
        QFETCH(bool, nurLesen);
        QFETCH(QString, grenze);
        QFETCH(QString, grund);
        QTemporaryDir temp;
        const QString ordner = Ordner(temp, QFile::Permissions::fromInt(0x7777));
        const QString datei = ordner + QLatin1Char('/') + EinstellungenDateiname;
        QCOMPARE(Starte(ordner, 7, 1, -1).code, 0);
        const QByteArray vorher = Aufbau::LiesDatei(datei);
        QCOMPARE(GanzeSpeicherung(datei), 7);
        if (nurLesen)
            QVERIFY(QFile::setPermissions(ordner, QFile::Permissions::fromInt(0x5555)));
        // The program log of the loop must still be writable: only the settings file may fail.
        QDir().mkpath(temp.path() + QStringLiteral("/Log-Schleife/Log"));
        QFile::setPermissions(temp.path() + QStringLiteral("/Log-Schleife"), QFile::Permissions::fromInt(0x7777));
        QFile::setPermissions(temp.path() + QStringLiteral("/Log-Schleife/Log"), QFile::Permissions::fromInt(0x7777));
        QFile::setPermissions(temp.path() + QStringLiteral("/Log-Schleife/Log/schleife.LOG"),
                              QFile::Permissions::fromInt(0x6666));
        // Every log line is checked now: the log starts empty, so that its first line still fits
        // below the limit and the settings file is the one that fails.
        QVERIFY(QFile::resize(temp.path() + QStringLiteral("/Log-Schleife/Log/schleife.LOG"), 0));

        const Schleife s = Starte(ordner, 8, 1, -1, grenze.isEmpty() ? QStringList() : QStringList{grenze});
        QCOMPARE(s.code, 15);
        QVERIFY2(s.standardfehler.startsWith(QStringLiteral("Fehler: Die Einstellungen konnten nicht in \r\n") + datei
                                             + QStringLiteral("\r\ngespeichert werden: ")),
                 qPrintable(s.standardfehler));
        QVERIFY2(s.standardfehler.contains(grund), qPrintable(s.standardfehler));
        QCOMPARE(Aufbau::LiesDatei(datei), vorher);
        QFile::setPermissions(ordner, QFile::Permissions::fromInt(0x7777));
        // No half-written temporary file is left beside it.
        QCOMPARE(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList{EinstellungenDateiname});
    }

    // Transmissions of the same period at the same time from one program folder (two clients of a tax
    // advisor, two windows): every run keeps its own document, protocol, answer and log.
    void gleichzeitigeSendungen()
    {
        Aufbau aufbau;
        constexpr int Anzahl = 6;
        std::vector<std::unique_ptr<QProcess>> laeufe;
        for (int i = 0; i < Anzahl; ++i) {
            auto p = std::make_unique<QProcess>();
            p->start(aufbau.programm.ordner + QStringLiteral("/tamrel-elster"),
                     QStringList{QStringLiteral("--batch"), QStringLiteral("test-send"), QStringLiteral("--pin-stdin")}
                         + aufbau.parameter);
            laeufe.push_back(std::move(p));
        }
        for (auto& p : laeufe) {
            QVERIFY(p->waitForStarted(10000));
            p->write("123456\n");
            p->closeWriteChannel();
        }
        for (auto& p : laeufe) {
            QVERIFY(p->waitForFinished(120000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        const auto zaehle = [&](const QString& aOrdner, const QString& aMuster) {
            return QDir(aufbau.programm.ordner + QLatin1Char('/') + aOrdner).entryList({aMuster}, QDir::Files).size();
        };
        QCOMPARE(zaehle(QStringLiteral("XML"), QStringLiteral("2025-01*.XML")), Anzahl);
        QCOMPARE(zaehle(QStringLiteral("XML"), QStringLiteral("R_2025-01*.XML")), Anzahl);
        QCOMPARE(zaehle(QStringLiteral("PDF"), QStringLiteral("2025-01*.PDF")), Anzahl);
        const QStringList logs = QDir(aufbau.programm.ordner + QStringLiteral("/Log"))
                                     .entryList({QStringLiteral("2025-01*.LOG")}, QDir::Files);
        QCOMPARE(logs.size(), Anzahl);
        for (const QString& name : logs) {
            const QByteArray log = aufbau.programm.Lies(QStringLiteral("Log/") + name);
            QCOMPARE(log.count("Tamrel Elster Schnittstelle Ver."), 1);
            QCOMPARE(log.count("Testsendung abgeschlossen"), 1);
            // The run's own document, protocol and answer carry its log's name.
            const QString b = name.chopped(4);
            QVERIFY2(aufbau.Da(QStringLiteral("XML/") + b + QStringLiteral(".XML")), qPrintable(b));
            QVERIFY2(aufbau.Da(QStringLiteral("XML/R_") + b + QStringLiteral(".XML")), qPrintable(b));
            QVERIFY2(aufbau.Da(QStringLiteral("PDF/") + b + QStringLiteral(".PDF")), qPrintable(b));
        }
        // No reservation is left behind.
        QCOMPARE(QDir(aufbau.programm.ordner + QStringLiteral("/Log"))
                     .entryList({QStringLiteral(".*reserviert*")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    void zweiteSendungUeberschreibtNichts()
    {
        Aufbau aufbau;
        auto e = aufbau.Testsendung();
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        const QStringList namen{QStringLiteral("XML/2025-01.XML"), QStringLiteral("PDF/2025-01.PDF"),
                                QStringLiteral("XML/R_2025-01.XML")};
        QList<QByteArray> erste;
        for (const QString& n : namen)
            erste << aufbau.programm.Lies(n);
        const QByteArray einstellungen = Aufbau::LiesDatei(aufbau.Einstellungsdatei());

        e = aufbau.Testsendung();
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        for (int i = 0; i < namen.size(); ++i)
            QCOMPARE(aufbau.programm.Lies(namen[i]), erste[i]);
        QVERIFY(aufbau.Da(QStringLiteral("XML/2025-01-00001.XML")));
        QVERIFY(aufbau.Da(QStringLiteral("PDF/2025-01-00001.PDF")));
        QVERIFY(aufbau.Da(QStringLiteral("XML/R_2025-01-00001.XML")));
        QCOMPARE(Aufbau::LiesDatei(aufbau.Einstellungsdatei()), einstellungen);
    }
};

QTEST_GUILESS_MAIN(TestRobustDatenverlust)
#include "test_robust_datenverlust.moc"
