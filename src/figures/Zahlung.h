#pragma once
// What to pay for a filing, to whom and by when, and the payment code (GiroCode) for it.
//
// The reference follows what the tax offices ask for on a transfer: tax number, tax type and period
// ("StNr 123/456/78901 USt 03/2025"), so the office's cash desk books it without asking.
// The GiroCode is the EPC QR code for SEPA credit transfers (EPC069-12), version 002 (the BIC may stay
// empty within the EEA), character set 1 (UTF-8), identification SCT, with the reference in the
// unstructured remittance line; error correction level M and at most 331 bytes (QR version 13). Its
// lines: BCD, 002, 1, SCT, BIC, name (at most 70 characters), IBAN, "EUR" and the amount with a point
// and two decimals (0.01 to 999999999.99), purpose code, structured reference, unstructured reference
// (at most 140 characters); nothing follows the last filled line.

#include "basis/Felder.h"
#include "figures/Faelligkeit.h"
#include "figures/Waehrung.h"

#include <QDate>
#include <QString>

struct Zahlungshinweis {
    enum class Fall { Keiner, Zahlung, Erstattung, Null };
    Fall Art = Fall::Keiner; // Keiner: the filing carries no amount (an extension application)
    Waehrung Betrag;         // the amount to pay or refunded, never negative
    QString Empfaenger;      // the account holder, else the office's name
    QString IBAN;            // without blanks
    QString BIC;
    QString Verwendungszweck;
    QDate GutschriftBis;      // the day the money must be on the office's account
    bool Lastschrift = false; // the office collects it by direct debit
    QString Problem;          // why there is nothing to transfer to: no or an invalid account, an amount too large
    QString GiroCode;         // the code's text; empty: no code

    bool operator==(const Zahlungshinweis&) const = default;
};

// Due date and payment of one filing, as the page "Anmeldung", the batch output, the success message
// and the printout show them.
struct Zahlungsauskunft {
    QString Art; // "UStVA", "DFV", "SVZ"
    Faelligkeit Frist;
    Zahlungshinweis Zahlung;

    bool operator==(const Zahlungsauskunft&) const = default;
};

// For the filing of aFelder for aJahr (for DFV and SVZ the year filed for): aBetrag is the amount as the
// document carries it (Kz83 of a return, Kz38 of a special advance payment, "1234.56"), empty when it
// has none. The state of the office comes from its number, else from the ELSTER tax number.
Zahlungsauskunft ErstelleZahlungsauskunft(const Felder& aFelder, int aJahr, const QString& aBetrag,
                                          const Dauerfrist& aDauerfrist);

// The state of the tax office of aFelder, as far as it is known.
std::optional<Bundesland> LandDerFelder(const Felder& aFelder);

// The reference of the transfer for the filing of aFelder.
QString Verwendungszweck(const Felder& aFelder, int aJahr);

// An IBAN with correct check digits (ISO 13616, mod 97); blanks are allowed.
bool IstGueltigeIBAN(const QString& aIBAN);
// "DE12 3456 7890 …" for reading.
QString IBANInGruppen(const QString& aIBAN);

// The GiroCode's text; empty when the data cannot make one (no valid IBAN, an amount outside the
// range, more than 331 bytes). Line breaks inside a value become blanks; a name over 70 and a reference
// over 140 characters are cut; a BIC of the wrong form is left out.
QString GiroCodeText(const QString& aBIC, const QString& aName, const QString& aIBAN, Waehrung aBetrag,
                     const QString& aVerwendungszweck);

// "1.234,56 EUR".
QString BetragMitWaehrung(Waehrung aBetrag);

// Label and value of each line, in order: due date, payment, recipient, IBAN, BIC, reference, credit
// day and remarks.
QList<QPair<QString, QString>> ZahlungsauskunftZeilen(const Zahlungsauskunft& aAuskunft);
// The same as text, one "label value" line each, labels aligned to aBreite characters.
QString ZahlungsauskunftAlsText(const Zahlungsauskunft& aAuskunft, int aBreite = 0);
