#include "e2e.h"

#include <QtTest>

// The return on screen, the check without sending, the history and the guard against filing twice,
// run by the installed program in batch mode against the strict simulator on the demo settings.
class TestE2EAnmeldung : public QObject {
    Q_OBJECT

    struct Demo : DemoProgramm {
        InstalliertesProgramm::Ergebnis Sende(const QStringList& aMehr = {}) const
        {
            return Batch(QStringList{QStringLiteral("--batch"), QStringLiteral("send"), QStringLiteral("--yes"),
                                     QStringLiteral("--pin-stdin")}
                             + aMehr,
                         "123456\n");
        }
    };

    static QStringList Zeilen(const QString& aText) { return aText.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

private slots:
    void showZeigtDieDemoanmeldung()
    {
        Demo demo;
        const auto e = demo.Batch({QStringLiteral("--batch"), QStringLiteral("show")});
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        const QString text = QString::fromUtf8(e.stdout_);
        QVERIFY2(text.contains(QStringLiteral("Umsatzsteuervoranmeldung")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("01/2025")));
        // Figures as the form shows them; the tax ELSTER computes itself (K81B, K86B) is not sent.
        QVERIFY(text.contains(
            QRegularExpression(QStringLiteral("Kz81  steuerpflichtige Umsätze zum Steuersatz von 19 % +12.500\n"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Kz86  .* +1.800\n"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Kz66  .* +960,40\n"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Kz83  .* +1.540,60\n"))));
        // Then when and what to pay, to the demo office's account from the simulator's office data.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Vorauszahlung\n\nFällig am: +Montag, 10.02.2025\n"))),
                 qPrintable(text));
        QVERIFY(
            text.contains(QRegularExpression(QStringLiteral("\nZahlung: +1.540,60 EUR an das Finanzamt zu zahlen\n"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("\nIBAN: +DE34 8030 0000 0091 8100 00\n"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("\nVerwendungszweck: +StNr \\S+ USt 01/2025\n"))));
        QVERIFY(text.trimmed().endsWith(QStringLiteral("gilt am Tag der Gutschrift als gezahlt)")));
        // Nothing was built for sending: no document, no protocol.
        QVERIFY(!demo.Da(QStringLiteral("XML")));
        QVERIFY(!demo.Da(QStringLiteral("PDF")));
    }

    // Every year's return on screen: the December 2023 correction in the form of 2023, a 2025 return with
    // the date of the switch to regular taxation at its place before Kz81.
    void showJedesJahres()
    {
        DemoProgramm vorjahr(QStringLiteral("122023"));
        auto e = vorjahr.Batch(
            {QStringLiteral("--batch"), QStringLiteral("show"), QStringLiteral("--flags"), QStringLiteral("10")});
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        QString text = QString::fromUtf8(e.stdout_);
        QVERIFY2(text.contains(QStringLiteral("12/2023")), qPrintable(text));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Kz10  berichtigte Anmeldung +X\n"))));

        DemoProgramm wechsel(QStringLiteral("072025"));
        e = wechsel.Batch({QStringLiteral("--batch"), QStringLiteral("show"), QStringLiteral("--switch-date"),
                           QStringLiteral("01.07.2025")});
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        text = QString::fromUtf8(e.stdout_);
        const QRegularExpressionMatch kz70 =
            QRegularExpression(
                QStringLiteral(
                    "Kz70  Datum des Wechsels von der Kleinunternehmer-Regelung zur Regelbesteuerung +01.07.2025\n"))
                .match(text);
        QVERIFY2(kz70.hasMatch(), qPrintable(text));
        // In the order of the form's lines: after the sales, before Kz83, which comes last.
        QVERIFY(kz70.capturedStart() > text.indexOf(QStringLiteral("Kz81")));
        QVERIFY(kz70.capturedStart() < text.indexOf(QStringLiteral("Kz83")));
    }

    // A DFV for the next year is shown for the year it will be filed for.
    void showFuerDasJahrDerAnmeldung_data()
    {
        QTest::addColumn<QStringList>("optionen");
        QTest::addColumn<QString>("jahr");
        QTest::newRow("dieses Jahr") << QStringList() << QStringLiteral("2025");
        QTest::newRow("nächstes Jahr") << QStringList{QStringLiteral("--next-year")} << QStringLiteral("2026");
    }
    void showFuerDasJahrDerAnmeldung()
    {
        QFETCH(QStringList, optionen);
        QFETCH(QString, jahr);
        Demo demo;
        const auto e = demo.Batch(QStringList{QStringLiteral("--batch"), QStringLiteral("show"),
                                              QStringLiteral("--filing"), QStringLiteral("dfv")}
                                  + optionen);
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        const QStringList zeilen = Zeilen(QString::fromUtf8(e.stdout_));
        QVERIFY2(zeilen.contains(QStringLiteral("Jahr:         ") + jahr), e.stdout_.constData());
        // Batch mode knows the year from the start: nothing is asked when sending.
        QVERIFY(!QString::fromUtf8(e.stdout_).contains(QStringLiteral("abgefragt")));
    }

    void validate_data()
    {
        QTest::addColumn<QStringList>("optionen");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("zeile"); // a line expected on standard error
        QTest::newRow("ohne Befund") << QStringList() << 0
                                     << QStringLiteral("Hinweis: Die Prüfung hat keine Fehler ergeben.");
        QTest::newRow("Fehler bei Kz29 und positiver Kz83")
            << QStringList{QStringLiteral("--flags"), QStringLiteral("29")} << 7
            << QStringLiteral("Fehler: [29] Verrechnen des Erstattungsbeitrages erwünscht: ");
        QTest::newRow("Hinweis zu Kz23") << QStringList{QStringLiteral("--flags"), QStringLiteral("23"),
                                                        QStringLiteral("--reason"),
                                                        QStringLiteral("Buchhaltung ausgelagert")}
                                         << 0 << QStringLiteral("Hinweis: [23] Ergänzende Angaben zur Steuermeldung: ");
    }
    void validate()
    {
        QFETCH(QStringList, optionen);
        QFETCH(int, code);
        QFETCH(QString, zeile);
        Demo demo;
        const auto e = demo.Batch(QStringList{QStringLiteral("--batch"), QStringLiteral("validate")} + optionen);
        QVERIFY2(e.code == code, qPrintable(e.stderr_));
        bool gefunden = false;
        for (const QString& z : Zeilen(e.stderr_))
            gefunden |= z.startsWith(zeile);
        QVERIFY2(gefunden, qPrintable(e.stderr_));
        // A check leaves no document, no protocol and no answer; only the log.
        QVERIFY(!demo.Da(QStringLiteral("XML")));
        QVERIFY(!demo.Da(QStringLiteral("PDF")));
        QVERIFY(!demo.Da(QStringLiteral("Uebermittlungen.txt")));
    }

    void hinweiseVorDerTestsendungUndWeiter()
    {
        Demo demo;
        const auto e = demo.Batch({QStringLiteral("--batch"), QStringLiteral("test-send"),
                                   QStringLiteral("--pin-stdin"), QStringLiteral("--flags"), QStringLiteral("23"),
                                   QStringLiteral("--reason"), QStringLiteral("Buchhaltung ausgelagert")},
                                  "123456\n");
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        QVERIFY2(e.stderr_.contains(QStringLiteral("Hinweis: [23] Ergänzende Angaben zur Steuermeldung: ")),
                 qPrintable(e.stderr_));
        QVERIFY(demo.Da(QStringLiteral("PDF/2025-01.PDF")));
    }

    void zweiteEchteAnmeldungBrauchtAgainOderKz10()
    {
        Demo demo;
        auto e = demo.Sende();
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        // A test transmission never counts as filed.
        e = demo.Batch({QStringLiteral("--batch"), QStringLiteral("test-send"), QStringLiteral("--pin-stdin")},
                       "123456\n");
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));

        e = demo.Sende();
        QCOMPARE(e.code, 16);
        QVERIFY2(e.stderr_.startsWith(QStringLiteral("Fehler: Diese Anmeldung wurde bereits am ")),
                 qPrintable(e.stderr_));
        QVERIFY(e.stderr_.contains(QStringLiteral("--again")));
        QVERIFY(!demo.Da(QStringLiteral("XML/2025-01-00002.XML")));

        e = demo.Sende({QStringLiteral("--flags"), QStringLiteral("10")});
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        QVERIFY(demo.programm.Lies(QStringLiteral("XML/2025-01-00002.XML")).contains("<Kz10>1</Kz10>"));
        e = demo.Sende({QStringLiteral("--again")});
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));

        // The history lists all four, newest first, with their tickets; the index is plain text.
        e = demo.Batch({QStringLiteral("--batch"), QStringLiteral("history")});
        QCOMPARE(e.code, 0);
        const QStringList zeilen = Zeilen(QString::fromUtf8(e.stdout_));
        QCOMPARE(zeilen.size(), 4);
        for (const QString& z : zeilen)
            QVERIFY2(z.contains(QStringLiteral("UStVA  01/2025")) && z.contains(QStringLiteral("angenommen ("))
                         && z.contains(QStringLiteral("  fällig 10.02.2025  ")),
                     qPrintable(z));
        QCOMPARE(zeilen.filter(QStringLiteral(" Test ")).size(), 1);
        QCOMPARE(zeilen.filter(QStringLiteral(" Echt ")).size(), 3);
        QVERIFY(demo.programm.Lies(QStringLiteral("Uebermittlungen.txt")).count("\r\n") == 5);
    }

    // The DFV has no Kz10: the second filing is refused with only --again to offer.
    void zweiteDfvNurMitAgain()
    {
        Demo demo;
        const QStringList dfv{QStringLiteral("--filing"), QStringLiteral("dfv")};
        auto e = demo.Sende(dfv);
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        e = demo.Sende(dfv);
        QCOMPARE(e.code, 16);
        QVERIFY2(e.stderr_.contains(QStringLiteral("--again")), qPrintable(e.stderr_));
        QVERIFY2(!e.stderr_.contains(QStringLiteral("--flags")), qPrintable(e.stderr_));
        e = demo.Sende(dfv + QStringList{QStringLiteral("--again")});
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
    }
};

QTEST_GUILESS_MAIN(TestE2EAnmeldung)
#include "test_e2e_anmeldung.moc"
