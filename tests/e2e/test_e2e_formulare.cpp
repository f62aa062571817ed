/*
 * Runs test transmissions of each filing kind through the copied program and checks the XML
 * document it leaves in its XML folder. Demo wraps DemoProgramm so that each run is "--batch
 * test-send" with the PIN on standard input. Datei writes a custom figure file that the Demo
 * constructor copies, and a settings hook edits the settings text before the run. Passing cases
 * check element presence, values and order in the document. Refused cases check the exit code, a
 * piece of standard error, and that no document or answer was written.
 */
#include "e2e.h"

#include <QtTest>

// Test transmissions of every filing through the installed program against the strict simulator:
// a return with every figure of its year's form (2021 to 2025, Kz70 from 2025), a December 2023
// correction, the extension with Kz23, the special prepayment with all its flags, and the inputs the
// document must mend or the readiness check must stop.
class TestE2EFormulare : public QObject {
    Q_OBJECT

    struct Demo : DemoProgramm {
        using DemoProgramm::DemoProgramm;
        InstalliertesProgramm::Ergebnis Testsendung(const QStringList& aOptionen) const
        {
            return Batch(
                QStringList{QStringLiteral("--batch"), QStringLiteral("test-send"), QStringLiteral("--pin-stdin")}
                    + aOptionen,
                "123456\n");
        }
        // The document of a period is named like "2025-01.XML", and the simulator's answer carries
        // an "R_" prefix.
        QByteArray Dokument(const QString& aName) const { return programm.Lies(QStringLiteral("XML/") + aName); }
    };

    static QString Alle() { return QStringLiteral(ELSTER_TESTDIR "/../elsterxml/fixtures/formulare/Kennzahlen.txt"); }
    // Every figure the forms of 2021 and 2022 have: no Kz87, no Kz90.
    static QString Alle2021()
    {
        return QStringLiteral(ELSTER_TESTDIR "/../elsterxml/fixtures/formulare/Kennzahlen_ohne_Kz87_Kz90.txt");
    }

    // The file only has to exist while the Demo constructor runs, because that is when it is
    // copied into the data folder.
    static QString Datei(const QTemporaryDir& aOrdner, const QByteArray& aInhalt)
    {
        const QString pfad = aOrdner.filePath(QStringLiteral("Kennzahlen.txt"));
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(aInhalt);
        return pfad;
    }

private slots:
    void ustvaMitAllenKennzahlen_data()
    {
        QTest::addColumn<QString>("jahr");
        // One row per year, 2021 to 2025.
        for (int jahr = 2021; jahr <= 2025; ++jahr)
            QTest::newRow(qPrintable(QString::number(jahr))) << QString::number(jahr);
    }
    void ustvaMitAllenKennzahlen()
    {
        QFETCH(QString, jahr);
        const int j = jahr.toInt();
        // The period is December of the row's year, such as "122023". From 2023 the full fixture
        // is used, and earlier years get the one without Kz87 and Kz90.
        Demo demo(QStringLiteral("12") + jahr, j >= 2023 ? Alle() : Alle2021());
        QStringList optionen{QStringLiteral("--flags"), QStringLiteral("10,22,23,26,29"), QStringLiteral("--reason"),
                             QStringLiteral("Belege folgen \u2013 per Post")};
        if (j >= 2025)
            optionen << QStringLiteral("--switch-date") << QStringLiteral("01.10.") + jahr;
        const auto e = demo.Testsendung(optionen);
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        const QByteArray xml = demo.Dokument(jahr + QStringLiteral("-12.XML"));
        // Both the namespace suffix and the version attribute carry the year, e.g. "/ustva/v2024"
        // version="2024".
        QVERIFY(xml.contains(QByteArray("/ustva/v" + jahr.toLatin1() + "\" version=\"" + jahr.toLatin1() + "\">")));
        // Every figure of the year's form, in the schema's order.
        qsizetype zuletzt = -1;
        // The list is in schema order, with Kz93 before Kz90. Each figure the form has must appear
        // after the previous one found.
        for (const char* kz : {"Kz10", "Kz21", "Kz22", "Kz23", "Kz23_Begruendung",
                               "Kz26", "Kz29", "Kz35", "Kz36", "Kz37",
                               "Kz39", "Kz41", "Kz42", "Kz43", "Kz44",
                               "Kz45", "Kz46", "Kz47", "Kz48", "Kz49",
                               "Kz50", "Kz59", "Kz60", "Kz61", "Kz62",
                               "Kz63", "Kz64", "Kz65", "Kz66", "Kz67",
                               "Kz69", "Kz70", "Kz73", "Kz74", "Kz76",
                               "Kz77", "Kz80", "Kz81", "Kz83", "Kz84",
                               "Kz85", "Kz86", "Kz87", "Kz89", "Kz91",
                               "Kz93", "Kz90", "Kz94", "Kz95", "Kz96",
                               "Kz98"}) {
            const qsizetype stelle = xml.indexOf(QByteArray(QByteArray("<") + kz + ">"));
            // A figure counts as part of the year's form unless it is Kz87 or Kz90 before 2023.
            // For j = 2022, Kz87 must then be absent from the document.
            const bool imFormular = (QByteArrayView(kz) != "Kz87" && QByteArrayView(kz) != "Kz90") || j >= 2023;
            // Kz70 is also required to be absent before 2025. Absent figures do not move zuletzt.
            if (!imFormular || (QByteArrayView(kz) == "Kz70" && j < 2025)) {
                QVERIFY2(stelle < 0, kz);
                continue;
            }
            // This is a strict comparison starting from -1, so a missing figure (index -1) fails
            // here too.
            QVERIFY2(stelle > zuletzt, kz);
            zuletzt = stelle;
        }
        if (j >= 2025)
            QVERIFY(xml.contains(QByteArray("<Kz70>01.10." + jahr.toLatin1() + "</Kz70>")));
        QVERIFY(xml.contains("<Kz23_Begruendung>Belege folgen - per Post</Kz23_Begruendung>"));
        // Kz87 and Kz90 are bases whose tax is 0: the remaining payment is the same every year.
        QVERIFY(xml.contains("<Kz83>10516.00</Kz83>"));
        QVERIFY(demo.programm.Lies(QStringLiteral("XML/R_") + jahr + QStringLiteral("-12.XML")).contains("Simulation"));
    }

    // A corrected return for December 2023, filed today: the form, namespace and version of 2023.
    void berichtigungDezember2023()
    {
        QTemporaryDir ordner;
        // The file's sales amounts are negative and appear unsigned in the document. The expected
        // Kz83 of 1969.50 equals 2280.00 (K81B without its sign) minus 310.50 (K66B).
        Demo demo(QStringLiteral("122023"),
                  Datei(ordner,
                        "-12000.00,x,K81A\r\n-2280.00,x,K81B\r\n-500.00,x,K87A\r\n"
                        "310.50,x,K66B\r\n"));
        const auto e = demo.Testsendung({QStringLiteral("--flags"), QStringLiteral("10")});
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        const QByteArray xml = demo.Dokument(QStringLiteral("2023-12.XML"));
        for (const char* teil : {"xmlns=\"http://finkonsens.de/elster/elsteranmeldung/ustva/v2023\" version=\"2023\"",
                                 "<Jahr>2023</Jahr>", "<Zeitraum>12</Zeitraum>", "<Kz10>1</Kz10>", "<Kz81>12000</Kz81>",
                                 "<Kz83>1969.50</Kz83>", "<Kz87>500</Kz87>", "<DatenArt>UStVA</DatenArt>"})
            QVERIFY2(xml.contains(teil), teil);
        QVERIFY(demo.programm.Lies(QStringLiteral("XML/R_2023-12.XML")).contains("Simulation"));
        // The history names the year.
        const auto h = demo.Batch({QStringLiteral("--batch"), QStringLiteral("history")});
        QCOMPARE(h.code, 0);
        // The history line of the test transmission must show the period 12/2023.
        QVERIFY2(h.stdout_.contains("12/2023"), h.stdout_.constData());
    }

    void dfvMitKz23()
    {
        Demo demo(QStringLiteral("012025"));
        const auto e =
            demo.Testsendung({QStringLiteral("--filing"), QStringLiteral("dfv"), QStringLiteral("--flags"),
                              QStringLiteral("23"), QStringLiteral("--reason"), QStringLiteral("Saisonbetrieb")});
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        const QByteArray xml = demo.Dokument(QStringLiteral("2025-01.XML"));
        // Requires Kz09 before Kz23 and both before the reason. Because kz09 must be at least 0,
        // any missing later element (-1) fails the comparisons.
        const qsizetype kz09 = xml.indexOf("<Kz09>58213</Kz09>");
        const qsizetype kz23 = xml.indexOf("<Kz23>1</Kz23>");
        const qsizetype grund = xml.indexOf("<Kz23_Begruendung>Saisonbetrieb</Kz23_Begruendung>");
        QVERIFY(kz09 >= 0 && kz09 < kz23 && kz23 < grund);
        QVERIFY(xml.indexOf("</Dauerfristverlaengerung>") > grund);
    }

    void svzMitAllenMerkern()
    {
        // The WIdNr element is inserted right after the Fax element of the settings. If that text
        // is not found, nothing changes and the WIdNr check fails.
        Demo demo(QStringLiteral("012025"), {}, [](QByteArray& aText) {
            aText.replace("erika.sommer@example.de</Fax>", "erika.sommer@example.de</Fax><WIdNr>DE123456789</WIdNr>");
        });
        const auto e =
            demo.Testsendung({QStringLiteral("--filing"), QStringLiteral("svz"), QStringLiteral("--flags"),
                              QStringLiteral("10,23,26,29"), QStringLiteral("--reason"), QStringLiteral("berichtigt")});
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        const QByteArray xml = demo.Dokument(QStringLiteral("2025-01.XML"));
        // Kz38 is expected as 0 although no option names it.
        for (const char* teil :
             {"<WIdNr>DE123456789</WIdNr>", "<Kz10>1</Kz10>", "<Kz23>1</Kz23>",
              "<Kz23_Begruendung>berichtigt</Kz23_Begruendung>", "<Kz26>1</Kz26>", "<Kz29>1</Kz29>", "<Kz38>0</Kz38>"})
            QVERIFY2(xml.contains(teil), teil);
    }

    // What a user types that the schema would refuse is mended on the way into the document.
    void gemildert()
    {
        Demo demo(QStringLiteral("012025"), {}, [](QByteArray& aText) {
            // A house number with a letter must be split: 12 into Hausnummer, b into HNrZusatz
            // (the emptied element here).
            aText.replace("<HNr>12</HNr>", "<HNr>12b</HNr>");
            aText.replace("<HNrZusatz>a</HNrZusatz>", "<HNrZusatz/>");
            // The new name starts with a space and holds non-ASCII bytes. The expected Bezeichnung
            // has no leading space, plain quotes written as &quot; and a hyphen.
            aText.replace("<Firma>Musterbäckerei Sommer</Firma>",
                          "<Firma> \xE2\x80\x9E"
                          "Backstube\xE2\x80\x9C Sommer \xE2\x80\x93 Inh. E. Sommer</Firma>");
        });
        const auto e = demo.Testsendung({});
        QVERIFY2(e.code == 0, qPrintable(e.stderr_));
        const QByteArray xml = demo.Dokument(QStringLiteral("2025-01.XML"));
        QVERIFY(xml.contains("<Hausnummer>12</Hausnummer>"));
        QVERIFY(xml.contains("<HNrZusatz>b</HNrZusatz>"));
        QVERIFY(xml.contains("<Bezeichnung>&quot;Backstube&quot; Sommer - Inh. E. Sommer</Bezeichnung>"));
    }

    // What cannot be mended stops before anything is sent, with the field or the figure named.
    void gestoppt_data()
    {
        QTest::addColumn<QStringList>("optionen");
        // An empty value selects the demo's figure file, because gestoppt then passes no path.
        QTest::addColumn<QByteArray>("kennzahlen"); // empty: the demo's
        QTest::addColumn<QByteArray>("ersetzeAlt");
        QTest::addColumn<QByteArray>("ersetzeNeu");
        // The expected exit code differs by cause: 64, 14 or 15 in these rows.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("stderrTeil");
        QTest::newRow("DFV mit Kennzahl 10")
            << QStringList{QStringLiteral("--filing"), QStringLiteral("dfv"), QStringLiteral("--flags"),
                           QStringLiteral("10")}
            << QByteArray() << QByteArray() << QByteArray() << 64
            << QStringLiteral("Die Kennzahl 10 gibt es bei der Anmeldungsart \"dfv\" nicht");
        QTest::newRow("Kz23 ohne Begründung")
            << QStringList{QStringLiteral("--flags"), QStringLiteral("23")} << QByteArray() << QByteArray()
            << QByteArray() << 14 << QStringLiteral("Begründung zu Kennzahl 23");
        // The match also spans the following Telefon line, so only the Ort element followed by it
        // is changed.
        QTest::newRow("fremdes Zeichen im Ort")
            << QStringList() << QByteArray() << QByteArray("<Ort>München</Ort>\n        <Telefon>089 1234567")
            << QByteArray("<Ort>\xC5\x81\xC3\xB3\x64\xC5\xBA</Ort>\n        <Telefon>089 1234567") << 14
            << QStringLiteral(
                   "Hinweis: Das Feld \"Ort\" enthält das Zeichen \"Ł\" (U+0141), das ELSTER nicht annimmt.");
        QTest::newRow("Hausnummer ohne Ziffer") << QStringList() << QByteArray() << QByteArray("<HNr>12</HNr>")
                                                << QByteArray("<HNr>b</HNr>") << 14 << QStringLiteral("Hausnummer");
        // The only row with its own figure file: a negative K37B next to a K66B.
        QTest::newRow("negative Kz37") << QStringList() << QByteArray("-5.00,x,K37B\r\n10.00,x,K66B") << QByteArray()
                                       << QByteArray() << 15
                                       << QStringLiteral("Die Kennzahl 37 darf nicht negativ sein");
    }
    // What the year's form does not have stops before anything is sent, naming figure or field and year.
    void gestopptImJahr_data()
    {
        QTest::addColumn<QString>("zeitraum");
        QTest::addColumn<QStringList>("optionen");
        QTest::addColumn<QByteArray>("kennzahlen");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("stderrTeil");
        const QStringList keine;
        // The sales lines shared by all rows, with Kz87 added in the first row.
        const QByteArray umsatz = "-1000.00,x,K81A\r\n-190.00,x,K81B\r\n";
        // A 2022 period given a K87A line stops with code 15 and names the figure as written in
        // the file.
        QTest::newRow("Kz87 im Jahr 2022")
            << QStringLiteral("122022") << keine << QByteArray(umsatz + "-100.00,x,K87A\r\n") << 15
            << QStringLiteral("Fehler: Die Kennzahl K87A der Kennzahlendatei gibt es in der Umsatzsteuer-Voranmeldung "
                              "2022 nicht.");
        // A switch date outside the period's year, a date that does not exist and a switch date
        // before 2025 each stop with code 14.
        QTest::newRow("Kz70 aus dem Vorjahr")
            << QStringLiteral("032025") << QStringList{QStringLiteral("--switch-date"), QStringLiteral("31.12.2024")}
            << umsatz << 14
            << QStringLiteral("Hinweis: Das Jahr des Wechsels zur Regelbesteuerung im Feld \"Wechsel zur "
                              "Regelbesteuerung am\" muss das Jahr des "
                              "Voranmeldungszeitraums sein (2025).");
        QTest::newRow("Kz70 kein Datum")
            << QStringLiteral("032025") << QStringList{QStringLiteral("--switch-date"), QStringLiteral("30.02.2025")}
            << umsatz << 14
            << QStringLiteral(
                   "Hinweis: \"30.02.2025\" im Feld \"Wechsel zur Regelbesteuerung am\" ist kein gültiges Datum.");
        QTest::newRow("Kz70 vor 2025") << QStringLiteral("032024")
                                       << QStringList{QStringLiteral("--switch-date"), QStringLiteral("01.03.2024")}
                                       << umsatz << 14
                                       << QStringLiteral("Hinweis: Den Wechsel zur Regelbesteuerung (Feld \"Wechsel "
                                                         "zur Regelbesteuerung am\", Kennzahl 70) gibt es in der "
                                                         "Umsatzsteuer-Voranmeldung 2024 nicht, erst ab 2025.");
    }
    void gestopptImJahr()
    {
        QFETCH(QString, zeitraum);
        QFETCH(QStringList, optionen);
        QFETCH(QByteArray, kennzahlen);
        QFETCH(int, code);
        QFETCH(QString, stderrTeil);
        QTemporaryDir ordner;
        // Every row brings its own figures, so the file is always written here.
        Demo demo(zeitraum, Datei(ordner, kennzahlen));
        const auto e = demo.Testsendung(optionen);
        QCOMPARE(e.code, code);
        QVERIFY2(e.stderr_.contains(stderrTeil), qPrintable(e.stderr_));
        // entryList on a missing folder is empty too, so the check passes whether the XML folder
        // was never created or holds no file.
        QVERIFY(QDir(demo.programm.ordner + QStringLiteral("/XML")).entryList(QDir::Files).isEmpty());
    }

    void gestoppt()
    {
        QFETCH(QStringList, optionen);
        QFETCH(QByteArray, kennzahlen);
        QFETCH(QByteArray, ersetzeAlt);
        QFETCH(QByteArray, ersetzeNeu);
        QFETCH(int, code);
        QFETCH(QString, stderrTeil);
        QTemporaryDir ordner;
        Demo demo(QStringLiteral("012025"), kennzahlen.isEmpty() ? QString() : Datei(ordner, kennzahlen),
                  [&](QByteArray& aText) {
                      if (!ersetzeAlt.isEmpty()) {
                          QVERIFY(aText.contains(ersetzeAlt));
                          aText.replace(ersetzeAlt, ersetzeNeu);
                      }
                  });
        const auto e = demo.Testsendung(optionen);
        QCOMPARE(e.code, code);
        QVERIFY2(e.stderr_.contains(stderrTeil), qPrintable(e.stderr_));
        // The answer file must be missing or empty, which Lies reports as size 0.
        QVERIFY(!demo.programm.Lies(QStringLiteral("XML/R_2025-01.XML")).size());
    }
};

QTEST_GUILESS_MAIN(TestE2EFormulare)
#include "test_e2e_formulare.moc"
