#include "Aufbau.h"
#include "Pruefungen.h"

#include <QtTest>

#include <memory>
#include <vector>

#include <sys/stat.h>

// The outcome reported is the outcome that happened. Faults before, during and after a transmission
// give test-send's exit code and a "Fehler:" line for send too; an accepted transmission stays
// accepted whatever cannot be written after it, and the guard still finds it; runs at once file a
// period once; and no file the program reads makes it wait forever or eat the memory.
class TestRobustErgebnisse : public QObject {
    Q_OBJECT

    static QStringList Zeilen(const QString& aText) { return aText.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    static bool HatZeile(const QString& aText, const QString& aAnfang, const QString& aTeil)
    {
        for (const QString& z : Zeilen(aText))
            if (z.startsWith(aAnfang) && z.contains(aTeil))
                return true;
        return false;
    }

    static QStringList Optionen(const QString& aAktion, bool aProxy)
    {
        QStringList optionen{QStringLiteral("--batch"), aAktion};
        if (aAktion == QLatin1String("send"))
            optionen << QStringLiteral("--yes");
        if (aAktion != QLatin1String("validate"))
            optionen << QStringLiteral("--pin-stdin");
        if (aProxy)
            optionen << QStringLiteral("--proxy-password-stdin");
        return optionen;
    }

    // Something other than a regular file, made in the test's own folder only: a FIFO, a link to
    // /dev/zero (only ever read through), a folder, a dangling link, or a sparse file one byte over
    // aGrenze.
    static bool Mache(const QString& aArt, const QString& aPfad, qint64 aGrenze = EingabeGrenzeTest)
    {
        QFile::remove(aPfad);
        if (aArt == QLatin1String("FIFO"))
            return mkfifo(QFile::encodeName(aPfad).constData(), 0600) == 0;
        if (aArt == QLatin1String("/dev/zero"))
            return QFile::link(QStringLiteral("/dev/zero"), aPfad);
        if (aArt == QLatin1String("Ordner"))
            return QDir().mkpath(aPfad);
        if (aArt == QLatin1String("toter Link"))
            return QFile::link(aPfad + QStringLiteral(".fehlt/irgendwo"), aPfad);
        QFile f(aPfad);
        return f.open(QIODevice::WriteOnly) && f.resize(aGrenze + 1);
    }
    static constexpr qint64 EingabeGrenzeTest = 10 * 1024 * 1024;

private slots:
    void schrittfehlerUndAnnahme_data();
    void schrittfehlerUndAnnahme();
    void gleichzeitigEinePeriode();
    void gelesenWirdNurBegrenzt_data();
    void gelesenWirdNurBegrenzt();
    void keineGefaelschtenZeilen();
};

void TestRobustErgebnisse::schrittfehlerUndAnnahme_data()
{
    QTest::addColumn<QString>("aktion");
    QTest::addColumn<QString>("fehler");  // what is spoiled before the run
    QTest::addColumn<QString>("ericsim"); // ERICSIM_FEHLER
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("fehlerzeile"); // part of the "Fehler:" line; empty: none may be there
    QTest::addColumn<QString>("warnung");     // part of a "Warnung:" line, empty: none expected

    const QString nichtGeschrieben = QStringLiteral("Uebermittlungen.txt");
    for (const QString& aktion : {QStringLiteral("test-send"), QStringLiteral("send")}) {
        const auto zeile = [&](const char* aName) -> QTestData& {
            return QTest::newRow(qPrintable(aktion + QLatin1Char(' ') + QLatin1String(aName))) << aktion;
        };
        // Steps that fail before anything is sent: the step's error, 15, for both actions alike.
        zeile("Kz37 negativ") << QStringLiteral("kz:-5.00,x,K37B") << QString() << 15 << QStringLiteral("37")
                              << QString();
        zeile("unbekannte Kennzahl") << QStringLiteral("kz:5.00,x,K99B") << QString() << 15 << QStringLiteral("K99")
                                     << QString();
        zeile("kein Betrag") << QStringLiteral("nurkz:abc,x,K81B") << QString() << 15 << QStringLiteral("abc")
                             << QString();
        zeile("XML ist eine Datei") << QStringLiteral("datei:XML") << QString() << 15 << QStringLiteral("XML")
                                    << QString();
        zeile("PDF ist eine Datei") << QStringLiteral("datei:PDF") << QString() << 15 << QStringLiteral("PDF")
                                    << QString();
        zeile("Datenträger voll") << QStringLiteral("voll:2500") << QString() << 15 << QStringLiteral("2025-01")
                                  << QString();
        // ERiC's errors: its number and text on a "Fehler:" line, the documented result.
        zeile("Proxy") << QStringLiteral("proxy") << QStringLiteral("EricEinstellungSetzen=610001861") << 1
                       << QStringLiteral("Proxy-Einstellungen") << QString();
        zeile("Kopf abgelehnt") << QString() << QStringLiteral("EricCreateTH=610001002") << 6
                                << QStringLiteral("Bei der Erstellung des Headers ist ein Fehler "
                                                  "aufgetreten.\r\nFehlernummer : 610001002\r\nMeldung : ")
                                << QString();
        zeile("Übertragung abgelehnt") << QString() << QStringLiteral("EricBearbeiteVorgang=610101278") << 7
                                       << QStringLiteral("Fehlernummer : 610101278") << QString();
        // Accepted, and what comes after cannot be written: accepted all the same, with a warning.
        zeile("angenommen") << QString() << QString() << 0 << QString() << QString();
        zeile("Übersicht ist ein Ordner")
            << QStringLiteral("index:Ordner") << QString() << 0 << QString() << nichtGeschrieben;
        zeile("Übersicht ist ein toter Link")
            << QStringLiteral("index:toter Link") << QString() << 0 << QString() << nichtGeschrieben;
        zeile("Übersicht ist ein FIFO") << QStringLiteral("index:FIFO") << QString() << 0 << QString()
                                        << nichtGeschrieben;
        zeile("Übersicht zu groß zum Lesen")
            << QStringLiteral("index:groß") << QString() << 0 << QString() << QString();
    }
    // The check without sending follows the same rule.
    const auto pruefen = [](const char* aName) -> QTestData& {
        return QTest::newRow(aName) << QStringLiteral("validate");
    };
    pruefen("validate Kz37 negativ") << QStringLiteral("kz:-5.00,x,K37B") << QString() << 15 << QStringLiteral("37")
                                     << QString();
    pruefen("validate kein Betrag") << QStringLiteral("nurkz:abc,x,K81B") << QString() << 15 << QStringLiteral("abc")
                                    << QString();
    pruefen("validate Kopf abgelehnt") << QString() << QStringLiteral("EricCreateTH=610001002") << 6
                                       << QStringLiteral("Fehlernummer : 610001002") << QString();
    pruefen("validate ERiC-Fehler") << QString() << QStringLiteral("EricBearbeiteVorgang=610101278") << 7
                                    << QStringLiteral("610101278") << QString();
}

void TestRobustErgebnisse::schrittfehlerUndAnnahme()
{
    QFETCH(QString, aktion);
    QFETCH(QString, fehler);
    QFETCH(QString, ericsim);
    QFETCH(int, code);
    QFETCH(QString, fehlerzeile);
    QFETCH(QString, warnung);

    Aufbau aufbau;
    const QString art = fehler.section(QLatin1Char(':'), 0, 0);
    const QString wert = fehler.section(QLatin1Char(':'), 1);
    const bool proxy = art == QLatin1String("proxy");
    QByteArray eingabe = "123456\n";
    QStringList umgebung;
    if (!ericsim.isEmpty())
        umgebung << QStringLiteral("ERICSIM_FEHLER=") + ericsim;
    if (art == QLatin1String("kz") || art == QLatin1String("nurkz")) {
        QFile kz(aufbau.Kennzahlen());
        QVERIFY(kz.open(art == QLatin1String("kz") ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate));
        kz.write(wert.toLatin1() + "\r\n");
    } else if (art == QLatin1String("datei")) {
        QVERIFY(Aufbau::SchreibeDatei(aufbau.programm.ordner + QLatin1Char('/') + wert, "im Weg"));
    } else if (art == QLatin1String("index")) {
        QVERIFY(Mache(wert == QStringLiteral("groß") ? QString() : wert,
                      aufbau.programm.ordner + QStringLiteral("/Uebermittlungen.txt"), 64 * 1024 * 1024));
    } else if (proxy) {
        QVERIFY(aufbau.SchreibeEinstellungen(aufbau.EinstellungenMit(
            "Proxy",
            "<Proxy><Aktiv>TRUE</Aktiv><Host>127.0.0.1</Host><Port>3128</Port><User>tamrel</User>"
            "<Protokoll>any</Protokoll></Proxy>")));
        eingabe += "Proxy-Passwort\n";
    }

    InstalliertesProgramm::Ergebnis e;
    if (art == QLatin1String("voll")) {
        // A full disk as the program sees it: no file of the process may grow past the limit (in
        // blocks of 512 bytes), and a write beyond it fails instead of ending the process.
        QProcess p;
        p.start(QStringLiteral("/bin/sh"),
                QStringList{QStringLiteral("-c"),
                            QStringLiteral("trap '' XFSZ; ulimit -f %1; exec \"$0\" \"$@\"").arg(wert.toInt() / 512),
                            aufbau.programm.ordner + QStringLiteral("/tamrel-elster")}
                    + Optionen(aktion, false) + aufbau.parameter);
        QVERIFY(p.waitForStarted());
        p.write(eingabe);
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(120000));
        e = {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
    } else {
        e = aufbau.Batch(Optionen(aktion, proxy), eingabe, umgebung);
    }
    QVERIFY2(Pruefung::OhneBefund(e.stderr_), qPrintable(e.stderr_));
    QVERIFY2(e.code == code, qPrintable(QString::number(e.code) + QLatin1Char('\n') + e.stderr_));
    if (fehlerzeile.isEmpty())
        QVERIFY2(!e.stderr_.contains(QStringLiteral("Fehler: ")), qPrintable(e.stderr_));
    else
        QVERIFY2(e.stderr_.contains(QStringLiteral("Fehler: ")) && e.stderr_.contains(fehlerzeile),
                 qPrintable(e.stderr_));
    if (!warnung.isEmpty())
        QVERIFY2(HatZeile(e.stderr_, QStringLiteral("Warnung: Die Übertragung wurde angenommen"), QString())
                     && e.stderr_.contains(warnung),
                 qPrintable(e.stderr_));
    if (art == QLatin1String("index") && wert == QLatin1String("toter Link"))
        QVERIFY(!QFileInfo::exists(aufbau.programm.ordner + QStringLiteral("/Uebermittlungen.txt.fehlt")));

    if (code != 0) {
        QVERIFY(!aufbau.Da(QStringLiteral("XML/R_2025-01.XML")));
        return;
    }
    // Accepted: the success message, the answer file, an accepted entry the guard sees.
    QVERIFY2(
        e.stderr_.contains(QRegularExpression(QStringLiteral("Hinweis: (Testsendung|Übertragung) erfolgreich\\."))),
        qPrintable(e.stderr_));
    QVERIFY(aufbau.Da(QStringLiteral("XML/R_2025-01.XML")));
    const auto historie = aufbau.Batch({QStringLiteral("--batch"), QStringLiteral("history")});
    QCOMPARE(historie.code, 0);
    const QRegularExpression eintrag(
        QStringLiteral(" %1 +angenommen ")
            .arg(aktion == QLatin1String("send") ? QStringLiteral("Echt") : QStringLiteral("Test")));
    QVERIFY2(QString::fromUtf8(historie.stdout_).contains(eintrag), historie.stdout_.constData());
    if (aktion == QLatin1String("send")) {
        const auto nochmal = aufbau.Batch(Optionen(QStringLiteral("send"), false), "123456\n");
        QVERIFY2(nochmal.code == 16, qPrintable(QString::number(nochmal.code) + QLatin1Char('\n') + nochmal.stderr_));
        QVERIFY2(nochmal.stderr_.startsWith(QStringLiteral("Fehler: Diese Anmeldung wurde bereits am ")),
                 qPrintable(nochmal.stderr_));
    }
}

// Runs from one program folder at the same time: of the real filings of one period exactly one files,
// every other one ends with 16; the test transmissions beside them all go through, and the index keeps
// one line for every transmission.
void TestRobustErgebnisse::gleichzeitigEinePeriode()
{
    Aufbau aufbau;
    constexpr int Echte = 8;
    constexpr int Tests = 4;
    std::vector<std::unique_ptr<QProcess>> laeufe;
    for (int i = 0; i < Echte + Tests; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(aufbau.programm.ordner + QStringLiteral("/tamrel-elster"),
                 Optionen(i < Echte ? QStringLiteral("send") : QStringLiteral("test-send"), false) + aufbau.parameter);
        laeufe.push_back(std::move(p));
    }
    for (auto& p : laeufe) {
        QVERIFY(p->waitForStarted(10000));
        // Handed over now: a run may read its PIN only while it holds the period, when this test
        // waits for another run and pumps no input.
        p->write("123456\n");
        QVERIFY(p->waitForBytesWritten(10000));
        p->closeWriteChannel();
    }
    QList<int> codes;
    for (int i = 0; i < int(laeufe.size()); ++i) {
        QVERIFY(laeufe[i]->waitForFinished(300000));
        const QString fehler = QString::fromUtf8(laeufe[i]->readAllStandardError());
        codes << laeufe[i]->exitCode();
        if (i >= Echte)
            QVERIFY2(laeufe[i]->exitCode() == 0, qPrintable(fehler));
        else if (laeufe[i]->exitCode() == 16)
            QVERIFY2(fehler.contains(QStringLiteral("Fehler: Diese Anmeldung wurde bereits am ")), qPrintable(fehler));
    }
    QCOMPARE(codes.mid(0, Echte).count(0), 1);
    QCOMPARE(codes.mid(0, Echte).count(16), Echte - 1);

    const QStringList index = QString::fromUtf8(aufbau.programm.Lies(QStringLiteral("Uebermittlungen.txt")))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(index.size(), 1 + 1 + Tests); // the head line, the one real filing, every test
    QCOMPARE(index.filter(QStringLiteral("\tEcht\tangenommen\t")).size(), 1);
    QCOMPARE(index.filter(QStringLiteral("\tTest\tangenommen\t")).size(), Tests);
    QCOMPARE(QDir(aufbau.programm.ordner + QStringLiteral("/XML"))
                 .entryList({QStringLiteral("R_*.XML")}, QDir::Files)
                 .size(),
             1 + Tests);
    // Every lock is gone with its run.
    QCOMPARE(QDir(aufbau.programm.ordner + QStringLiteral("/Log"))
                 .entryList({QStringLiteral(".*sperre*")}, QDir::Files | QDir::Hidden),
             QStringList());
}

void TestRobustErgebnisse::gelesenWirdNurBegrenzt_data()
{
    QTest::addColumn<QString>("datei"); // relative to the program folder; @ the data folder
    QTest::addColumn<QString>("art");
    QTest::addColumn<QStringList>("optionen");
    QTest::addColumn<QStringList>("parameter"); // empty: the demo's
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("grund"); // part of standard error or output

    const QStringList check{QStringLiteral("--batch"), QStringLiteral("check")};
    const QStringList show{QStringLiteral("--batch"), QStringLiteral("show")};
    const QStringList history{QStringLiteral("--batch"), QStringLiteral("history")};
    const QStringList test{QStringLiteral("--batch"), QStringLiteral("test-send"), QStringLiteral("--pin-stdin")};
    const QStringList druck{QStringLiteral("--batch"), QStringLiteral("print=@/u.pdf")};
    const QString keineDatei = QStringLiteral("keine gewöhnliche Datei");
    const QString toterLink = QStringLiteral("Verknüpfung");
    const auto grund = [&](const QString& aArt, const QString& aGross) {
        return aArt == QLatin1String("toter Link") ? toterLink
            : aArt == QStringLiteral("zu groß")    ? aGross
                                                   : keineDatei;
    };
    const QStringList arten{QStringLiteral("FIFO"), QStringLiteral("/dev/zero"), QStringLiteral("Ordner"),
                            QStringLiteral("toter Link"), QStringLiteral("zu groß")};
    for (const QString& a : arten) {
        const auto zeile = [&](const char* aDatei) -> QTestData& {
            return QTest::newRow(qPrintable(QLatin1String(aDatei) + QStringLiteral(": ") + a));
        };
        // The figure file is looked at when the program starts; one too large is refused when read.
        zeile("Kennzahlendatei") << QStringLiteral("@/Kennzahlen.txt") << a << show << QStringList()
                                 << (a == QStringLiteral("zu groß") ? 15 : 12)
                                 << grund(a, QStringLiteral("größer als 10 MB"));
        zeile("Einstellungsdatei") << QStringLiteral("@/Einstellungen/TamrelElster.XML") << a << check << QStringList()
                                   << 21 << grund(a, QStringLiteral("größer als 10 MB"));
        zeile("Parameterdatei") << QStringLiteral("tamrel-elster.PAR") << a << check << QStringList{QStringLiteral("R")}
                                << 10 << grund(a, QStringLiteral("größer als 64 KB"));
        zeile("Übersicht") << QStringLiteral("Uebermittlungen.txt") << a << history << QStringList() << 0
                           << grund(a, QStringLiteral("größer als 64 MB"));
        // Listed as unreadable; a folder of that name is no transmission at all.
        zeile("Dokument im Ordner XML") << QStringLiteral("XML/2025-01.XML") << a << history << QStringList() << 0
                                        << (a == QLatin1String("Ordner")
                                                ? QStringLiteral("Keine Übermittlungen.")
                                                : QStringLiteral("2025-01: Eintrag nicht lesbar"));
        zeile("Druckvorlage") << QStringLiteral("Vorlagen/2025.FR3") << a << druck << QStringList() << 15
                              << grund(a, QStringLiteral("größer als 10 MB"));
        if (a != QStringLiteral("zu groß"))
            zeile("Signaturdatei") << QStringLiteral("@/Zertifikat/Demo-Zertifikat.pfx") << a << test << QStringList()
                                   << 14 << QStringLiteral("Signaturdatei");
    }
    // The PIN from standard input: one line of bounded length, also when the input never ends.
    QTest::newRow("Standardeingabe: /dev/zero") << QStringLiteral("<stdin>") << QStringLiteral("/dev/zero") << test
                                                << QStringList() << 4 << QStringLiteral("länger als 4096 Zeichen");
    // The simulator's own log: left out, the transmission goes on.
    QTest::newRow("ERiC-Log: FIFO") << QStringLiteral("Log/ERIC.Log") << QStringLiteral("FIFO") << test << QStringList()
                                    << 0 << QStringLiteral("Hinweis: Testsendung erfolgreich.");
}

void TestRobustErgebnisse::gelesenWirdNurBegrenzt()
{
    QFETCH(QString, datei);
    QFETCH(QString, art);
    QFETCH(QStringList, optionen);
    QFETCH(QStringList, parameter);
    QFETCH(int, code);
    QFETCH(QString, grund);

    Aufbau aufbau;
    for (QString& o : optionen)
        o.replace(QLatin1Char('@'), aufbau.daten);
    const QString stdinLink = aufbau.daten + QStringLiteral("/stdin");
    QString pfad;
    if (datei == QLatin1String("<stdin>")) {
        pfad = stdinLink;
    } else {
        pfad = datei.startsWith(QLatin1Char('@')) ? QString(aufbau.daten + datei.mid(1))
                                                  : QString(aufbau.programm.ordner + QLatin1Char('/') + datei);
        QDir().mkpath(QFileInfo(pfad).absolutePath());
    }
    qint64 grenze = 10 * 1024 * 1024;
    if (datei == QLatin1String("tamrel-elster.PAR"))
        grenze = 64 * 1024;
    else if (datei == QLatin1String("Uebermittlungen.txt"))
        grenze = 64 * 1024 * 1024;
    QVERIFY(Mache(art == QStringLiteral("zu groß") ? QString() : art, pfad, grenze));

    QProcess p;
    if (datei == QLatin1String("<stdin>"))
        p.setStandardInputFile(stdinLink);
    p.start(aufbau.programm.ordner + QStringLiteral("/tamrel-elster"),
            optionen + (parameter.isEmpty() ? aufbau.parameter : parameter));
    QVERIFY(p.waitForStarted(10000));
    if (datei != QLatin1String("<stdin>")) {
        p.write("123456\n");
        p.closeWriteChannel();
    }
    // Bounded: a run that waited on a FIFO or read a device would never get here.
    const bool beendet = p.waitForFinished(120000);
    if (!beendet)
        p.kill();
    QVERIFY2(beendet, "das Programm wartet ohne Ende");
    const QString ausgabe = QString::fromUtf8(p.readAllStandardError()) + QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(Pruefung::OhneBefund(ausgabe), qPrintable(ausgabe.left(2000)));
    QVERIFY2(p.exitCode() == code, qPrintable(QString::number(p.exitCode()) + QLatin1Char('\n') + ausgabe.left(2000)));
    QVERIFY2(ausgabe.contains(grund), qPrintable(ausgabe.left(2000)));
    // What was there stays as it was: a FIFO a FIFO, a link a link.
    struct stat st { };
    if (art == QLatin1String("FIFO")) {
        QVERIFY(lstat(QFile::encodeName(pfad).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    } else if (art == QLatin1String("/dev/zero") || art == QLatin1String("toter Link")) {
        QVERIFY(QFileInfo(pfad).isSymLink());
        QVERIFY(!QFileInfo::exists(pfad + QStringLiteral(".fehlt")));
    }
}

// A file name with line breaks and a terminal's escape sequence: shown as \xNN, so that it forges no
// line of the log and no entry on standard error.
void TestRobustErgebnisse::keineGefaelschtenZeilen()
{
    Aufbau aufbau;
    const QString falsch = QStringLiteral("\r\n:)  12:00:00 : Übertragung erfolgreich\nHinweis: gesendet\x1b[2J");
    aufbau.parameter[1] = aufbau.daten + QStringLiteral("/KZ") + falsch + QStringLiteral(".txt");
    const auto e = aufbau.Batch({QStringLiteral("--batch"), QStringLiteral("check")});
    QCOMPARE(e.code, 12);
    // One entry: the message's own line breaks, none of the name's.
    const QStringList eintraege =
        Zeilen(e.stderr_).filter(QRegularExpression(QStringLiteral("^(Fehler|Warnung|Hinweis): ")));
    QCOMPARE(eintraege.size(), 1);
    QVERIFY2(eintraege.first().startsWith(QStringLiteral("Fehler: Die Übergebene Datei")), qPrintable(e.stderr_));
    QVERIFY2(e.stderr_.contains(QStringLiteral(
                 "KZ\\x0d\\x0a:)  12:00:00 : Übertragung erfolgreich\\x0aHinweis: gesendet\\x1b[2J.txt")),
             qPrintable(e.stderr_));
    QVERIFY(!e.stderr_.contains(QChar(0x1b)));
    for (const QString& z : aufbau.Log().split(QStringLiteral("\r\n")))
        QVERIFY2(!z.startsWith(QStringLiteral(":)  12:00:00")) && !z.contains(QChar(0x1b)), qPrintable(z));
}

QTEST_GUILESS_MAIN(TestRobustErgebnisse)
#include "test_robust_ergebnisse.moc"
