// The command line: options before the call parameters, their values, and the usage errors that end
// the program with exit code 64 before anything else runs.

#include "app/Kommandozeile.h"

#include <QTest>

class TestKommandozeile : public QObject {
    Q_OBJECT

    static QStringList A(const char* aText)
    {
        return QString::fromUtf8(aText).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }

private slots:
    void gelesen_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<int>("aktion");
        QTest::addColumn<QString>("druckdatei");
        // J: --yes, N: --next-year, A: --official-form, P: --pin-stdin, X: --proxy-password-stdin,
        // Q: --quit-when-ready, W: --again
        QTest::addColumn<QString>("schalter");
        QTest::addColumn<QString>("anmeldung");
        QTest::addColumn<QList<int>>("kennzeichen");
        QTest::addColumn<QStringList>("parameter");

        using K = Kommandozeile::Aktion;
        const QStringList host = A("2024 /tmp/KZ.txt 0 012024 /tmp");
        QTest::newRow("nur Aufrufparameter: das Fenster")
            << host << int(K::Fenster) << QString() << QString() << QStringLiteral("ustva") << QList<int>() << host;
        QTest::newRow("Neustart mit R") << A("R") << int(K::Fenster) << QString() << QString()
                                        << QStringLiteral("ustva") << QList<int>() << A("R");
        QTest::newRow("check") << A("--batch check 2024 /tmp/KZ.txt 0 012024 /tmp") << int(K::Check) << QString()
                               << QString() << QStringLiteral("ustva") << QList<int>() << host;
        QTest::newRow("test-send mit PIN")
            << A("--batch test-send --pin-stdin 2024 /tmp/KZ.txt 0 012024 /tmp") << int(K::Testsendung) << QString()
            << QStringLiteral("P") << QStringLiteral("ustva") << QList<int>() << host;
        QTest::newRow("test-send mit PIN und Proxy-Passwort")
            << A("--batch test-send --proxy-password-stdin --pin-stdin 2024 /tmp/KZ.txt 0 012024 /tmp")
            << int(K::Testsendung) << QString() << QStringLiteral("PX") << QStringLiteral("ustva") << QList<int>()
            << host;
        QTest::newRow("send mit --yes, DFV, nächstes Jahr")
            << A("--batch send --yes --filing dfv --next-year 2024 /tmp/KZ.txt 0 012024 /tmp") << int(K::Senden)
            << QString() << QStringLiteral("JN") << QStringLiteral("dfv") << QList<int>() << host;
        QTest::newRow("print für die amtliche Vorlage")
            << A("--batch print=/tmp/a.pdf --official-form 2024 /tmp/KZ.txt 0 012024 /tmp") << int(K::Drucken)
            << QStringLiteral("/tmp/a.pdf") << QStringLiteral("A") << QStringLiteral("ustva") << QList<int>() << host;
        QTest::newRow("SVZ mit Kennzeichen, Leerzeichen und leeren Teilen")
            << QStringList{QStringLiteral("--batch"), QStringLiteral("check"),   QStringLiteral("--filing"),
                           QStringLiteral("svz"),     QStringLiteral("--flags"), QStringLiteral("10, 26,,29")}
                + host
            << int(K::Check) << QString() << QString() << QStringLiteral("svz") << QList<int>{10, 26, 29} << host;
        QTest::newRow("-- beendet die Optionen")
            << A("--batch check -- --yes 2024") << int(K::Check) << QString() << QString() << QStringLiteral("ustva")
            << QList<int>() << A("--yes 2024");
        QTest::newRow("Optionen nur vor den Aufrufparametern")
            << A("2024 --yes") << int(K::Fenster) << QString() << QString() << QStringLiteral("ustva") << QList<int>()
            << A("2024 --yes");
        QTest::newRow("show") << A("--batch show 2024 /tmp/KZ.txt 0 012024 /tmp") << int(K::Anzeigen) << QString()
                              << QString() << QStringLiteral("ustva") << QList<int>() << host;
        QTest::newRow("validate als SVZ")
            << A("--batch validate --filing svz 2024 /tmp/KZ.txt 0 012024 /tmp") << int(K::Pruefen) << QString()
            << QString() << QStringLiteral("svz") << QList<int>() << host;
        QTest::newRow("history") << A("--batch history 2024 /tmp/KZ.txt 0 012024 /tmp") << int(K::Historie) << QString()
                                 << QString() << QStringLiteral("ustva") << QList<int>() << host;
        QTest::newRow("send noch einmal")
            << A("--batch send --yes --again 2024 /tmp/KZ.txt 0 012024 /tmp") << int(K::Senden) << QString()
            << QStringLiteral("JW") << QStringLiteral("ustva") << QList<int>() << host;
        QTest::newRow("--quit-when-ready ohne --batch")
            << A("--quit-when-ready 2024") << int(K::Fenster) << QString() << QStringLiteral("Q")
            << QStringLiteral("ustva") << QList<int>() << A("2024");
    }
    void gelesen()
    {
        QFETCH(QStringList, argumente);
        QFETCH(int, aktion);
        QFETCH(QString, druckdatei);
        QFETCH(QString, schalter);
        QFETCH(QString, anmeldung);
        QFETCH(QList<int>, kennzeichen);
        QFETCH(QStringList, parameter);

        QString fehler;
        const auto k = Kommandozeile::Lese(argumente, fehler);
        QVERIFY2(k, qPrintable(fehler));
        QCOMPARE(int(k->aktion), aktion);
        QCOMPARE(k->Batch(), aktion != int(Kommandozeile::Aktion::Fenster));
        QCOMPARE(k->Druckdatei, druckdatei);
        QCOMPARE(k->Antworten.Ja, schalter.contains(QLatin1Char('J')));
        QCOMPARE(k->Antworten.NaechstesJahr, schalter.contains(QLatin1Char('N')));
        QCOMPARE(k->Antworten.AmtlicheVorlage, schalter.contains(QLatin1Char('A')));
        QCOMPARE(k->Antworten.PinVonStdin, schalter.contains(QLatin1Char('P')));
        QCOMPARE(k->Antworten.ProxyPasswortVonStdin, schalter.contains(QLatin1Char('X')));
        QCOMPARE(k->BeendenWennBereit, schalter.contains(QLatin1Char('Q')));
        QCOMPARE(k->Antworten.Nochmal, schalter.contains(QLatin1Char('W')));
        QCOMPARE(k->Anmeldung, anmeldung);
        QCOMPARE(k->Kennzeichen, kennzeichen);
        QVERIFY(!k->Begruendung);
        QVERIFY(!k->Wechseldatum);
        QCOMPARE(k->Parameter, parameter);
    }

    // The file for Mein ELSTER is named like the printout's PDF; the UStVA flags go with it.
    void exportDatei()
    {
        QString fehler;
        const auto k =
            Kommandozeile::Lese(A("--batch export=/tmp/März.xml --flags 10 2024 /tmp/KZ.txt 0 012024 /tmp"), fehler);
        QVERIFY2(k, qPrintable(fehler));
        QCOMPARE(int(k->aktion), int(Kommandozeile::Aktion::MeinElster));
        QVERIFY(k->Batch());
        QCOMPARE(k->Exportdatei, QStringLiteral("/tmp/März.xml"));
        QVERIFY(k->Druckdatei.isEmpty());
        QCOMPARE(k->Kennzeichen, QList<int>{10});
        QVERIFY(Kommandozeile::Aufruf().contains(QStringLiteral("export=DATEI.xml")));
    }

    // The date is taken as written; the readiness check judges it against the period.
    void wechseldatum()
    {
        QString fehler;
        const auto k =
            Kommandozeile::Lese(A("--batch test-send --switch-date 31.02.2025 --filing ustva 012025"), fehler);
        QVERIFY2(k, qPrintable(fehler));
        QCOMPARE(k->Wechseldatum, std::optional<QString>(QStringLiteral("31.02.2025")));
        QCOMPARE(k->Parameter, QStringList{QStringLiteral("012025")});
    }

    void begruendungMitLeerzeichenUndLeer()
    {
        QString fehler;
        auto k = Kommandozeile::Lese({QStringLiteral("--batch"), QStringLiteral("send"), QStringLiteral("--yes"),
                                      QStringLiteral("--flags"), QStringLiteral("23"), QStringLiteral("--reason"),
                                      QStringLiteral("Buchhaltung  ausgelagert"), QStringLiteral("2024")},
                                     fehler);
        QVERIFY2(k, qPrintable(fehler));
        QCOMPARE(k->Kennzeichen, QList<int>{23});
        QCOMPARE(k->Begruendung, std::optional<QString>(QStringLiteral("Buchhaltung  ausgelagert")));
        QCOMPARE(k->Parameter, QStringList{QStringLiteral("2024")});

        // An empty reason is a reason given (and empties the field), not a missing value.
        k = Kommandozeile::Lese(
            {QStringLiteral("--batch"), QStringLiteral("check"), QStringLiteral("--reason"), QString()}, fehler);
        QVERIFY2(k, qPrintable(fehler));
        QCOMPARE(k->Begruendung, std::optional<QString>(QString()));
    }

    void aufruffehler_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("fehler");

        QTest::newRow("unbekannte Aktion")
            << A("--batch fliegen 2024") << QStringLiteral("Unbekannte Aktion \"fliegen\".");
        QTest::newRow("print= ohne Datei")
            << A("--batch print= 2024") << QStringLiteral("Unbekannte Aktion \"print=\".");
        QTest::newRow("export= ohne Datei")
            << A("--batch export= 2024") << QStringLiteral("Unbekannte Aktion \"export=\".");
        QTest::newRow("--batch ohne Wert") << A("--batch") << QStringLiteral("Die Option --batch erwartet einen Wert.");
        QTest::newRow("--filing ohne Wert")
            << A("--batch check --filing") << QStringLiteral("Die Option --filing erwartet einen Wert.");
        QTest::newRow("--reason ohne Wert")
            << A("--batch check --reason") << QStringLiteral("Die Option --reason erwartet einen Wert.");
        QTest::newRow("unbekannte Anmeldungsart")
            << A("--batch check --filing ust 2024") << QStringLiteral("Unbekannte Anmeldungsart \"ust\".");
        QTest::newRow("Anmeldungsart in Großbuchstaben")
            << A("--batch check --filing DFV 2024") << QStringLiteral("Unbekannte Anmeldungsart \"DFV\".");
        QTest::newRow("Kennzahl ohne Kennzeichen")
            << A("--batch check --flags 10,21 2024") << QStringLiteral("Unbekannte Kennzahl \"21\" in --flags.");
        QTest::newRow("Kennzahl keine Zahl")
            << A("--batch check --flags K10 2024") << QStringLiteral("Unbekannte Kennzahl \"K10\" in --flags.");
        // A filing refuses a flag its form does not have, wherever --filing stands.
        QTest::newRow("DFV ohne Kennzahl 10")
            << A("--batch check --filing dfv --flags 23,10 2024")
            << QStringLiteral("Die Kennzahl 10 gibt es bei der Anmeldungsart \"dfv\" nicht (--flags).");
        QTest::newRow("SVZ ohne Kennzahl 22, --filing danach")
            << A("--batch check --flags 10,22 --filing svz 2024")
            << QStringLiteral("Die Kennzahl 22 gibt es bei der Anmeldungsart \"svz\" nicht (--flags).");
        QTest::newRow("unbekannte Option")
            << A("--batch check --fast 2024") << QStringLiteral("Unbekannte Option \"--fast\".");
        const QString nurBatch = QStringLiteral("Diese Optionen gelten nur mit --batch.");
        QTest::newRow("--yes ohne --batch") << A("--yes 2024") << nurBatch;
        QTest::newRow("--next-year ohne --batch") << A("--next-year 2024") << nurBatch;
        QTest::newRow("--official-form ohne --batch") << A("--official-form 2024") << nurBatch;
        QTest::newRow("--pin-stdin ohne --batch") << A("--pin-stdin 2024") << nurBatch;
        QTest::newRow("--flags ohne --batch") << A("--flags 10 2024") << nurBatch;
        QTest::newRow("--reason ohne --batch") << A("--reason x 2024") << nurBatch;
        QTest::newRow("--again ohne --batch") << A("--again 2024") << nurBatch;
        QTest::newRow("--json ohne --batch") << A("--json 2024") << nurBatch;
        QTest::newRow("--switch-date ohne --batch") << A("--switch-date 01.07.2025 2025") << nurBatch;
        QTest::newRow("--switch-date ohne Wert")
            << A("--batch check --switch-date") << QStringLiteral("Die Option --switch-date erwartet einen Wert.");
        QTest::newRow("--switch-date bei der DFV") << A("--batch check --switch-date 01.07.2025 --filing dfv 2025")
                                                   << QStringLiteral("Kennzahl 70 (--switch-date) gibt es nur bei der "
                                                                     "Anmeldungsart \"ustva\".");
        QTest::newRow("show mit Großbuchstaben")
            << A("--batch SHOW 2024") << QStringLiteral("Unbekannte Aktion \"SHOW\".");
    }
    void aufruffehler()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QString, fehler);
        QString text;
        QVERIFY(!Kommandozeile::Lese(argumente, text));
        QCOMPARE(text, fehler);
    }

    // A host that asked for the JSON document gets it for a call that cannot be read, too; a value of
    // another option or a call parameter is no request.
    void jsonVerlangt_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<bool>("verlangt");
        QTest::newRow("gelesen") << A("--batch check --json 2024") << true;
        QTest::newRow("nach einer unbekannten Option") << A("--batch check --fast --json 2024") << true;
        QTest::newRow("vor einer fehlenden Angabe") << A("--json --batch") << true;
        QTest::newRow("Wert von --reason") << A("--batch check --reason --json 2024") << false;
        QTest::newRow("Aufrufparameter") << A("--batch check 2024 --json") << false;
        QTest::newRow("ohne") << A("--batch fliegen 2024") << false;
    }
    void jsonVerlangt()
    {
        QFETCH(QStringList, argumente);
        QFETCH(bool, verlangt);
        QCOMPARE(Kommandozeile::JsonVerlangt(argumente), verlangt);
    }

    void aufrufNenntJedeOption()
    {
        const QString aufruf = Kommandozeile::Aufruf();
        for (const char* option : {"--batch", "--yes", "--next-year", "--official-form", "--pin-stdin", "--filing",
                                   "--flags", "--reason", "--switch-date", "--quit-when-ready", "--again", "check",
                                   "test-send", "send", "print=", "show", "validate", "history"})
            QVERIFY2(aufruf.contains(QLatin1String(option)), option);
    }
};

QTEST_GUILESS_MAIN(TestKommandozeile)
#include "test_kommandozeile.moc"
