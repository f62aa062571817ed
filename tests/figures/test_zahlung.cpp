// What to pay, to whom and by when, and the GiroCode's text for it.

#include "support/VollstaendigeFelder.h"
#include "figures/Zahlung.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// The valid IBAN that every row with an account uses. The bad IBANs below differ from it by one
// check digit or by two swapped digits.
const QString Iban = u"DE89370400440532013000"_s;

// The complete fields with the office's bank data, a monthly return for March 2025.
Felder MitKonto()
{
    // The IBAN is stored with spaces, as typed, and the GiroCode below shows it without them. The
    // year also set here is not the one that drives the due date, which comes from the argument
    // passed in.
    Felder f = VollstaendigeFelder();
    f.JahrSE = 2025;
    f.FAIBANEdit = u"DE89 3704 0044 0532 0130 00"_s;
    f.FABICEdit = u"COBADEFFXXX"_s;
    return f;
}
} // namespace

class TestZahlung : public QObject {
    Q_OBJECT

private slots:
    void iban_data()
    {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<bool>("gueltig");
        // Validity rests on the mod-97 check, so a changed check digit or two swapped digits fail.
        // Spaces and lower case are accepted; dashes and a four-character stub are not.
        QTest::newRow("gültig") << Iban << true;
        QTest::newRow("mit Leerzeichen, klein") << u"de89 3704 0044 0532 0130 00"_s << true;
        QTest::newRow("Prüfziffer falsch") << u"DE88370400440532013000"_s << false;
        QTest::newRow("Ziffer vertauscht") << u"DE89370400440532031000"_s << false;
        QTest::newRow("zu kurz") << u"DE89"_s << false;
        QTest::newRow("Zeichen") << u"DE89-3704-0044-0532-0130-00"_s << false;
        QTest::newRow("leer") << QString() << false;
    }
    void iban()
    {
        QFETCH(QString, iban);
        QFETCH(bool, gueltig);
        QCOMPARE(IstGueltigeIBAN(iban), gueltig);
    }

    // The code's text, line by line as EPC069-12 version 002 has it.
    void giroCode_data()
    {
        QTest::addColumn<QString>("bic");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("iban");
        QTest::addColumn<qint64>("cent");
        QTest::addColumn<QString>("zweck");
        QTest::addColumn<QString>("text");
        const QString zweck = u"StNr 181/815/08155 USt 03/2025"_s;
        // The text has these lines in order: BCD, 002, 1, SCT, the BIC, the name, the IBAN, EUR
        // with the amount (two decimals and a point), two empty lines, and then the purpose. The
        // cent column is multiplied by 100 to reach ten-thousandths.
        QTest::newRow("mit BIC") << u"COBADEFFXXX"_s << u"Finanzamt München"_s << Iban << qint64(123456) << zweck
                                 << u"BCD\n002\n1\nSCT\nCOBADEFFXXX\nFinanzamt München\nDE89370400440532013000\n"
                                    u"EUR1234.56\n\n\nStNr 181/815/08155 USt 03/2025"_s;
        QTest::newRow("ohne BIC") << QString() << u"Finanzamt München"_s << Iban << qint64(5) << zweck
                                  << u"BCD\n002\n1\nSCT\n\nFinanzamt München\nDE89370400440532013000\nEUR0.05\n\n\n"
                                     u"StNr 181/815/08155 USt 03/2025"_s;
        // A BIC of the wrong shape leaves its line empty but does not stop the code.
        QTest::newRow("BIC falscher Form bleibt weg")
            << u"COBA DE"_s << u"FA"_s << Iban << qint64(100) << zweck
            << u"BCD\n002\n1\nSCT\n\nFA\nDE89370400440532013000\nEUR1.00\n\n\n"
               u"StNr 181/815/08155 USt 03/2025"_s;
        // The name is cut to 70 characters. The prefix has 28 characters and 60 x are added,
        // making 88, so 42 x remain.
        QTest::newRow("langer Name auf 70 Zeichen")
            << u"MARKDEF1700"_s << QString(u"Freistaat Bayern, Finanzamt "_s + QString(60, u'x')) << Iban << qint64(100)
            << zweck
            << QString(u"BCD\n002\n1\nSCT\nMARKDEF1700\nFreistaat Bayern, Finanzamt "_s + QString(42, u'x')
                       + u"\nDE89370400440532013000\nEUR1.00\n\n\nStNr 181/815/08155 USt 03/2025"_s);
        // A line break inside the name becomes a space, since a newline would shift every later
        // line. With an empty purpose the trailing empty lines are dropped, and the text ends
        // after the amount.
        QTest::newRow("Zeilenumbruch im Namen")
            << QString() << u"Finanzamt\nMünchen"_s << Iban << qint64(100) << QString()
            << u"BCD\n002\n1\nSCT\n\nFinanzamt München\nDE89370400440532013000\n"
               u"EUR1.00"_s;
        // 99999999999 cent (999999999.99 euro) is the largest amount accepted. One cent more
        // yields empty text, as do a zero amount, an invalid IBAN and a name of blanks only.
        QTest::newRow("größter Betrag") << QString() << u"FA"_s << Iban << qint64(99999999999) << zweck
                                        << u"BCD\n002\n1\nSCT\n\nFA\nDE89370400440532013000\nEUR999999999.99\n\n\n"
                                           u"StNr 181/815/08155 USt 03/2025"_s;
        QTest::newRow("Betrag zu groß") << QString() << u"FA"_s << Iban << qint64(100000000000) << zweck << QString();
        QTest::newRow("kein Betrag") << QString() << u"FA"_s << Iban << qint64(0) << zweck << QString();
        QTest::newRow("IBAN ungültig") << QString() << u"FA"_s << u"DE88370400440532013000"_s << qint64(100) << zweck
                                       << QString();
        QTest::newRow("kein Name") << QString() << u"  "_s << Iban << qint64(100) << zweck << QString();
    }
    void giroCode()
    {
        QFETCH(QString, bic);
        QFETCH(QString, name);
        QFETCH(QString, iban);
        QFETCH(qint64, cent);
        QFETCH(QString, zweck);
        QFETCH(QString, text);
        QCOMPARE(GiroCodeText(bic, name, iban, Waehrung::ausZehntausendstel(cent * 100), zweck), text);
    }

    void verwendungszweck_data()
    {
        QTest::addColumn<QString>("zeitraum");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("steuernummer");
        QTest::addColumn<QString>("zweck");
        // The purpose is StNr, the tax number, USt and the period. A month code gives month/year,
        // the quarter code 44 gives a Roman quarter, and SVZ names only the year.
        QTest::newRow("Monat") << u"03"_s << int(Felder::Anmeldung::UStVA) << u"181/815/08155"_s
                               << u"StNr 181/815/08155 USt 03/2025"_s;
        QTest::newRow("Quartal") << u"44"_s << int(Felder::Anmeldung::UStVA) << u"181/815/08155"_s
                                 << u"StNr 181/815/08155 USt IV. Vj. 2025"_s;
        QTest::newRow("Sondervorauszahlung") << u"01"_s << int(Felder::Anmeldung::SVZ) << u"181/815/08155"_s
                                             << u"StNr 181/815/08155 USt Sondervorauszahlung 2025"_s;
        // With the tax number field empty, the number appears in its unbroken 13-digit form
        // instead.
        QTest::newRow("ohne Steuernummer die ELSTER-Steuernummer")
            << u"03"_s << int(Felder::Anmeldung::UStVA) << QString() << u"StNr 9181081508155 USt 03/2025"_s;
    }
    void verwendungszweck()
    {
        QFETCH(QString, zeitraum);
        QFETCH(int, art);
        QFETCH(QString, steuernummer);
        QFETCH(QString, zweck);
        Felder f = MitKonto();
        f.PeriodeCombo = zeitraum;
        f.Art = Felder::Anmeldung(art);
        f.FASteuernummerEdit = steuernummer;
        // The year comes from the second argument, not from the fields.
        QCOMPARE(Verwendungszweck(f, 2025), zweck);
    }

    // Payment, refund, zero, collection and missing account: the case, the code and the remark.
    void auskunft_data()
    {
        QTest::addColumn<QString>("betrag");
        QTest::addColumn<bool>("konto");
        QTest::addColumn<bool>("lastschrift");
        QTest::addColumn<bool>("kz26");
        QTest::addColumn<int>("fall");
        QTest::addColumn<bool>("code");
        QTest::addColumn<QString>("problem");
        // A positive amount is a payment and a negative one a refund. Zero is Null, and so is
        // 0.004, which is under a cent. An empty amount is Keiner. Only a payment ever gets a
        // code.
        const int zahlung = int(Zahlungshinweis::Fall::Zahlung);
        QTest::newRow("Zahlung") << u"1234.56"_s << true << false << false << zahlung << true << QString();
        QTest::newRow("Erstattung") << u"-50.00"_s << true << false << false << int(Zahlungshinweis::Fall::Erstattung)
                                    << false << QString();
        QTest::newRow("null") << u"0.00"_s << true << false << false << int(Zahlungshinweis::Fall::Null) << false
                              << QString();
        QTest::newRow("weniger als ein Cent")
            << u"0.004"_s << true << false << false << int(Zahlungshinweis::Fall::Null) << false << QString();
        QTest::newRow("kein Betrag") << QString() << true << false << false << int(Zahlungshinweis::Fall::Keiner)
                                     << false << QString();
        // A direct debit gets no code. Once Kz26 is set the debit counts as revoked, so the code
        // returns and the Lastschrift flag is cleared.
        QTest::newRow("Lastschrift") << u"10.00"_s << true << true << false << zahlung << false << QString();
        QTest::newRow("Lastschrift widerrufen (Kz26)")
            << u"10.00"_s << true << true << true << zahlung << true << QString();
        // Without IBAN and BIC the case stays a payment, but it gets no code and a remark telling
        // where to find the account.
        QTest::newRow("ohne Bankverbindung") << u"10.00"_s << false << false << false << zahlung << false
                                             << u"Die Bankverbindung des Finanzamts fehlt (keine Daten zum Finanzamt): "
                                                u"entnehmen Sie sie einem Schreiben des Finanzamts."_s;
    }
    void auskunft()
    {
        QFETCH(QString, betrag);
        QFETCH(bool, konto);
        QFETCH(bool, lastschrift);
        QFETCH(bool, kz26);
        QFETCH(int, fall);
        QFETCH(bool, code);
        QFETCH(QString, problem);
        Felder f = MitKonto();
        if (!konto)
            f.FAIBANEdit = f.FABICEdit = QString();
        f.OptLastschriftCB = lastschrift;
        f.K26CB = kz26;
        // The year passed is 2024 while JahrSE says 2025, and the due date follows the argument.
        const Zahlungsauskunft a = ErstelleZahlungsauskunft(f, 2024, betrag, {});
        QCOMPARE(int(a.Zahlung.Art), fall);
        QCOMPARE(!a.Zahlung.GiroCode.isEmpty(), code);
        QCOMPARE(a.Zahlung.Problem, problem);
        QCOMPARE(a.Zahlung.Lastschrift, lastschrift && !kz26);
        // The due date is there whatever the payment.
        QCOMPARE(a.Frist.Datum, QDate(2024, 4, 10));
        // The credit-by date is checked only in payment rows.
        if (fall == zahlungFall())
            QCOMPARE(a.Zahlung.GutschriftBis, QDate(2024, 4, 10));
    }

    void invalideIban()
    {
        Felder f = MitKonto();
        // A wrong check digit blocks the code, and the remark names the invalid IBAN rather than a
        // missing account.
        f.FAIBANEdit = u"DE88370400440532013000"_s;
        const Zahlungsauskunft a = ErstelleZahlungsauskunft(f, 2025, u"10.00"_s, {});
        QVERIFY(a.Zahlung.GiroCode.isEmpty());
        QVERIFY(a.Zahlung.Problem.startsWith(u"Die IBAN des Finanzamts ist ungültig"_s));
    }

    // The whole text of a payment, as `--batch show` and the success message print it.
    void text()
    {
        Felder f = MitKonto();
        f.FAKontoinhaberEdit = u"Freistaat Bayern"_s;
        // 1234.5 is padded to two decimals: EUR1234.50 in the code, and 1.234,50 EUR with German
        // separators in the text.
        const Zahlungsauskunft zahlung = ErstelleZahlungsauskunft(f, 2025, u"1234.5"_s, {});
        QCOMPARE(zahlung.Zahlung.GiroCode,
                 u"BCD\n002\n1\nSCT\nCOBADEFFXXX\nFreistaat Bayern\nDE89370400440532013000\nEUR1234.50\n\n\n"
                 u"StNr 181/815/08155 USt 03/2025"_s);
        // Labels fill a column of 19 characters. The IBAN is shown in groups of four, and the
        // credit-by line repeats the due date.
        QCOMPARE(ZahlungsauskunftAlsText(zahlung),
                 u"Fällig am:         Donnerstag, 10.04.2025\n"
                 u"Zahlung:           1.234,50 EUR an das Finanzamt zu zahlen\n"
                 u"Empfänger:         Freistaat Bayern\n"
                 u"IBAN:              DE89 3704 0044 0532 0130 00\n"
                 u"BIC:               COBADEFFXXX\n"
                 u"Verwendungszweck:  StNr 181/815/08155 USt 03/2025\n"
                 u"Gutschrift bis:    Donnerstag, 10.04.2025 auf dem Konto des Finanzamts (eine Überweisung gilt "
                 u"am Tag der Gutschrift als gezahlt)"_s);

        // Only the IBAN and the holder are cleared, so the BIC line still prints and the recipient
        // shows the office's name instead. The missing account then appears as a Hinweis line.
        f.FAIBANEdit.clear();
        f.FAKontoinhaberEdit.clear();
        // This period's tenth falls on a Saturday, so the due date moves to the Monday and the
        // line lists the skipped weekend days.
        f.PeriodeCombo = u"04"_s;
        const Zahlungsauskunft ohneKonto = ErstelleZahlungsauskunft(f, 2025, u"12.00"_s, {});
        QCOMPARE(ZahlungsauskunftAlsText(ohneKonto),
                 u"Fällig am:         Montag, 12.05.2025 (statt 10.05.2025: Samstag, 10.05.2025; Sonntag, 11.05.2025)\n"
                 u"Zahlung:           12,00 EUR an das Finanzamt zu zahlen\n"
                 u"Empfänger:         Finanzamt München\n"
                 u"BIC:               COBADEFFXXX\n"
                 u"Verwendungszweck:  StNr 181/815/08155 USt 04/2025\n"
                 u"Gutschrift bis:    Montag, 12.05.2025 auf dem Konto des Finanzamts (eine Überweisung gilt am "
                 u"Tag der Gutschrift als gezahlt)\n"
                 u"Hinweis:           Die Bankverbindung des Finanzamts fehlt (keine Daten zum Finanzamt): entnehmen "
                 u"Sie sie einem Schreiben des Finanzamts."_s);

        const Zahlungsauskunft erstattung = ErstelleZahlungsauskunft(f, 2025, u"-7.5"_s, {});
        // The second argument narrows the label column to 12 characters. A refund prints only the
        // due date and the refund line, with no remark about the cleared account.
        QCOMPARE(ZahlungsauskunftAlsText(erstattung, 12),
                 u"Fällig am:  Montag, 12.05.2025 (statt 10.05.2025: Samstag, 10.05.2025; Sonntag, 11.05.2025)\n"
                 u"Zahlung:    Erstattung von 7,50 EUR – nichts zu zahlen"_s);
    }

    // The application names its own deadline; the special advance payment is due with it.
    void antraege()
    {
        Felder f = MitKonto();
        // A DFV without an amount gives case Keiner, and its first line reads Abgabe bis: instead
        // of a payment date.
        f.Art = Felder::Anmeldung::DFV;
        f.PeriodeCombo = u"41"_s;
        const Zahlungsauskunft dfv = ErstelleZahlungsauskunft(f, 2025, QString(), {});
        QCOMPARE(dfv.Frist.Datum, QDate(2025, 4, 10));
        QCOMPARE(ZahlungsauskunftZeilen(dfv).value(0).first, u"Abgabe bis:"_s);
        QCOMPARE(int(dfv.Zahlung.Art), int(Zahlungshinweis::Fall::Keiner));

        f.Art = Felder::Anmeldung::SVZ;
        f.PeriodeCombo = u"01"_s;
        // For SVZ the tenth of the month falls on a weekend in the year passed, so the date moves
        // to the Monday. The whole amount of 500 goes into the code as EUR500.00.
        const Zahlungsauskunft svz = ErstelleZahlungsauskunft(f, 2024, u"500"_s, {});
        QCOMPARE(svz.Frist.Datum, QDate(2024, 2, 12));
        QCOMPARE(svz.Zahlung.Verwendungszweck, u"StNr 181/815/08155 USt Sondervorauszahlung 2024"_s);
        QVERIFY(svz.Zahlung.GiroCode.contains(u"\nEUR500.00\n"_s));
    }

private:
    // Gives the payment case as an int, so the data rows and the check compare like with like.
    static int zahlungFall() { return int(Zahlungshinweis::Fall::Zahlung); }
};

QTEST_GUILESS_MAIN(TestZahlung)
#include "test_zahlung.moc"
