/*
 * Drives the installed program through DemoProgramm, which runs it in batch mode on the demo
 * settings folder (demo.daten) and returns its exit code, standard output and standard error. Each
 * slot builds its own Demo, and runs within one slot share its folders: that is how the second
 * test-send sees the first one's answer file and how the history sees the ticket. Simulator faults
 * and releases are chosen per run through ERICSIM_ entries in Batch's environment list, and PINs
 * arrive on standard input with --pin-stdin. Results are read back with Da and programm.Lies.
 * Expected texts are mostly matched as substrings or prefixes, so the surrounding wording can
 * change.
 */
#include "e2e.h"
#include "basis/Ansi.h"

#include <QRegularExpression>
#include <QtTest>

// Transmissions, checks and printouts of the installed program against the ERiC simulator, on the
// demo settings folder: what lands on disk, on standard error and in the exit code.
class TestE2ESenden : public QObject {
    Q_OBJECT

    using Demo = DemoProgramm;

private slots:
    // The check action only reports readiness: standard output must be exactly two lines, for
    // printing and for sending, each answered "ja", with exit 0.
    void checkAufDemodaten()
    {
        Demo demo;
        const auto e = demo.Batch({QStringLiteral("--batch"), QStringLiteral("check")});
        QCOMPARE(QString::fromUtf8(e.stdout_), QStringLiteral("Drucken: ja\nSenden: ja\n"));
        QCOMPARE(e.code, 0);
        // The settings file is read, never written, in batch mode.
        QFile datei(demo.daten + QStringLiteral("/Einstellungen/TamrelElster.XML"));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        // Finding the demo firm's text again shows the file still holds its demo contents after
        // the run.
        QVERIFY(datei.readAll().contains("Musterbäckerei Sommer"));
    }

    // One successful test transmission for the demo period, whose files are named 2025-01, writes
    // the document, its PDF and the server answer with the prefix R_. The PIN comes from standard
    // input because --pin-stdin is given.
    void testsendungLegtDreiDateienAn()
    {
        Demo demo;
        auto e = demo.Batch({QStringLiteral("--batch"), QStringLiteral("test-send"), QStringLiteral("--pin-stdin")},
                            "123456\n");
        // On failure, QVERIFY2 prints standard error, which holds the program's own message.
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        QVERIFY(demo.Da(QStringLiteral("XML/2025-01.XML")));
        QVERIFY(demo.Da(QStringLiteral("PDF/2025-01.PDF")));
        QVERIFY(demo.Da(QStringLiteral("XML/R_2025-01.XML")));
        QVERIFY(e.stderr_.startsWith(QStringLiteral("Hinweis: Testsendung erfolgreich.")));
        const QByteArray xml = demo.programm.Lies(QStringLiteral("XML/2025-01.XML"));
        // The document begins with the UTF-8 byte order mark, directly followed by the XML
        // declaration.
        QVERIFY(xml.startsWith("\xEF\xBB\xBF<?xml"));
        QVERIFY(xml.contains("<Testmerker>700000004</Testmerker>"));
        // The answer file comes from the simulator, which marks it with "Simulation".
        QVERIFY(demo.programm.Lies(QStringLiteral("XML/R_2025-01.XML")).contains("Simulation"));
        const QByteArray log = demo.programm.Lies(QStringLiteral("Log/2025-01.LOG"));
        // Log lines end in CRLF, with one line at the start of the transmission and one at its
        // end.
        QVERIFY(log.contains("Beginne Testsendung\r\n"));
        QVERIFY(log.contains("Testsendung abgeschlossen\r\n"));
        // The PIN typed on standard input must never reach the log.
        QVERIFY(!log.contains("123456"));

        // The next transmission for the same period gets the next free name.
        e = demo.Batch({QStringLiteral("--batch"), QStringLiteral("test-send"), QStringLiteral("--pin-stdin")},
                       "123456\n");
        QCOMPARE(e.code, 0);
        // The counter has five digits, so the second answer for 2025-01 is R_2025-01-00001.
        QVERIFY(demo.Da(QStringLiteral("XML/R_2025-01-00001.XML")));
    }

    // Umlauts and "ß" in the entrepreneur's texts and in the supplier text travel as UTF-8 through the
    // header call and arrive intact in the transfer header and the payload.
    void umlauteImKopf()
    {
        Demo demo;
        const QString einstellungen = demo.daten + QStringLiteral("/Einstellungen/TamrelElster.XML");
        QFile datei(einstellungen);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QByteArray inhalt = datei.readAll();
        datei.close();
        // This guard makes sure the demo file still holds the tag being replaced; otherwise the
        // later payload check would fail for a reason unrelated to encoding.
        QVERIFY(inhalt.contains("<Name>Sommer</Name>"));
        // The new firm text writes "&" as &amp; because the settings file is XML.
        inhalt.replace("<Firma>Musterbäckerei Sommer</Firma>", "<Firma>Bäckerei Groß &amp; Söhne</Firma>")
            .replace("<Name>Sommer</Name>", "<Name>Weiß-Müller</Name>")
            .replace("<Vorname>Erika</Vorname>", "<Vorname>Jürgen</Vorname>");
        // Truncate drops the old content, so a replacement of a different length leaves no tail of
        // the previous text.
        QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(inhalt);
        datei.close();

        const auto e = demo.Batch(
            {QStringLiteral("--batch"), QStringLiteral("test-send"), QStringLiteral("--pin-stdin")}, "123456\n");
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        const QByteArray xml = demo.programm.Lies(QStringLiteral("XML/2025-01.XML"));
        // Everything before the closing TransferHeader tag is treated as the header, and
        // everything from it on as the payload. kopfEnde > 0 rules out both a missing tag (-1) and
        // a tag at byte 0.
        const qsizetype kopfEnde = xml.indexOf("</TransferHeader>");
        QVERIFY(kopfEnde > 0);
        const QByteArray kopf = xml.left(kopfEnde);
        // The supplier text, byte for byte in UTF-8: "ß" as C3 9F.
        QVERIFY2(kopf.contains("<DatenLieferant>Tamrel Software GmbH; Hauptstra\xC3\x9F"
                               "e 1; 10115 Berlin</DatenLieferant>"),
                 kopf.constData());
        QVERIFY(kopf.contains("<Testmerker>700000004</Testmerker>"));
        // The header of this document carries no transport key.
        QVERIFY(!kopf.contains("TransportSchluessel"));
        const QByteArray nutzdaten = xml.mid(kopfEnde);
        // The payload's supplier line joins the edited name and first name with a comma and a
        // blank.
        QVERIFY2(nutzdaten.contains("<DatenLieferant>Wei\xC3\x9F-M\xC3\xBCller, J\xC3\xBCrgen</DatenLieferant>"),
                 nutzdaten.constData());
        QVERIFY(!xml.contains("Wei\xDF")); // never Windows-1252

        // The status line after the log header names the simulator's version.
        const QByteArray log = demo.programm.Lies(QStringLiteral("Log/2025-01.LOG"));
        // The log is single-byte text, so ü is the byte FC. The literal breaks before "bertragen"
        // because "b" is a hex digit.
        QVERIFY2(log.contains("ERiC-Simulator geladen (es wird nichts \xFC"
                              "bertragen): ")
                     && log.contains(" (Version 43.0.0.0)"),
                 log.constData());
    }

    // The documented ticket of a test transmission: in ERiC's return (the log), in the server's answer
    // (the answer file), in the history and the success message.
    void ticketUeberall()
    {
        Demo demo;
        auto e = demo.Batch({QStringLiteral("--batch"), QStringLiteral("test-send"), QStringLiteral("--pin-stdin")},
                            "123456\n");
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        const QByteArray antwort = demo.programm.Lies(QStringLiteral("XML/R_2025-01.XML"));
        // The ticket is "eh", then three digits, then 27 characters from the digits and the
        // lowercase letters without "l", which makes 32 characters in all. Group 1 captures just
        // the ticket.
        const QRegularExpression muster(QStringLiteral("<TransferTicket>(eh[0-9]{3}[0-9a-km-z]{27})</TransferTicket>"));
        const QRegularExpressionMatch treffer = muster.match(QString::fromUtf8(antwort));
        QVERIFY2(treffer.hasMatch() && antwort.contains("<TransferHeader"), antwort.constData());
        const QString ticket = treffer.captured(1);
        // The success message shows the same ticket after "Transferticket : ".
        QVERIFY2(e.stderr_.contains(QStringLiteral("Transferticket : ") + ticket), qPrintable(e.stderr_));
        const QByteArray log = demo.programm.Lies(QStringLiteral("Log/2025-01.LOG"));
        // In the log the ticket line is indented by 15 blanks, the width of the time prefix ":)
        // hh:mm:ss : " seen in TestE2EStart's expected lines. toLatin1 loses nothing, since the
        // pattern admits only ASCII.
        QVERIFY2(log.contains(QByteArray("               Transferticket : " + ticket.toLatin1())), log.constData());
        // history runs on the same Demo folder, so it lists this transmission as accepted, with
        // its ticket in parentheses.
        e = demo.Batch({QStringLiteral("--batch"), QStringLiteral("history")});
        QCOMPARE(e.code, 0);
        QVERIFY2(QString::fromUtf8(e.stdout_).contains(QStringLiteral("angenommen (") + ticket + QLatin1Char(')')),
                 e.stdout_.constData());
    }

    // A return for 2026 needs ERiC 43: with 42 installed the readiness check refuses it in German, naming
    // the year; nothing is built or sent.
    void jahr2026JeRelease_data()
    {
        // Each row pairs the ERICSIM_VERSION release with the expected exit code: 14 for the
        // refusal under 42, 0 under 43.
        QTest::addColumn<QString>("release");
        QTest::addColumn<int>("code");
        QTest::newRow("ERiC 42") << QStringLiteral("42") << 14;
        QTest::newRow("ERiC 43") << QStringLiteral("43") << 0;
    }
    void jahr2026JeRelease()
    {
        QFETCH(QString, release);
        QFETCH(int, code);
        // "012026" means period 01 of 2026, so the files are named 2026-01.
        Demo demo(QStringLiteral("012026"));
        // ERiC 42 keeps its plug-ins in the same folder as 43.
        const auto e =
            demo.Batch({QStringLiteral("--batch"), QStringLiteral("test-send"), QStringLiteral("--pin-stdin")},
                       "123456\n", {QStringLiteral("ERICSIM_VERSION=") + release});
        QVERIFY2(e.code == code, qPrintable(e.stderr_));
        // The document file exists only when the run succeeded; under 42 nothing is built.
        QCOMPARE(demo.Da(QStringLiteral("XML/2026-01.XML")), code == 0);
        if (code != 0) {
            QVERIFY2(e.stderr_.contains(QStringLiteral("Fehler: Die Aktion ist nicht freigegeben. Die installierte "
                                                       "ERiC-Version kann Anmeldungen für das Jahr 2026"))
                         && e.stderr_.contains(QStringLiteral("UStVA_2026")),
                     qPrintable(e.stderr_));
            // The refusal is about the release, so it must not list incomplete fields instead.
            QVERIFY(!e.stderr_.contains(QStringLiteral("Unvollständige Felder")));
            // The log names the installed release once at the start.
            QVERIFY(demo.programm.Lies(QStringLiteral("Log/2026-01.LOG")).contains("ERiC-Version 42.4.4.0 kann"));
        }
    }

    // A failed start of ERiC is reported with its number and text; nothing pretends fields are missing.
    void ericStartFehlgeschlagen()
    {
        Demo demo;
        // ERICSIM_FEHLER names a simulator function and the error number it returns; here it makes
        // EricInitialisiere fail.
        const auto e =
            demo.Batch({QStringLiteral("--batch"), QStringLiteral("test-send"), QStringLiteral("--pin-stdin")},
                       "123456\n", {QStringLiteral("ERICSIM_FEHLER=EricInitialisiere=610001083")});
        // Exit 14 is the code of a non-enabled action, and the second message reports the failed
        // start as exactly that refusal.
        QCOMPARE(e.code, 14);
        QVERIFY2(
            e.stderr_.contains(QStringLiteral("Fehler: ERiC konnte nicht gestartet werden. Fehlernummer : 610001083")),
            qPrintable(e.stderr_));
        QVERIFY2(
            e.stderr_.contains(QStringLiteral("Die Aktion ist nicht freigegeben. ERiC konnte nicht gestartet werden.")),
            qPrintable(e.stderr_));
        // Neither an empty list of missing fields nor a "not initialised" follow-up may appear
        // after the failed start.
        QVERIFY(!e.stderr_.contains(QStringLiteral("Unvollständige Felder: keine")));
        QVERIFY(!e.stderr_.contains(QStringLiteral("nicht initialisiert")));
        const QByteArray log = demo.programm.Lies(QStringLiteral("Log/2025-01.LOG"));
        QVERIFY2(log.contains(":@") && log.contains("Fehlernummer : 610001083"), log.constData());
    }

    // North Rhine-Westphalia with its land numbers 51 to 53; a settings file of older versions with the
    // land number "5" still loads, the office names the land.
    void nordrheinWestfalen_data()
    {
        // The land is a QByteArray because it is spliced into the settings bytes.
        QTest::addColumn<QByteArray>("land");
        QTest::newRow("Land 51") << QByteArray("51");
        QTest::newRow("altes Land 5") << QByteArray("5");
    }
    void nordrheinWestfalen()
    {
        QFETCH(QByteArray, land);
        // The lambda rewrites the settings text: the land, tax office 5133 and both forms of the
        // tax number, whose 13-digit Elster form begins with the office (5133…). land is captured
        // by reference, so the lambda is valid only while this slot runs.
        Demo demo(QStringLiteral("012025"), {}, [&land](QByteArray& aText) {
            aText.replace("<Land>91</Land>", QByteArray("<Land>" + land + "</Land>"))
                .replace("<BuFa>9181</BuFa>", "<BuFa>5133</BuFa>")
                .replace("<Steuernummer>181/815/08155</Steuernummer>", "<Steuernummer>133/8150/8159</Steuernummer>")
                .replace("<ElsterSteuernummer>9181081508155</ElsterSteuernummer>",
                         "<ElsterSteuernummer>5133081508159</ElsterSteuernummer>");
        });
        // The check must pass first, showing that settings with the older land "5" still load and
        // are ready.
        auto e = demo.Batch({QStringLiteral("--batch"), QStringLiteral("check")});
        QVERIFY2(e.code == 0, qPrintable(QString::fromUtf8(e.stdout_) + e.stderr_));
        e = demo.Batch({QStringLiteral("--batch"), QStringLiteral("test-send"), QStringLiteral("--pin-stdin")},
                       "123456\n");
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        // The recipient is the tax office from the edited settings, whichever land row is running.
        QVERIFY(
            demo.programm.Lies(QStringLiteral("XML/2025-01.XML")).contains("<Empfaenger id=\"F\">5133</Empfaenger>"));
    }

    void fehlerfaelle_data()
    {
        // Columns: options, standard input, simulator fault (empty for none), exit code, a part of
        // standard error, whether the document file remains, and a part of the log (empty means
        // the log is not checked).
        QTest::addColumn<QStringList>("optionen");
        QTest::addColumn<QByteArray>("eingabe");
        QTest::addColumn<QString>("ericsimFehler");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("stderrTeil");
        QTest::addColumn<bool>("xmlDatei");
        QTest::addColumn<QByteArray>("logTeil");

        const QStringList test{QStringLiteral("--batch"), QStringLiteral("test-send"), QStringLiteral("--pin-stdin")};
        // A server fault in EricBearbeiteVorgang comes after the document is built, so only this
        // row keeps XML/2025-01.XML. The message and the number are separated by CRLF.
        QTest::newRow("Server nicht erreichbar")
            << test << QByteArray("123456\n") << QStringLiteral("EricBearbeiteVorgang=610101278") << 7
            << QStringLiteral("Es ist ein Fehler bei der Übertragung aufgetreten.\r\nFehlernummer : 610101278") << true
            << QByteArray("610101278");
        // A wrong PIN ends the batch run after the first attempt with exit 5, and the log records
        // the stop.
        QTest::newRow("falsche PIN") << test << QByteArray("654321\n") << QString() << 5
                                     << QStringLiteral("Fehler: Die PIN ist falsch (Versuch 1 von 3).") << false
                                     << QByteArray("nach falscher PIN abgebrochen");
        // Without --pin-stdin and with no input, the password prompt counts as cancelled, giving
        // exit 4.
        QTest::newRow("Passwortabfrage abgebrochen")
            << QStringList{QStringLiteral("--batch"), QStringLiteral("test-send")} << QByteArray() << QString() << 4
            << QStringLiteral("Warnung: Übertragung abgebrochen.") << false << QByteArray();
        // An empty line as PIN is rejected with exit 3.
        QTest::newRow("leeres Passwort") << test << QByteArray("\n") << QString() << 3
                                         << QStringLiteral("Fehler: Ungültiges Passwort !") << false << QByteArray();
        // A header fault from EricCreateTH gives exit 6 and leaves no document file. The log
        // carries the message, followed by "ID :" and the number.
        QTest::newRow("Kopf abgelehnt")
            << test << QByteArray("123456\n") << QStringLiteral("EricCreateTH=610301006") << 6
            << QStringLiteral("Fehler: Bei der Erstellung des Headers ist ein Fehler "
                              "aufgetreten.\r\nFehlernummer : 610301006")
            << false << QByteArray("Bei der Erstellung des Headers ist ein Fehler aufgetreten. ID : 610301006");
        // Real sending without --yes is a usage error with exit 64, and the message names the
        // missing option.
        QTest::newRow("echtes Senden ohne --yes")
            << QStringList{QStringLiteral("--batch"), QStringLiteral("send")} << QByteArray() << QString() << 64
            << QStringLiteral("--yes") << false << QByteArray();
    }
    void fehlerfaelle()
    {
        QFETCH(QStringList, optionen);
        QFETCH(QByteArray, eingabe);
        QFETCH(QString, ericsimFehler);
        QFETCH(int, code);
        QFETCH(QString, stderrTeil);
        QFETCH(bool, xmlDatei);
        QFETCH(QByteArray, logTeil);
        Demo demo;
        QStringList umgebung;
        // Only rows with a fault pass ERICSIM_FEHLER; the others run with an empty environment
        // list.
        if (!ericsimFehler.isEmpty())
            umgebung << QStringLiteral("ERICSIM_FEHLER=") + ericsimFehler;
        const auto e = demo.Batch(optionen, eingabe, umgebung);
        QCOMPARE(e.code, code);
        QVERIFY2(e.stderr_.contains(stderrTeil), qPrintable(e.stderr_));
        // Rows with an empty log part skip the log check.
        if (!logTeil.isEmpty()) {
            const QByteArray log = demo.programm.Lies(QStringLiteral("Log/2025-01.LOG"));
            QVERIFY2(log.contains(logTeil), log.constData());
        }
        QCOMPARE(demo.Da(QStringLiteral("XML/2025-01.XML")), xmlDatei);
        // Only a successful transmission leaves an answer file.
        QVERIFY(!demo.Da(QStringLiteral("XML/R_2025-01.XML")));
    }

    void dfvFuerNaechstesJahr()
    {
        Demo demo;
        // --filing dfv selects that filing, and --next-year files it for the year after the demo's
        // 2025.
        const auto e =
            demo.Batch({QStringLiteral("--batch"), QStringLiteral("test-send"), QStringLiteral("--pin-stdin"),
                        QStringLiteral("--filing"), QStringLiteral("dfv"), QStringLiteral("--next-year")},
                       "123456\n");
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        // Named after the window's year and period, filed for the next year.
        const QByteArray xml = demo.programm.Lies(QStringLiteral("XML/2025-01.XML"));
        QVERIFY(xml.contains("<Jahr>2026</Jahr>"));
    }

    void druckAlsPdf()
    {
        Demo demo;
        // The PDF path is absolute, inside the program's folder, and is passed as print=<path>.
        const QString pdf = demo.programm.dir.path() + QStringLiteral("/Ausdruck.pdf");
        const auto e = demo.Batch({QStringLiteral("--batch"), QStringLiteral("print=") + pdf});
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        QProcess text;
        // pdftotext with "-" writes the text to standard output. The tool must be on PATH, and the
        // wait is capped at 60 seconds.
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        const QString inhalt = QString::fromUtf8(text.readAllStandardOutput());
        // The tax number may appear in its printed form or as the 13-digit Elster number, so
        // either one passes.
        QVERIFY2(inhalt.contains(QStringLiteral("181/815/08155")) || inhalt.contains(QStringLiteral("9181081508155")),
                 qPrintable(inhalt.left(500)));
        // On blank paper the last page tells when and what to pay.
        for (const QString& s : {QStringLiteral("Fälligkeit und Zahlung"), QStringLiteral("Montag, 10.02.2025"),
                                 QStringLiteral("DE34 8030 0000 0091 8100 00")})
            QVERIFY2(inhalt.contains(s), qPrintable(s));
    }

    // 2023 prints on blank paper; for the official form of 2023 there is no template: exit 15, the year
    // named, no PDF.
    void amtlicheVorlageFehlt()
    {
        // "122023" means period 12 of 2023.
        DemoProgramm demo(QStringLiteral("122023"));
        const QString pdf = demo.programm.dir.path() + QStringLiteral("/Ausdruck.pdf");
        auto e = demo.Batch({QStringLiteral("--batch"), QStringLiteral("print=") + pdf});
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        // QFile::remove also proves the first PDF was written. Deleting it keeps the final
        // existence check from seeing the blank-paper printout.
        QVERIFY(QFile::remove(pdf));
        // --official-form asks for the printout on the official form, which has no template for
        // 2023.
        e = demo.Batch({QStringLiteral("--batch"), QStringLiteral("print=") + pdf, QStringLiteral("--official-form")});
        QCOMPARE(e.code, 15);
        QVERIFY2(e.stderr_.contains(QStringLiteral("Fehler: Für 2023 gibt es keine Druckvorlage, die auf das amtliche "
                                                   "Formular passt.")),
                 qPrintable(e.stderr_));
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_GUILESS_MAIN(TestE2ESenden)
#include "test_e2e_senden.moc"
