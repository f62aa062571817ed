// Due date and payment with what the folder's history knows: the permanent extension filed from here
// or named in the settings, its withdrawal, the special advance payment; the history's due dates, the
// page's view and the success message of a real filing with its GiroCode.

#include "support/SendeUmfeld.h"

#include "transfer/Anmeldungsansicht.h"
#include "transfer/Historie.h"
#include "transfer/Senden.h"
#include "transfer/Texte.h"
#include "transfer/Zahlungsangaben.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Every entry carries this tax number by default. The row "andere Steuernummer" expects an entry
// for another number to count for nothing.
const QString Stnr = u"9181081508155"_s;

// Defaults give a real, accepted filing for Stnr. Basis joins kind and year, so "DFV" and 2024
// give "DFV2024", which the history text shows after the due date.
Uebermittlung Eintrag(const QString& aArt, int aJahr, const QDateTime& aZeit, bool aTest = false,
                      bool aAngenommen = true, const QString& aStnr = Stnr, const QString& aZeitraum = QString())
{
    Uebermittlung u;
    u.Zeit = aZeit;
    u.Art = aArt;
    u.Jahr = aJahr;
    u.Zeitraum = aZeitraum;
    u.Steuernummer = aStnr;
    u.Test = aTest;
    u.Angenommen = aAngenommen;
    u.Basis = aArt + QString::number(aJahr);
    return u;
}

// Every entry is stamped 09:00 on the given day. Am(5, 2, 2024) is 5 February 2024, shown as
// 05.02.2024 in the expected Grundlage.
QDateTime Am(int aTag, int aMonat, int aJahr)
{
    return QDateTime(QDate(aJahr, aMonat, aTag), QTime(9, 0));
}
} // namespace

// QTest::addColumn and QFETCH need the list type registered as a metatype to carry a whole history
// per row.
Q_DECLARE_METATYPE(QList<Uebermittlung>)

class TestZahlungsangaben : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a history, the settings flag, a withdrawal time and what ErmittleDauerfrist
    // must report for 2025: granted or not, the basis text, and whether a special advance payment
    // for that year is on record.
    void dauerfrist_data()
    {
        QTest::addColumn<QList<Uebermittlung>>("historie");
        QTest::addColumn<bool>("einstellung");
        QTest::addColumn<QDateTime>("widerruf");
        QTest::addColumn<bool>("gewaehrt");
        QTest::addColumn<QString>("grundlage");
        QTest::addColumn<bool>("svz");
        const QList<Uebermittlung> dfv{Eintrag(u"DFV"_s, 2024, Am(5, 2, 2024))};
        QTest::newRow("nichts bekannt") << QList<Uebermittlung>() << false << QDateTime() << false << QString()
                                        << false;
        QTest::newRow("laut Einstellungen")
            << QList<Uebermittlung>() << true << QDateTime() << true << u"laut Einstellungen"_s << false;
        QTest::newRow("angenommener Antrag")
            << dfv << false << QDateTime() << true << u"Antrag vom 05.02.2024 angenommen"_s << false;
        QTest::newRow("mit Sondervorauszahlung")
            << QList<Uebermittlung>{Eintrag(u"DFV"_s, 2024, Am(5, 2, 2024)), Eintrag(u"SVZ"_s, 2025, Am(3, 2, 2025))}
            << false << QDateTime() << true << u"Antrag vom 05.02.2024 angenommen"_s << true;
        // The SVZ counts only for the year asked about. An SVZ for 2024 leaves svz false when 2025
        // is evaluated, while the 2024 DFV still grants.
        QTest::newRow("SVZ eines anderen Jahres")
            << QList<Uebermittlung>{Eintrag(u"DFV"_s, 2024, Am(5, 2, 2024)), Eintrag(u"SVZ"_s, 2024, Am(3, 2, 2024))}
            << false << QDateTime() << true << u"Antrag vom 05.02.2024 angenommen"_s << false;
        // A test filing grants nothing, just as a rejected one or one for another tax number.
        QTest::newRow("nur Testsendung") << QList<Uebermittlung>{Eintrag(u"DFV"_s, 2024, Am(5, 2, 2024), true)} << false
                                         << QDateTime() << false << QString() << false;
        QTest::newRow("abgelehnt") << QList<Uebermittlung>{Eintrag(u"DFV"_s, 2024, Am(5, 2, 2024), false, false)}
                                   << false << QDateTime() << false << QString() << false;
        QTest::newRow("andere Steuernummer")
            << QList<Uebermittlung>{Eintrag(u"DFV"_s, 2024, Am(5, 2, 2024), false, true, u"9181081509999"_s)} << false
            << QDateTime() << false << QString() << false;
        // A DFV for 2026 does not cover 2025, even though it was filed during 2025.
        QTest::newRow("erst für ein späteres Jahr") << QList<Uebermittlung>{Eintrag(u"DFV"_s, 2026, Am(5, 2, 2025))}
                                                    << false << QDateTime() << false << QString() << false;
        // A withdrawal on 1 June 2024 cancels the application of 5 February 2024.
        QTest::newRow("widerrufen") << dfv << false << Am(1, 6, 2024) << false << QString() << false;
        // The second DFV, filed on 4 February 2025, comes after the withdrawal of 1 June 2024, so
        // it grants again and the basis names its date rather than the first one's.
        QTest::newRow("nach dem Widerruf neu beantragt")
            << QList<Uebermittlung>{Eintrag(u"DFV"_s, 2024, Am(5, 2, 2024)), Eintrag(u"DFV"_s, 2025, Am(4, 2, 2025))}
            << false << Am(1, 6, 2024) << true << u"Antrag vom 04.02.2025 angenommen"_s << false;
    }
    void dauerfrist()
    {
        QFETCH(QList<Uebermittlung>, historie);
        QFETCH(bool, einstellung);
        QFETCH(QDateTime, widerruf);
        QFETCH(bool, gewaehrt);
        QFETCH(QString, grundlage);
        QFETCH(bool, svz);
        Felder f = VollstaendigeFelder();
        f.OptDauerfristCB = einstellung;
        f.DauerfristWiderrufenAm = widerruf;
        // Every row is evaluated for the year 2025.
        const Dauerfrist d = ErmittleDauerfrist(f, historie, 2025);
        QCOMPARE(d.Gewaehrt, gewaehrt);
        QCOMPARE(d.Grundlage, grundlage);
        QCOMPARE(d.SVZAngenommen, svz);
        // Only an extension found in the history counts here. In "laut Einstellungen", gewaehrt is
        // true but einstellung is true too, so false is expected.
        QCOMPARE(DauerfristImVerlauf(f, historie, 2025), gewaehrt && !einstellung);
    }

    void faelligImVerlauf()
    {
        // A return for period 03/2024 with no extension on record is due on 10.04.2024.
        const QList<Uebermittlung> ohne{Eintrag(u"UStVA"_s, 2024, Am(2, 4, 2024), false, true, Stnr, u"03"_s)};
        QCOMPARE(FaelligkeitImVerlauf(ohne.first(), FasseVerlaufZusammen(ohne)), u"fällig 10.04.2024"_s);

        // With an extension and the year's special advance payment on record, a month later.
        QList<Uebermittlung> mit = ohne;
        // A DFV and an SVZ for 2024 move the same return one month on, to 10.05.2024.
        mit << Eintrag(u"DFV"_s, 2024, Am(5, 2, 2024)) << Eintrag(u"SVZ"_s, 2024, Am(5, 2, 2024));
        QCOMPARE(FaelligkeitImVerlauf(mit.first(), FasseVerlaufZusammen(mit)), u"fällig 10.05.2024"_s);
        QCOMPARE(FaelligkeitImVerlauf(mit[2], FasseVerlaufZusammen(mit)),
                 u"fällig 12.02.2024"_s); // the SVZ: 10 February, a Saturday
        // A DFV of a quarterly filer is due by 10 April; unknown rhythm gives the earlier day.
        QCOMPARE(FaelligkeitImVerlauf(mit[1], FasseVerlaufZusammen(mit)), u"fällig 12.02.2024"_s);
        // With a UStVA of period "41" in the same year, the DFV is due 10.04.2025 instead of the
        // February date.
        const QList<Uebermittlung> quartal{Eintrag(u"DFV"_s, 2025, Am(5, 4, 2025)),
                                           Eintrag(u"UStVA"_s, 2025, Am(9, 5, 2025), false, true, Stnr, u"41"_s)};
        QCOMPARE(FaelligkeitImVerlauf(quartal.first(), FasseVerlaufZusammen(quartal)), u"fällig 10.04.2025"_s);

        // An entry marked unreadable yields an empty due text.
        Uebermittlung kaputt;
        kaputt.Lesbar = false;
        QCOMPARE(FaelligkeitImVerlauf(kaputt, FasseVerlaufZusammen(ohne)), QString());
        // The history text puts the due text before the Basis, separated by two spaces, on the
        // entry's line.
        QVERIFY(HistorieAlsText(mit).split(u'\n').first().endsWith(u"fällig 10.05.2024  UStVA2024"_s));
    }

    // The page's view: the due date follows the history, the payment the figures.
    void ansicht()
    {
        SendeUmfeld u;
        u.felder.FAIBANEdit = u"DE89370400440532013000"_s;
        const QList<Uebermittlung> historie{Eintrag(u"DFV"_s, 2024, Am(5, 2, 2024)),
                                            Eintrag(u"SVZ"_s, 2024, Am(5, 2, 2024))};
        // Without history, the due date is the plain 10 April. The figures set up by SendeUmfeld
        // give 1900000 ten-thousandths, which is 190.00 €.
        const Anmeldungsansicht ohne = ErstelleAnmeldungsansicht(u.felder, u.umgebung.Jetzt);
        QCOMPARE(ohne.Zahlung.Frist.Datum, QDate(2024, 4, 10));
        QCOMPARE(int(ohne.Zahlung.Zahlung.Art), int(Zahlungshinweis::Fall::Zahlung));
        QCOMPARE(ohne.Zahlung.Zahlung.Betrag, Waehrung::ausZehntausendstel(1900000));
        QVERIFY(ohne.Zahlung.Zahlung.GiroCode.contains(u"\nEUR190.00\n"_s));
        const QString text = AnmeldungsansichtAlsText(ohne);
        QVERIFY2(text.contains(u"\n\nFällig am:         Mittwoch, 10.04.2024\n"_s), qPrintable(text));
        QVERIFY(text.endsWith(u"gilt am Tag der Gutschrift als gezahlt)"_s));

        // Passing the history moves the due date to 10 May and flags it as extended.
        const Anmeldungsansicht mit = ErstelleAnmeldungsansicht(u.felder, u.umgebung.Jetzt, historie);
        QCOMPARE(mit.Zahlung.Frist.Datum, QDate(2024, 5, 10));
        QVERIFY(mit.Zahlung.Frist.Verlaengert);

        // A figure file that cannot be read: no payment, the due date all the same.
        u.felder.PfadFNEdit = u.dir.filePath(u"fehlt.txt"_s);
        // The figure path points at a file that does not exist. The view becomes invalid and shows
        // no payment case, yet the due date stays at 10 April.
        const Anmeldungsansicht fehler = ErstelleAnmeldungsansicht(u.felder, u.umgebung.Jetzt);
        QVERIFY(!fehler.istGueltig());
        QCOMPARE(fehler.Zahlung.Frist.Datum, QDate(2024, 4, 10));
        QCOMPARE(int(fehler.Zahlung.Zahlung.Art), int(Zahlungshinweis::Fall::Keiner));
    }

    // The success message: test or real, the period, Kz83 and the ticket; a real filing tells due date
    // and payment as well and hands over the GiroCode.
    void erfolgsmeldung_data()
    {
        QTest::addColumn<bool>("test");
        QTest::addColumn<bool>("konto");
        QTest::newRow("echt mit Konto") << false << true;
        QTest::newRow("echt ohne Konto") << false << false;
        QTest::newRow("Test") << true << true;
    }
    void erfolgsmeldung()
    {
        QFETCH(bool, test);
        QFETCH(bool, konto);
        SendeUmfeld u;
        u.felder.AuthActiveCB = false;
        // Filling or clearing the tax office IBAN decides whether a GiroCode can be built.
        u.felder.FAIBANEdit = konto ? u"DE89370400440532013000"_s : QString();
        // A canned ERiC reply whose transfer ticket tt-1 must reappear in the success message.
        u.Antwort("EricBearbeiteVorgang",
                  "<EricBearbeiteVorgang><Erfolg><Telenummer>1</Telenummer></Erfolg><Transfers><Transfer>"
                  "<TransferTicket>tt-1</TransferTicket></Transfer></Transfers></EricBearbeiteVorgang>");
        SendeKontext k{u.felder, *u.log, u.umgebung, u.dialoge, *u.eric, u.kenner, {}, false};
        QCOMPARE(Senden(k, test), int(SendenOk));
        QCOMPARE(u.dialoge.Aufrufe.last().Art, u"Hinweis"_s);
        const QString text = u.dialoge.Aufrufe.last().Text;
        // The message names the protocol PDF under the environment's folder in native separators.
        const QString protokoll = QDir::toNativeSeparators(u.umgebung.Pfad(u"PDF/2024-03.PDF"_s));
        // Test or real at first sight, then the filing, its amount, the ticket and the protocol.
        const QString kopf = (test ? TexteSenden::ErfolgreichTest : TexteSenden::ErfolgreichEcht)
            + u"\r\n\r\nUmsatzsteuervoranmeldung 03/2024\r\nVorauszahlung 190,00 € (Kz83)\r\n"
              u"Transferticket : tt-1\r\n\r\n"_s
            + TexteSenden::ProtokollIn + protokoll;
        // A test filing must produce exactly the header, with no due date or payment, and hand
        // over no code.
        if (test) {
            QCOMPARE(text, kopf);
            QVERIFY(u.dialoge.Codes.isEmpty());
            return;
        }
        QVERIFY2(text.startsWith(kopf
                                 + u"\r\n\r\nFällig am:         Mittwoch, 10.04.2024\r\n"
                                   u"Zahlung:           190,00 EUR an das Finanzamt zu zahlen\r\n"_s),
                 qPrintable(text));
        // A real filing always hands over one code. Without an account it is empty and the text
        // names the missing bank details instead.
        QCOMPARE(u.dialoge.Codes.size(), 1);
        if (konto) {
            // The expected code holds, in order: BCD, version 002, character set 1, SCT, an empty
            // BIC line, recipient, IBAN, EUR amount, two empty lines, and then the remittance text
            // with the formatted tax number and period.
            QCOMPARE(u.dialoge.Codes.first(),
                     u"BCD\n002\n1\nSCT\n\nFinanzamt München\nDE89370400440532013000\nEUR190.00\n\n\n"
                     u"StNr 181/815/08155 USt 03/2024"_s);
        } else {
            QCOMPARE(u.dialoge.Codes.first(), QString());
            QVERIFY(text.contains(u"Die Bankverbindung des Finanzamts fehlt"_s));
        }
    }
};

QTEST_GUILESS_MAIN(TestZahlungsangaben)
#include "test_zahlungsangaben.moc"
