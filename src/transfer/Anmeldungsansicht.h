#pragma once
// The return as it will be sent, for the screen and for `--batch show`: built from the same figure
// list and document builder the transmission uses, without a log line and without ERiC.

#include "basis/Felder.h"
#include "figures/Zahlung.h"
#include "transfer/Historie.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

struct Anmeldungszeile {
    QString Kennzahl;     // "81"; empty for the reason text
    QString Text;         // the form's short text
    QString Wert;         // as on the form: "1.234", "1.234,56", "X" for a ticked flag, or the text
    QString Dokumentwert; // as the document carries it: "1234", "1234.56", "1", or the text
};

struct Anmeldungsansicht {
    QString Art;      // "Umsatzsteuervoranmeldung", "Antrag auf Dauerfristverlängerung", "Sondervorauszahlung"
    QString Zeitraum; // the period code; empty for DFV and SVZ
    int Jahr = 0;
    QString Finanzamt;
    QString Steuernummer;
    QList<Anmeldungszeile> Zeilen;
    QString Kz83Art;          // "Vorauszahlung" or "Überschuss (Erstattung)"; empty without Kz83
    QString Hinweis;          // a note about the year of DFV and SVZ
    QString Fehler;           // the figure file could not be read: its error, and no table
    Zahlungsauskunft Zahlung; // due date and payment (for DFV and SVZ: of the year on the page)

    bool istGueltig() const { return Fehler.isEmpty(); }
};

// Builds the view of the filing in aFelder; the document's date comes from aJetzt. aHistorie tells
// whether a permanent extension was filed and accepted from this folder. aJahr: the year a DFV or SVZ
// is filed for when it is already chosen (batch mode's --next-year); 0 shows the window's year with
// the note that sending asks for it.
Anmeldungsansicht ErstelleAnmeldungsansicht(const Felder& aFelder, const std::function<QDateTime()>& aJetzt,
                                            const QList<Uebermittlung>& aHistorie = {}, int aJahr = 0);

// Why the return of aFelder cannot be built from its figure file (a figure the year's form does not
// have, a negative Kz37, an unknown code), as a transmission would find it; empty when it can be.
QString FehlerDerAnmeldung(const Felder& aFelder, const std::function<QDateTime()>& aJetzt);

// The view as aligned German text lines, one figure per line, then the due date and the payment.
QString AnmeldungsansichtAlsText(const Anmeldungsansicht& aAnsicht);

// The filing in a few words: "Umsatzsteuervoranmeldung 03/2025", "Sondervorauszahlung 2026", a
// corrected one with ", berichtigt"; aJahr 0 leaves the year of a DFV or SVZ out (it is not chosen yet).
QString Anmeldungstitel(const Felder& aFelder, int aJahr);

// The amount of the filing as a sentence part: "Vorauszahlung 1.540,60 € (Kz83)", "Überschuss
// (Erstattung) -12,00 € (Kz83)", "Sondervorauszahlung 1.234 € (Kz38)"; aBetrag as the document carries
// it (BetragDerAnmeldung). Empty without an amount.
QString Anmeldungsbetrag(const Felder& aFelder, const QString& aBetrag);

// A document value in the form's notation: "1234" -> "1.234", "-1234.5" -> "-1.234,50".
QString FormatiereBetrag(const QString& aDokumentwert);
