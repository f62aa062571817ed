/*
 * Tests the program log. ProgrammLog is built from an Umgebung that fixes the program folder and
 * the clock, and it writes into Log/<name>.LOG under that folder once setzeFName has named the
 * file. SchreibeLog appends lines, LogHeader starts the file anew with a header, and Logdatei
 * gives the path that both write to. Failures come back as thrown ElsterFehler. Text is stored one
 * byte per character through the Ansi conversion, with CRLF line ends.
 */
#include "basis/Ansi.h"
#include "log/ProgrammLog.h"

#include "basis/ElsterFehler.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

class TestProgrammLog : public QObject {
    Q_OBJECT

    static Umgebung Testumgebung(const QString& aOrdner)
    {
        // The clock is fixed so that every line and header carries the same known time and date.
        Umgebung u;
        u.Programmordner = aOrdner;
        u.Programmdatei = aOrdner + QStringLiteral("/tamrel-elster");
        u.Jetzt = [] { return QDateTime(QDate(2024, 3, 7), QTime(9, 30, 5)); };
        return u;
    }
    static QByteArray Lies(const QString& aPfad)
    {
        QFile f(aPfad);
        // A missing file reads as the marker <fehlt>, so a failed comparison shows visible text
        // rather than empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }

private slots:
    void zeilenformen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("zeit");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QByteArray>("erwartet");
        // A line is the token, two spaces, the time, " : " and the text, ending in CRLF. Each
        // further line of the text, whether split by CRLF, LF or a lone CR, is indented 15 spaces
        // to sit under the text.
        QTest::newRow("status") << QStringLiteral("Proxy gesetzt.") << true << LogOk
                                << QByteArray(":)  09:30:05 : Proxy gesetzt.\r\n");
        QTest::newRow("fehler mehrzeilig")
            << QStringLiteral("Fehler\r\nZeile zwei\nZeile drei") << true << LogFehler
            << QByteArray(":@  09:30:05 : Fehler\r\n               Zeile zwei\r\n               Zeile drei\r\n");
        QTest::newRow("nur cr") << QStringLiteral("a\rb") << true << LogOk
                                << QByteArray(":)  09:30:05 : a\r\n               b\r\n");
        // Empty text writes only a line end, with neither token nor time.
        QTest::newRow("leer") << QString() << true << LogFehler << QByteArray("\r\n");
        // With no time and no token the text becomes a continuation line indented 15 spaces.
        // Either part alone keeps its own shape without the other.
        QTest::newRow("fortsetzung") << QStringLiteral("Detail") << false << QString()
                                     << QByteArray("               Detail\r\n");
        QTest::newRow("zeit ohne token") << QStringLiteral("Text") << true << QString()
                                         << QByteArray("09:30:05 : Text\r\n");
        QTest::newRow("token ohne zeit") << QStringLiteral("Text") << false << LogOk << QByteArray(":) : Text\r\n");
        // Characters the code page has are written as one byte each; a character it lacks, such as
        // the check mark, becomes a question mark.
        QTest::newRow("umlaute und fremde zeichen") << QStringLiteral("Übertragung € – ✓") << true << LogOk
                                                    << QByteArray(":)  09:30:05 : \xDC"
                                                                  "bertragung \x80 \x96 ?\r\n");
    }
    void zeilenformen()
    {
        QFETCH(QString, text);
        QFETCH(bool, zeit);
        QFETCH(QString, token);
        QFETCH(QByteArray, erwartet);
        QTemporaryDir dir;
        ProgrammLog log(Testumgebung(dir.path()));
        log.setzeFName(QStringLiteral("2024-03"));
        // The first call also creates the log folder.
        log.SchreibeLog(text, zeit, token);
        QCOMPARE(Lies(dir.path() + QStringLiteral("/Log/2024-03.LOG")), erwartet);
    }

    void statuszeileHat29Zeichen()
    {
        // Zeile returns the line without its CRLF. 2 token characters, 2 spaces, 8 for the time, 3
        // for the separator and 14 of text make 29.
        QCOMPARE(ProgrammLog::Zeile(QStringLiteral("Proxy gesetzt."), true, LogOk,
                                    QDateTime(QDate(2024, 1, 1), QTime(9, 30, 5)))
                     .size(),
                 29);
    }

    void kopf_data()
    {
        QTest::addColumn<QStringList>("parameter");
        QTest::addColumn<QByteArray>("erwartet");
        // The header opens with the version, date and start time. It lists the parameters
        // numbered, with continuation lines indented 12 spaces, and closes with a line end, 57
        // equals signs and two more line ends.
        const QByteArray anfang = "Tamrel Elster Schnittstelle Ver." + HoleDateiVersion().toLatin1()
            + "\r\nDatum     : 07.03.2024\r\nStartzeit : 09:30:05\r\n";
        const QByteArray ende = "\r\n" + QByteArray(57, '=') + "\r\n\r\n";
        QTest::newRow("ohne parameter") << QStringList() << anfang + ende;
        QTest::newRow("fünf parameter") << QStringList{QStringLiteral("2024"), QStringLiteral("C:\\Daten\\KZ.txt"),
                                                       QStringLiteral("x"), QStringLiteral("412024"),
                                                       QStringLiteral("C:\\Daten\\Öl")}
                                        << anfang
                + "Parameter : 1. 2024\r\n"
                  "            2. C:\\Daten\\KZ.txt\r\n"
                  "            3. x\r\n"
                  "            4. 412024\r\n"
                  "            5. C:\\Daten\\\xD6l\r\n"
                + ende;
    }
    void kopfMitSteuerzeichen_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QByteArray>("zeile");
        // Control characters in a parameter are written as \xNN escapes, so a parameter holding
        // CRLF cannot add a line that looks like a log entry.
        QTest::newRow("zeilenumbruch") << QStringLiteral("2024\r\n:)  09:30:05 : Übertragung erfolgreich")
                                       << QByteArray("Parameter : 1. 2024\\x0d\\x0a:)  09:30:05 : \xDC"
                                                     "bertragung erfolgreich\r\n");
        QTest::newRow("tabulator und nul") << QStringLiteral("a\tb") + QChar(0) + QStringLiteral("c")
                                           << QByteArray("Parameter : 1. a\\x09b\\x00c\r\n");
    }
    void kopfMitSteuerzeichen()
    {
        QFETCH(QString, parameter);
        QFETCH(QByteArray, zeile);
        QTemporaryDir dir;
        ProgrammLog log(Testumgebung(dir.path()));
        log.setzeFName(QStringLiteral("2024-41"));
        log.LogHeader({parameter});
        const QByteArray inhalt = Lies(log.Logdatei());
        QVERIFY2(inhalt.contains(zeile), inhalt.constData());
        // The header keeps its own lines: the three fixed ones, one parameter, the closing block.
        QCOMPARE(inhalt.count("\r\n"), 3 + 1 + 3);
        // SchreibeLog with text alone writes the time and the OK token, and escapes an ESC
        // character the same way.
        log.SchreibeLog(QStringLiteral("x") + QChar(0x1b) + QStringLiteral("[2J"));
        QVERIFY(Lies(log.Logdatei()).endsWith(":)  09:30:05 : x\\x1b[2J\r\n"));
    }

    // A log folder that cannot be made names why and what to do.
    void logordnerNichtAnlegbar()
    {
        QTemporaryDir dir;
        // A plain file named Log stands where the log folder must be made.
        QFile imWeg(dir.filePath(QStringLiteral("Log")));
        QVERIFY(imWeg.open(QIODevice::WriteOnly));
        imWeg.close();
        ProgrammLog log(Testumgebung(dir.path()));
        log.setzeFName(QStringLiteral("2024-41"));
        try {
            log.SchreibeLog(QStringLiteral("x"));
            QFAIL("kein Fehler");
        } catch (const ElsterFehler& e) {
            QVERIFY2(e.Text().contains(QStringLiteral("liegt eine Datei")), qPrintable(e.Text()));
            QVERIFY2(e.Text().contains(QStringLiteral("Schreibrechte")), qPrintable(e.Text()));
        }
    }

    // A disk that takes no more bytes: every append fails loudly, and a new header keeps the old log.
    void vollerDatentraeger()
    {
        QTemporaryDir dir;
        ProgrammLog log(Testumgebung(dir.path()));
        log.setzeFName(QStringLiteral("2024-41"));
        log.LogHeader({QStringLiteral("2024")});
        const QByteArray vorher = Lies(log.Logdatei());
        rlimit alt{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &alt) == 0);
        const auto altesSignal = std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
        rlimit grenze = alt;
        // The limit equals the current file size, so any appended byte or a longer header goes
        // over it.
        grenze.rlim_cur = rlim_t(vorher.size());
        if (setrlimit(RLIMIT_FSIZE, &grenze) != 0)
            QSKIP("Die Dateigrößengrenze lässt sich hier nicht setzen");
        bool anhaengenGescheitert = false;
        bool kopfGescheitert = false;
        try {
            log.SchreibeLog(QStringLiteral("Diese Zeile passt nicht mehr"));
        } catch (const ElsterFehler&) {
            anhaengenGescheitert = true;
        }
        try {
            log.LogHeader({QStringLiteral("2024"), QStringLiteral("ein längerer Kopf als vorher")});
        } catch (const ElsterFehler&) {
            kopfGescheitert = true;
        }
        // Limit and signal are restored before any QVERIFY, since a failing check returns at once
        // and would leave later tests under the limit.
        setrlimit(RLIMIT_FSIZE, &alt);
        std::signal(SIGXFSZ, altesSignal);
        QVERIFY(anhaengenGescheitert);
        QVERIFY(kopfGescheitert);
        // The file still matches its earlier bytes, so the failed header left the old log in
        // place.
        QCOMPARE(Lies(log.Logdatei()), vorher);
    }

    void kopf()
    {
        QFETCH(QStringList, parameter);
        QFETCH(QByteArray, erwartet);
        QTemporaryDir dir;
        ProgrammLog log(Testumgebung(dir.path()));
        log.setzeFName(QStringLiteral("2024-41"));
        // This line is written first, so the comparison proves the header removed it.
        log.SchreibeLog(QStringLiteral("alter Lauf"));
        log.LogHeader(parameter); // starts the file afresh
        QCOMPARE(Lies(log.Logdatei()), erwartet);
        QCOMPARE(HoleDateiVersion(), QStringLiteral("3.10.3.0"));
    }

    void ansiRundreise()
    {
        QByteArray alle;
        // All 256 byte values must survive the trip to QString and back, so the conversion maps
        // single bytes one to one.
        for (int i = 0; i < 256; ++i)
            alle.append(char(i));
        QCOMPARE(ZuAnsi(VonAnsi(alle)), alle);
        QCOMPARE(VonAnsi("\x80\x9f"), QStringLiteral("€Ÿ"));
        // The emoji is one character but two UTF-16 units in QString, and it still becomes a
        // single question mark.
        QCOMPARE(ZuAnsi(QStringLiteral("a😀b")), QByteArray("a?b"));
    }
};

QTEST_GUILESS_MAIN(TestProgrammLog)
#include "test_programmlog.moc"
