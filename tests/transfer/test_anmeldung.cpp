#include "support/SendeUmfeld.h"

#include "basis/Ansi.h"
#include "basis/ElsterFehler.h"
#include "basis/Texte.h"
#include "elsterxml/XMLDokument.h"
#include "eric/EricAdapter.h"
#include "eric/EricBefunde.h"
#include "transfer/Anmeldungsansicht.h"
#include "transfer/Historie.h"
#include "transfer/Pruefen.h"
#include "transfer/Senden.h"
#include "transfer/Texte.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include <optional>

#include <sys/stat.h>

// Knowing what is filed: the return as shown against the document a transmission sends, ERiC's
// findings placed at their fields, the history of a folder and the guard against filing twice.
class TestAnmeldung : public QObject {
    Q_OBJECT

    // One program folder with a figure file and the fake ERiC, as a transmission sees it.
    struct Lauf : SendeUmfeld {
        explicit Lauf(const QByteArray& aKennzahlen = "-1000.00,x,K81A\r\n-190.00,x,K81B\r\n")
            : SendeUmfeld(aKennzahlen)
        {
            felder.AuthActiveCB = false;
            Antwort("EricBearbeiteVorgang",
                    "<EricBearbeiteVorgang><Erfolg/><Transfers><Transfer><TransferTicket>tt-1"
                    "</TransferTicket></Transfer></Transfers></EricBearbeiteVorgang>");
        }
        SendeKontext Kontext() { return SendeKontext{felder, *log, umgebung, dialoge, *eric, kenner, {}, false}; }
        QByteArray Lies(const QString& aRelativ) const
        {
            QFile f(umgebung.Pfad(aRelativ));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
        void Schreibe(const QString& aRelativ, const QByteArray& aInhalt, const QDateTime& aZeit = {}) const
        {
            QDir().mkpath(QFileInfo(umgebung.Pfad(aRelativ)).absolutePath());
            QFile f(umgebung.Pfad(aRelativ));
            f.open(QIODevice::WriteOnly);
            f.write(aInhalt);
            f.flush();
            if (aZeit.isValid())
                f.setFileTime(aZeit, QFileDevice::FileModificationTime);
        }
        // The document the last transmission handed to ERiC's header call.
        QByteArray LetztesDokument() const
        {
            const auto aufrufe = fake.AufrufeVon("EricCreateTH");
            return aufrufe.isEmpty() ? QByteArray() : aufrufe.last().Argumente.value(0);
        }
    };

    // The figures of the sent document, by number, in the form's notation.
    static QList<std::pair<QString, QString>> GesendeteKennzahlen(const QByteArray& aXML)
    {
        XMLDokument xml;
        if (!xml.LiesText(QString::fromUtf8(aXML)))
            return {};
        const XMLElement anmeldung = xml.Wurzel()
                                         .Kind(QStringLiteral("DatenTeil"))
                                         .Kind(QStringLiteral("Nutzdatenblock"))
                                         .Kind(QStringLiteral("Nutzdaten"))
                                         .Kind(QStringLiteral("Anmeldungssteuern"))
                                         .Kind(QStringLiteral("Steuerfall"))
                                         .Kind(QStringLiteral("Umsatzsteuervoranmeldung"));
        QList<std::pair<QString, QString>> liste;
        for (const XMLElement& e : anmeldung.Kinder())
            if (e.Name().startsWith(QStringLiteral("Kz")) && e.Name().size() == 4)
                liste.append({e.Name().mid(2), e.Wert()});
        return liste;
    }

private slots:
    void betragWieAufDemFormular_data()
    {
        QTest::addColumn<QString>("dokument");
        QTest::addColumn<QString>("formular");
        QTest::newRow("ganze Euro") << QStringLiteral("12500") << QStringLiteral("12.500");
        QTest::newRow("Cent") << QStringLiteral("1540.60") << QStringLiteral("1.540,60");
        QTest::newRow("Millionen negativ") << QStringLiteral("-1234567.05") << QStringLiteral("-1.234.567,05");
        QTest::newRow("drei Stellen") << QStringLiteral("999") << QStringLiteral("999");
        QTest::newRow("null") << QStringLiteral("0.00") << QStringLiteral("0,00");
        QTest::newRow("kein Betrag bleibt") << QStringLiteral("01.05.2025") << QStringLiteral("01.05.2025");
    }
    void betragWieAufDemFormular()
    {
        QFETCH(QString, dokument);
        QFETCH(QString, formular);
        QCOMPARE(FormatiereBetrag(dokument), formular);
    }

    // The view shows exactly the figures a transmission of the same fields sends, in the same order.
    void ansichtGleichDemGesendetenDokument_data()
    {
        QTest::addColumn<QByteArray>("kennzahlen");
        QTest::addColumn<QString>("periode");
        QTest::addColumn<QString>("kz83Art");
        QTest::newRow("Demo") << QByteArray(
            "-12500.00,x,K81A\r\n-2375.00,x,K81B\r\n-1800.00,x,K86A\r\n-126.00,x,K86B\r\n"
            "960.40,x,K66B\r\n")
                              << QStringLiteral("03") << QStringLiteral("Vorauszahlung");
        QTest::newRow("reich, Dezember mit Kz39")
            << QByteArray("-3000.00,x,K41A\r\n-250.00,x,K44A\r\n-400.00,x,K43A\r\n-700.00,x,K48A\r\n"
                          "-1000.00,x,K81A\r\n-190.00,x,K81B\r\n-300.00,x,K35A\r\n-15.50,x,K36B\r\n"
                          "-2000.00,x,K46A\r\n-380.00,x,K47B\r\n380.00,x,K67B\r\n4120.75,x,K66B\r\n"
                          "12.34,x,K61B\r\n88.00,x,K62B\r\n1300.00,x,K39B\r\n")
            << QStringLiteral("12") << QStringLiteral("Überschuss (Erstattung)");
    }
    void ansichtGleichDemGesendetenDokument()
    {
        QFETCH(QByteArray, kennzahlen);
        QFETCH(QString, periode);
        QFETCH(QString, kz83Art);
        Lauf lauf(kennzahlen);
        lauf.felder.PeriodeCombo = periode;
        lauf.felder.K22CB = true;

        const Anmeldungsansicht ansicht = ErstelleAnmeldungsansicht(lauf.felder, lauf.umgebung.Jetzt);
        QVERIFY2(ansicht.istGueltig(), qPrintable(ansicht.Fehler));
        // The display build leaves no log line and calls no ERiC.
        QVERIFY(!QFile::exists(lauf.log->Logdatei()));
        QVERIFY(lauf.fake.Aufrufe.isEmpty());

        SendeKontext k = lauf.Kontext();
        QCOMPARE(Senden(k, true), int(SendenOk));
        const auto gesendet = GesendeteKennzahlen(lauf.LetztesDokument());
        QVERIFY(gesendet.size() > 3);
        // Every figure sent, with its value, in the order of the form's lines (KENNZAHLEN.md), Kz83 last.
        QCOMPARE(ansicht.Zeilen.size(), gesendet.size());
        for (const auto& [kz, wert] : gesendet) {
            const auto zeile = std::find_if(ansicht.Zeilen.cbegin(), ansicht.Zeilen.cend(),
                                            [&kz](const Anmeldungszeile& z) { return z.Kennzahl == kz; });
            QVERIFY2(zeile != ansicht.Zeilen.cend(), qPrintable(kz));
            QVERIFY2(!zeile->Text.isEmpty(), qPrintable(kz));
            if (kz == QStringLiteral("22"))
                QCOMPARE(zeile->Wert, QStringLiteral("X"));
            else if (kz != QStringLiteral("09"))
                QCOMPARE(zeile->Wert, FormatiereBetrag(wert));
        }
        QCOMPARE(ansicht.Zeilen.last().Kennzahl, QStringLiteral("83"));
        for (qsizetype i = 1; i + 1 < ansicht.Zeilen.size(); ++i)
            QVERIFY2(Formularzeile(ansicht.Zeilen[i - 1].Kennzahl) < Formularzeile(ansicht.Zeilen[i].Kennzahl),
                     qPrintable(ansicht.Zeilen[i - 1].Kennzahl + QStringLiteral(" vor ") + ansicht.Zeilen[i].Kennzahl));
        QCOMPARE(ansicht.Kz83Art, kz83Art);
        QCOMPARE(ansicht.Art, QStringLiteral("Umsatzsteuervoranmeldung"));
        QCOMPARE(ansicht.Zeitraum, periode);
        QVERIFY(ansicht.Hinweis.isEmpty());
        // Each figure appears once in the text, aligned: all values end in the same column.
        const QStringList zeilen = AnmeldungsansichtAlsText(ansicht).split(QLatin1Char('\n'));
        const QStringList kz = zeilen.filter(QRegularExpression(QStringLiteral("^Kz\\d\\d  ")));
        QCOMPARE(kz.size(), gesendet.size());
        for (const QString& z : kz)
            QCOMPARE(z.size(), kz.first().size());
    }

    void ansichtSvzUndUnlesbareDatei()
    {
        Lauf lauf;
        lauf.felder.Art = Felder::Anmeldung::SVZ;
        lauf.felder.OptSVZEdit = QStringLiteral("1.234,00");
        lauf.felder.K10CB = true;
        Anmeldungsansicht ansicht = ErstelleAnmeldungsansicht(lauf.felder, lauf.umgebung.Jetzt);
        QCOMPARE(ansicht.Art, QStringLiteral("Sondervorauszahlung"));
        QVERIFY(ansicht.Zeitraum.isEmpty());
        QVERIFY(!ansicht.Hinweis.isEmpty());
        QStringList nummern;
        for (const auto& z : ansicht.Zeilen)
            nummern << z.Kennzahl + QLatin1Char('=') + z.Wert;
        QVERIFY2(nummern.contains(QStringLiteral("38=1.234")), qPrintable(nummern.join(QLatin1Char(' '))));

        lauf.felder.PfadFNEdit = lauf.dir.path() + QStringLiteral("/fehlt.txt");
        ansicht = ErstelleAnmeldungsansicht(lauf.felder, lauf.umgebung.Jetzt);
        QVERIFY(!ansicht.istGueltig());
        QVERIFY(ansicht.Zeilen.isEmpty());
        QVERIFY(AnmeldungsansichtAlsText(ansicht).contains(ansicht.Fehler));
    }

    // Field identifiers of ERiC's answers and the control or figure each one lands at.
    void feldpfadZuSteuerelement_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("steuerelement");
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QString>("kennzahl");
        const QString u = QStringLiteral("/Anmeldungssteuern[1]/Steuerfall[1]/Umsatzsteuervoranmeldung[1]/");
        QTest::newRow("Kz81") << u + QStringLiteral("Kz81[1]")
                              << QStringLiteral("Kz 81: steuerpflichtige Umsätze zum Steuersatz von 19 %") << QString()
                              << QStringLiteral("AnmeldungPage") << QStringLiteral("81");
        QTest::newRow("Steuernummer") << u + QStringLiteral("Steuernummer[1]") << QStringLiteral("Steuernummer")
                                      << QStringLiteral("FASteuernummerEdit") << QStringLiteral("SteuernummerPage")
                                      << QString();
        QTest::newRow("Begründung") << u + QStringLiteral("Kz23_Begruendung[1]") << QStringLiteral("Begründung")
                                    << QStringLiteral("Kz23_BegruendungEdit") << QStringLiteral("OptionenPage")
                                    << QString();
        QTest::newRow("Kz29 ist ein Kästchen")
            << u + QStringLiteral("Kz29[1]") << QStringLiteral("[29] Verrechnen des Erstattungsbeitrages erwünscht")
            << QStringLiteral("K29CB") << QStringLiteral("OptionenPage") << QStringLiteral("29");
        QTest::newRow("Unternehmer Strasse")
            << QStringLiteral("/Anmeldungssteuern[1]/Steuerfall[1]/Unternehmer[1]/Str[1]") << QStringLiteral("Strasse")
            << QStringLiteral("PDStrasseEdit") << QStringLiteral("PersDatenPage") << QString();
        QTest::newRow("Berater PLZ") << QStringLiteral("/Anmeldungssteuern[1]/Steuerfall[1]/Berater[1]/PLZ[1]")
                                     << QStringLiteral("Berater PLZ") << QStringLiteral("BeraterPLZEdit")
                                     << QStringLiteral("BeraterPage") << QString();
        QTest::newRow("Datenlieferant Ort")
            << QStringLiteral("/Anmeldungssteuern[1]/DatenLieferant[1]/Ort[1]") << QStringLiteral("Datenlieferant Ort")
            << QStringLiteral("DLOrtEdit") << QStringLiteral("PersDatenPage") << QString();
        QTest::newRow("SVZ-Betrag") << QStringLiteral(
            "/Anmeldungssteuern[1]/Steuerfall[1]/Umsatzsteuersondervorauszahlung[1]/Kz38[1]")
                                    << QStringLiteral("[38] SVZ-Beitrag") << QStringLiteral("OptSVZEdit")
                                    << QStringLiteral("OptionenPage") << QStringLiteral("38");
        QTest::newRow("unbekannt") << QStringLiteral("/Anmeldungssteuern[1]/Irgendwas[1]")
                                   << QStringLiteral("Irgendwas") << QString() << QString() << QString();
    }
    void feldpfadZuSteuerelement()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, feld);
        QFETCH(QString, steuerelement);
        QFETCH(QString, seite);
        QFETCH(QString, kennzahl);
        const Feldziel ziel = OrdneFeldZu(pfad);
        QCOMPARE(ziel.Feld, feld);
        QCOMPARE(ziel.Steuerelement, steuerelement);
        QCOMPARE(ziel.Seite, seite);
        QCOMPARE(ziel.Kennzahl, kennzahl);
    }

    void befundeAusDerAntwort()
    {
        const QString antwort =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<EricBearbeiteVorgang xmlns=\"http://www.elster.de/EricXML/1.1/EricBearbeiteVorgang\">\n"
                           "  <FehlerRegelpruefung>\n"
                           "    <Nutzdatenticket>1</Nutzdatenticket>\n"
                           "    "
                           "<Feldidentifikator>/Anmeldungssteuern[1]/Steuerfall[1]/Umsatzsteuervoranmeldung[1]/"
                           "Kz29[1]</Feldidentifikator>\n"
                           "    <RegelName>UStVA_KZ29_bei_positiver_Kz83</RegelName>\n"
                           "    <FachlicheFehlerId>11085149</FachlicheFehlerId>\n"
                           "    <Text>Kz29 nur bei Überschuss.</Text>\n"
                           "  </FehlerRegelpruefung>\n"
                           "  <Hinweis>\n"
                           "    <Nutzdatenticket>1</Nutzdatenticket>\n"
                           "    "
                           "<Feldidentifikator>/Anmeldungssteuern[1]/Steuerfall[1]/Umsatzsteuervoranmeldung[1]/"
                           "Kz81[1]</Feldidentifikator>\n"
                           "    <RegelName>UStVA_81_Nullwertangabe_Hinweis</RegelName>\n"
                           "    <FachlicheHinweisId>110085001</FachlicheHinweisId>\n"
                           "    <Text>Null eingetragen.</Text>\n"
                           "  </Hinweis>\n"
                           "  <FehlerRegelpruefung>\n"
                           "    <Nutzdatenticket>1</Nutzdatenticket>\n"
                           "    "
                           "<Feldidentifikator>/Anmeldungssteuern[1]/Steuerfall[1]/Umsatzsteuervoranmeldung[1]/"
                           "Steuernummer[1]</Feldidentifikator>\n"
                           "    <Text>Die Steuernummer muss mit der Nummer des Finanzamts beginnen.</Text>\n"
                           "  </FehlerRegelpruefung>\n"
                           "</EricBearbeiteVorgang>\n");
        const Befundliste b = LiesBefunde(antwort, 610001002);
        QCOMPARE(b.size(), 3);
        QVERIFY(b[0].istFehler());
        QCOMPARE(b[0].Steuerelement, QStringLiteral("K29CB"));
        QCOMPARE(b[0].Regel, QStringLiteral("UStVA_KZ29_bei_positiver_Kz83"));
        QCOMPARE(b[0].Code, QStringLiteral("11085149"));
        QCOMPARE(
            b[0].AlsZeile(),
            QStringLiteral("Fehler: [29] Verrechnen des Erstattungsbeitrages erwünscht: Kz29 nur bei Überschuss."));
        QVERIFY(!b[1].istFehler());
        QCOMPARE(b[1].Kennzahl, QStringLiteral("81"));
        QCOMPARE(b[1].Code, QStringLiteral("110085001"));
        QCOMPARE(b[1].AlsZeile(),
                 QStringLiteral("Hinweis: Kz 81: steuerpflichtige Umsätze zum Steuersatz von 19 %: Null eingetragen."));
        QCOMPARE(b[2].Steuerelement, QStringLiteral("FASteuernummerEdit"));
        QVERIFY(b[2].Regel.isEmpty());

        // The answer of a transmission carries a plain hint text, which is no finding.
        QVERIFY(LiesBefunde(QStringLiteral("<EricBearbeiteVorgang><Erfolg><Hinweis>Simulation</Hinweis></Erfolg>"
                                           "</EricBearbeiteVorgang>"),
                            0)
                    .isEmpty());
        QVERIFY(LiesBefunde(QStringLiteral("kein XML"), 610001002).isEmpty());
    }

    void schemafehlerAlsEinBefund()
    {
        const Befundliste b = LiesBefunde(
            QStringLiteral("Es traten Fehler beim Validieren des XML auf.\n/Anmeldungssteuern: Das Element fehlt."),
            EricSchemaFehler);
        QCOMPARE(b.size(), 1);
        QVERIFY(b[0].istFehler());
        QVERIFY(b[0].Feld.isEmpty());
        QCOMPARE(b[0].AlsZeile(), QStringLiteral("Fehler: /Anmeldungssteuern: Das Element fehlt."));
    }

    // A refused transmission shows the findings as a list; the box keeps the number, not the raw text.
    void abgelehnteUebertragungZeigtDieListe()
    {
        Lauf lauf;
        lauf.fake.Antworten.insert(
            "EricBearbeiteVorgang",
            {610001002,
             QByteArray("<EricBearbeiteVorgang><FehlerRegelpruefung><Feldidentifikator>/Anmeldungssteuern[1]/"
                        "Steuerfall[1]/Umsatzsteuervoranmeldung[1]/Kz81[1]</Feldidentifikator><Text>Falsch.</Text>"
                        "</FehlerRegelpruefung></EricBearbeiteVorgang>"),
             {},
             4711});
        SendeKontext k = lauf.Kontext();
        QCOMPARE(Senden(k, true), int(SendenVerarbeitung));
        QCOMPARE(lauf.dialoge.Befundlisten.size(), 1);
        QCOMPARE(lauf.dialoge.Befundlisten.first().first().Kennzahl, QStringLiteral("81"));
        for (const auto& a : lauf.dialoge.Aufrufe)
            QVERIFY2(a.Art == QStringLiteral("Befunde") || !a.Text.contains(QStringLiteral("FehlerRegelpruefung")),
                     qPrintable(a.Text));
        // The refusal is in the history with its number.
        const auto historie = LiesHistorie(lauf.umgebung);
        QCOMPARE(historie.size(), 1);
        QVERIFY(!historie.first().Angenommen);
        QCOMPARE(historie.first().Fehlernummer, 610001002);
    }

    void historieAusIndexUndAltenDateien()
    {
        Lauf lauf;
        const auto kopf = QByteArray(
            "Zeit\tArt\tZeitraum\tJahr\tSteuernummer\tTest/Echt\tErgebnis\tTicket/Fehlernummer\tKz83\tDateiname\r\n");
        lauf.Schreibe(
            QStringLiteral("Uebermittlungen.txt"),
            kopf
                + "2024-04-02 08:00:01\tUStVA\t03\t2024\t9181081508155\tEcht\tangenommen\ttt-echt\t190.00\t2024-03\r\n"
                  "2024-04-03 "
                  "09:00:00\tUStVA\t03\t2024\t9181081508155\tTest\tangenommen\ttt-test\t190.00\t2024-03-00001\r\n"
                  "2024-04-04 10:00:00\tUStVA\t04\t2024\t9181081508155\tEcht\tabgelehnt\t610001002\t\t2024-04\r\n"
                  "kaputte Zeile\r\n");
        // From before the index: a real filing with its answer, and a document that is no XML.
        lauf.Schreibe(
            QStringLiteral("XML/2023-12.XML"),
            "<?xml version=\"1.0\"?><Elster><TransferHeader/><DatenTeil><Nutzdatenblock><Nutzdaten>"
            "<Anmeldungssteuern><Steuerfall><Umsatzsteuervoranmeldung><Jahr>2023</Jahr><Zeitraum>12</Zeitraum>"
            "<Steuernummer>9181081508155</Steuernummer><Kz83>-50.00</Kz83></Umsatzsteuervoranmeldung>"
            "</Steuerfall></Anmeldungssteuern></Nutzdaten></Nutzdatenblock></DatenTeil></Elster>",
            QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
        // The answer file holds the server's answer with the ticket in its TransferHeader.
        lauf.Schreibe(QStringLiteral("XML/R_2023-12.XML"),
                      "<?xml version=\"1.0\"?><Elster xmlns=\"http://www.elster.de/elsterxml/schema/v11\">"
                      "<TransferHeader version=\"11\"><TransferTicket>tt-alt</TransferTicket></TransferHeader>"
                      "<DatenTeil/></Elster>");
        lauf.Schreibe(QStringLiteral("PDF/2023-12.PDF"), "%PDF");
        lauf.Schreibe(QStringLiteral("XML/2023-11.XML"), "<Elster><nicht zu",
                      QDateTime(QDate(2023, 12, 5), QTime(9, 0)));
        // A file the index already names is not read twice.
        lauf.Schreibe(QStringLiteral("XML/2024-03.XML"), "<Elster/>");

        const QList<Uebermittlung> h = LiesHistorie(lauf.umgebung);
        QCOMPARE(h.size(), 6);
        const auto lesbar = [&](const QString& aBasis) {
            for (const auto& u : h)
                if (u.Basis == aBasis)
                    return u;
            return Uebermittlung{};
        };
        QCOMPARE(h.first().Basis, QStringLiteral("2024-04")); // newest first
        QVERIFY(!lesbar(QStringLiteral("2024-04")).Angenommen);
        QCOMPARE(lesbar(QStringLiteral("2024-04")).Fehlernummer, 610001002);
        QVERIFY(lesbar(QStringLiteral("2024-03-00001")).Test);
        QCOMPARE(lesbar(QStringLiteral("2024-03")).Ticket, QStringLiteral("tt-echt"));
        const Uebermittlung alt = lesbar(QStringLiteral("2023-12"));
        QVERIFY(alt.Lesbar && alt.Angenommen && !alt.Test);
        QCOMPARE(alt.Ticket, QStringLiteral("tt-alt"));
        QCOMPARE(alt.Zeitraum, QStringLiteral("12"));
        QCOMPARE(alt.Kz83, QStringLiteral("-50.00"));
        QVERIFY(!alt.Protokoll(lauf.umgebung).isEmpty());
        QVERIFY(!alt.Antwort(lauf.umgebung).isEmpty());
        QVERIFY(!lesbar(QStringLiteral("2023-11")).Lesbar);
        int unlesbar = 0;
        for (const auto& u : h)
            unlesbar += u.Lesbar ? 0 : 1;
        QCOMPARE(unlesbar, 2);
        const QString text = HistorieAlsText(h);
        QCOMPARE(text.split(QLatin1Char('\n')).size(), 6);
        QVERIFY(text.contains(QStringLiteral("Zeile 5")));

        // The guard finds only the real accepted filing of the same period.
        QVERIFY(
            FruehereAnmeldung(h, QStringLiteral("UStVA"), QStringLiteral("9181081508155"), QStringLiteral("03"), 2024));
        QCOMPARE(
            FruehereAnmeldung(h, QStringLiteral("UStVA"), QStringLiteral("9181081508155"), QStringLiteral("03"), 2024)
                ->Ticket,
            QStringLiteral("tt-echt"));
        QVERIFY(!FruehereAnmeldung(h, QStringLiteral("UStVA"), QStringLiteral("9181081508155"), QStringLiteral("04"),
                                   2024));
        QVERIFY(!FruehereAnmeldung(h, QStringLiteral("UStVA"), QStringLiteral("9999999999999"), QStringLiteral("03"),
                                   2024));
        QVERIFY(!FruehereAnmeldung(h, QStringLiteral("DFV"), QStringLiteral("9181081508155"), QString(), 2024));
    }

    // An index that cannot be read is named first, and the history comes from the files: the guard
    // still finds the accepted filing by its answer file.
    void historieOhneLesbarenIndex_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("grund");
        QTest::newRow("FIFO") << "fifo" << TexteDatei::KeineDatei;
        QTest::newRow("Ordner") << "ordner" << TexteDatei::KeineDatei;
        QTest::newRow("toter Link") << "link" << TexteDatei::ToterLink;
        QTest::newRow("zu groß") << "gross" << TexteDatei::ZuGross(IndexGrenze);
    }
    void historieOhneLesbarenIndex()
    {
        QFETCH(QString, art);
        QFETCH(QString, grund);
        Lauf lauf;
        SendeKontext k = lauf.Kontext();
        QCOMPARE(Senden(k, false), int(SendenOk));
        // The document as ERiC's header call returns it: the one it was given, with its header.
        lauf.Schreibe(QStringLiteral("XML/2024-03.XML"), lauf.LetztesDokument());
        const QString index = Indexdatei(lauf.umgebung);
        QVERIFY(QFile::remove(index));
        if (art == QStringLiteral("fifo"))
            QVERIFY(mkfifo(QFile::encodeName(index).constData(), 0600) == 0);
        else if (art == QStringLiteral("ordner"))
            QVERIFY(QDir().mkpath(index));
        else if (art == QStringLiteral("link"))
            QVERIFY(QFile::link(index + QStringLiteral(".fehlt"), index));
        else {
            QFile gross(index);
            QVERIFY(gross.open(QIODevice::WriteOnly) && gross.resize(IndexGrenze + 1));
        }
        const QList<Uebermittlung> h = LiesHistorie(lauf.umgebung);
        QCOMPARE(h.size(), 2);
        QVERIFY(!h.first().Lesbar);
        QVERIFY2(h.first().Problem.contains(QDir::toNativeSeparators(index)) && h.first().Problem.contains(grund),
                 qPrintable(h.first().Problem));
        const auto frueher = FruehereAnmeldung(h, QStringLiteral("UStVA"), lauf.felder.FAElsterSteuernummerEdit,
                                               QStringLiteral("03"), 2024);
        QVERIFY(frueher);
        QCOMPARE(frueher->Ticket, QStringLiteral("tt-1"));
        QVERIFY(!FruehereAnmeldungText(lauf.felder, lauf.umgebung, 2024).isEmpty());
    }

    // The index is a text file anyone can edit: its control characters never reach the output raw.
    void historieMaskiertSteuerzeichen()
    {
        Lauf lauf;
        lauf.Schreibe(
            QStringLiteral("Uebermittlungen.txt"),
            "2024-04-02 08:00:01\tUStVA\t03\t2024\t9181\x1b[2J081508155\tEcht\tangenommen\ttt\x07\t\t2024-03\r\n"
            "kaputt\x1b]0;Titel\x07\r\n");
        const QString text = HistorieAlsText(LiesHistorie(lauf.umgebung));
        QVERIFY2(text.contains(QStringLiteral("9181\\x1b[2J081508155")) && text.contains(QStringLiteral("tt\\x07")),
                 qPrintable(text));
        for (const QChar c : text)
            QVERIFY(c == QLatin1Char('\n') || c.unicode() >= 0x20);
    }

    // Every line is appended whole: the head line once, a last line without its end mended, and
    // never through a symbolic link.
    void indexAnhaengen()
    {
        Lauf lauf;
        Uebermittlung u;
        u.Zeit = QDateTime(QDate(2024, 4, 2), QTime(8, 0, 1));
        u.Art = QStringLiteral("UStVA");
        u.Zeitraum = QStringLiteral("03");
        u.Jahr = 2024;
        u.Angenommen = true;
        u.Ticket = QStringLiteral("tt-1");
        u.Basis = QStringLiteral("2024-03");
        HaengeAnIndex(lauf.umgebung, u);
        u.Basis = QStringLiteral("2024-03-00001");
        HaengeAnIndex(lauf.umgebung, u);
        QByteArray inhalt = lauf.Lies(QStringLiteral("Uebermittlungen.txt"));
        QCOMPARE(inhalt.count("\r\n"), 3);
        QVERIFY(inhalt.startsWith("Zeit\tArt\t"));
        // A line cut short by a crash is closed first, so the next one is whole.
        lauf.Schreibe(QStringLiteral("Uebermittlungen.txt"), inhalt + "2024-04-02 08:00:01\tUStVA\t03");
        u.Basis = QStringLiteral("2024-03-00002");
        HaengeAnIndex(lauf.umgebung, u);
        const QList<Uebermittlung> h = LiesHistorie(lauf.umgebung);
        QCOMPARE(h.size(), 4);
        int lesbar = 0;
        for (const Uebermittlung& e : h)
            lesbar += e.Lesbar ? 1 : 0;
        QCOMPARE(lesbar, 3);

        // A link in the index's place is refused; what it points at stays untouched.
        const QString index = Indexdatei(lauf.umgebung);
        const QString ziel = lauf.dir.path() + QStringLiteral("/anderswo.txt");
        lauf.Schreibe(QStringLiteral("../anderswo.txt"), "fremd");
        QVERIFY(QFile::remove(index));
        QVERIFY(QFile::link(ziel, index));
        QVERIFY_THROWS_EXCEPTION(ElsterFehler, HaengeAnIndex(lauf.umgebung, u));
        QFile f(ziel);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("fremd"));
    }

    // One period is held by one run at a time; another gives up after its wait with a German reason,
    // and takes it once it is free.
    void anmeldungssperre()
    {
        Lauf lauf;
        const QString nummer = lauf.felder.FAElsterSteuernummerEdit;
        std::optional<Anmeldungssperre> erste =
            SperreAnmeldung(lauf.umgebung, QStringLiteral("UStVA"), nummer, QStringLiteral("03"), 2024);
        try {
            SperreAnmeldung(lauf.umgebung, QStringLiteral("UStVA"), nummer, QStringLiteral("03"), 2024, 50);
            QFAIL("zweimal gesperrt");
        } catch (const ElsterFehler& e) {
            QCOMPARE(e.Text(), TexteSenden::AnmeldungGesperrt);
        }
        // Another period is free meanwhile.
        SperreAnmeldung(lauf.umgebung, QStringLiteral("UStVA"), nummer, QStringLiteral("04"), 2024, 50);
        erste.reset();
        SperreAnmeldung(lauf.umgebung, QStringLiteral("UStVA"), nummer, QStringLiteral("03"), 2024, 50);
    }

    // Cancelling the year choice of the check stops it; it never checks the next year's return.
    void pruefenJahresauswahlAbgebrochen()
    {
        Lauf lauf;
        lauf.felder.Art = Felder::Anmeldung::SVZ;
        SendeKontext k = lauf.Kontext();
        QCOMPARE(ElsterPruefenActionExecute(k), int(SendenAbgebrochen));
        QVERIFY(lauf.dialoge.Aufrufe.contains({QStringLiteral("Warnung"), TexteSenden::PruefungAbgebrochen}));
        QVERIFY(lauf.fake.AufrufeVon("EricCreateTH").isEmpty());
        QVERIFY(lauf.fake.AufrufeVon("EricBearbeiteVorgang").isEmpty());

        lauf.dialoge.JahrAntworten.enqueue(Dialoge::Jahrwahl::NaechstesJahr);
        QCOMPARE(ElsterPruefenActionExecute(k), int(SendenOk));
        QCOMPARE(lauf.fake.AufrufeVon("EricBearbeiteVorgang").first().Argumente.value(1), QByteArray("UStVA_2025"));
    }

    void wache_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<bool>("kz10");
        QTest::newRow("berichtigt") << int(Dialoge::Doppelt::Berichtigt) << int(SendenOk) << true;
        QTest::newRow("trotzdem") << int(Dialoge::Doppelt::Trotzdem) << int(SendenOk) << false;
        QTest::newRow("abbrechen") << int(Dialoge::Doppelt::Abbrechen) << int(SendenBereitsUebermittelt) << false;
    }
    void wache()
    {
        QFETCH(int, antwort);
        QFETCH(int, ergebnis);
        QFETCH(bool, kz10);
        Lauf lauf;
        SendeKontext k = lauf.Kontext();
        QCOMPARE(Senden(k, false), int(SendenOk));
        // A test transmission of the same period asks nothing.
        QCOMPARE(Senden(k, true), int(SendenOk));
        QVERIFY(lauf.dialoge.Befundlisten.isEmpty());
        lauf.dialoge.Aufrufe.clear();

        lauf.dialoge.DoppeltAntworten.enqueue(Dialoge::Doppelt(antwort));
        QCOMPARE(Senden(k, false), ergebnis);
        QCOMPARE(lauf.dialoge.Aufrufe.first().Art, QStringLiteral("Doppelt"));
        QVERIFY(lauf.dialoge.Aufrufe.first().Text.contains(QStringLiteral("02.04.2024 08:00")));
        QVERIFY(lauf.dialoge.Aufrufe.first().Text.contains(QStringLiteral("tt-1")));
        QVERIFY(lauf.dialoge.Aufrufe.first().Text.endsWith(QStringLiteral("[berichtigt]")));
        QCOMPARE(lauf.fake.AufrufeVon("EricCreateTH").size(), ergebnis == int(SendenOk) ? 3 : 2);
        QCOMPARE(lauf.Lies(QStringLiteral("XML/2024-03-00002.XML")).isEmpty(), ergebnis != int(SendenOk));
        QCOMPARE(lauf.LetztesDokument().contains("<Kz10>1</Kz10>"), kz10);
        QCOMPARE(LiesHistorie(lauf.umgebung).size(), ergebnis == int(SendenOk) ? 3 : 2);

        // A filing with Kz10 ticked is not asked about.
        lauf.dialoge.Aufrufe.clear();
        lauf.felder.K10CB = true;
        QCOMPARE(Senden(k, false), int(SendenOk));
        for (const auto& a : lauf.dialoge.Aufrufe)
            QVERIFY(a.Art != QStringLiteral("Doppelt"));
    }

    void hinweiseVorDemSenden_data()
    {
        QTest::addColumn<bool>("senden");
        QTest::newRow("senden") << true;
        QTest::newRow("nicht senden") << false;
    }
    void hinweiseVorDemSenden()
    {
        QFETCH(bool, senden);
        Lauf lauf;
        lauf.fake.Antworten.insert(
            "EricBearbeiteVorgang",
            {610001003,
             QByteArray("<EricBearbeiteVorgang><Hinweis><Feldidentifikator>/Anmeldungssteuern[1]/Steuerfall[1]/"
                        "Umsatzsteuervoranmeldung[1]/Kz23[1]</Feldidentifikator><Text>Bitte prüfen.</Text></Hinweis>"
                        "</EricBearbeiteVorgang>"),
             {},
             4711});
        lauf.dialoge.HinweisAntworten.enqueue(senden);
        SendeKontext k = lauf.Kontext();
        const bool weiter = PruefeVorDemSenden(k, QStringLiteral("<Elster/>"), 2024);
        QCOMPARE(weiter, senden);
        QCOMPARE(lauf.dialoge.Aufrufe.size(), 1);
        QCOMPARE(lauf.dialoge.Aufrufe.first().Art, QStringLiteral("Hinweise"));
        QCOMPARE(lauf.dialoge.Aufrufe.first().Text,
                 QStringLiteral("Hinweis: [23] Ergänzende Angaben zur Steuermeldung: Bitte prüfen."));
        // The check sends nothing: validation with hints only.
        QCOMPARE(lauf.fake.AufrufeVon("EricBearbeiteVorgang").first().Argumente.value(2), QByteArray("130"));
    }
};

QTEST_GUILESS_MAIN(TestAnmeldung)
#include "test_anmeldung.moc"
