#pragma once
// German texts of the figure list.

#include <QString>

namespace TexteKenner {
// %1 file name, %2 the system's reason.
inline const QString DateiNichtLesbar = QStringLiteral("Datei %1 kann nicht geöffnet werden. %2");
// %1 the amount text after "." became ",".
inline const QString KeineZahl = QStringLiteral("'%1' ist kein gültiger Gleitkommawert");
// %1 the missing field index.
inline const QString Listenindex = QStringLiteral("Listenindex außerhalb des gültigen Bereichs (%1)");
inline const QString SummeZuGross =
    QStringLiteral("Die Summe der Kennzahlen ist zu groß, um sie als Betrag zu führen.");
// %1 the amount as the line states it.
inline const QString K83BIgnoriert =
    QStringLiteral("Zeile K83B (%1) der Kennzahlendatei nicht übernommen: Kennzahl 83 wird berechnet");
} // namespace TexteKenner

// Due dates, holidays and the payment of a return.
namespace TexteFaelligkeit {
inline const QString Montag = QStringLiteral("Montag");
inline const QString Dienstag = QStringLiteral("Dienstag");
inline const QString Mittwoch = QStringLiteral("Mittwoch");
inline const QString Donnerstag = QStringLiteral("Donnerstag");
inline const QString Freitag = QStringLiteral("Freitag");
inline const QString Samstag = QStringLiteral("Samstag");
inline const QString Sonntag = QStringLiteral("Sonntag");

inline const QString FeiertagNeujahr = QStringLiteral("Neujahr");
inline const QString FeiertagDreiKoenige = QStringLiteral("Heilige Drei Könige");
inline const QString FeiertagFrauentag = QStringLiteral("Internationaler Frauentag");
inline const QString FeiertagKarfreitag = QStringLiteral("Karfreitag");
inline const QString FeiertagOstersonntag = QStringLiteral("Ostersonntag");
inline const QString FeiertagOstermontag = QStringLiteral("Ostermontag");
inline const QString FeiertagArbeit = QStringLiteral("Tag der Arbeit");
inline const QString FeiertagBefreiung = QStringLiteral("Tag der Befreiung");
inline const QString FeiertagHimmelfahrt = QStringLiteral("Christi Himmelfahrt");
inline const QString FeiertagPfingstsonntag = QStringLiteral("Pfingstsonntag");
inline const QString FeiertagPfingstmontag = QStringLiteral("Pfingstmontag");
inline const QString FeiertagFronleichnam = QStringLiteral("Fronleichnam");
inline const QString FeiertagFriedensfest = QStringLiteral("Augsburger Hohes Friedensfest");
inline const QString FeiertagMariae = QStringLiteral("Mariä Himmelfahrt");
inline const QString FeiertagKindertag = QStringLiteral("Weltkindertag");
inline const QString FeiertagEinheit = QStringLiteral("Tag der Deutschen Einheit");
inline const QString FeiertagReformation = QStringLiteral("Reformationstag");
inline const QString FeiertagAllerheiligen = QStringLiteral("Allerheiligen");
inline const QString FeiertagBussUndBettag = QStringLiteral("Buß- und Bettag");
inline const QString FeiertagWeihnachten1 = QStringLiteral("1. Weihnachtstag");
inline const QString FeiertagWeihnachten2 = QStringLiteral("2. Weihnachtstag");
// %1 the state in the genitive ("Sachsens").
inline const QString GeltungTeile = QStringLiteral("in Teilen %1");
inline const QString GeltungAugsburg = QStringLiteral("in Augsburg");

inline const QString KeineFaelligkeit = QStringLiteral("keine (Zeitraum ohne Abgabefrist)");
// %1 the 10th, %2 the days passed over.
inline const QString VerschobenVon = QStringLiteral(" (statt %1: %2)");
// %1 why the extension is in force.
inline const QString DauerfristAngewandt = QStringLiteral("mit Dauerfristverlängerung (%1)");
inline const QString SVZFehlt =
    QStringLiteral("Die Sondervorauszahlung des Jahres ist nicht als angenommen verzeichnet; ohne sie gilt die "
                   "Dauerfristverlängerung für Monatszahler nicht.");
// %1 the holiday with where it holds, %2 the later day.
inline const QString OertlichSpaeter = QStringLiteral("Wo %1 Feiertag ist, endet die Frist erst am %2.");
inline const QString LandUnbekannt =
    QStringLiteral("Das Land des Finanzamts ist nicht bekannt: Feiertage sind nicht berücksichtigt.");
inline const QString DauerfristEinstellungen = QStringLiteral("laut Einstellungen");
// %1 the day the application was accepted.
inline const QString DauerfristAngenommen = QStringLiteral("Antrag vom %1 angenommen");

// The reference of a transfer: %1 the tax number, %2 what is paid for.
inline const QString VerwendungszweckText = QStringLiteral("StNr %1 USt %2");
// %1 month, %2 year: "03/2025".
inline const QString ZeitraumMonat = QStringLiteral("%1/%2");
// %1 the quarter in Roman numerals, %2 year: "I. Vj. 2025".
inline const QString ZeitraumVierteljahr = QStringLiteral("%1. Vj. %2");
// %1 year.
inline const QString ZeitraumSVZ = QStringLiteral("Sondervorauszahlung %1");

inline const QString KontoFehlt =
    QStringLiteral("Die Bankverbindung des Finanzamts fehlt (keine Daten zum Finanzamt): entnehmen Sie sie einem "
                   "Schreiben des Finanzamts.");
inline const QString IBANUngueltig = QStringLiteral(
    "Die IBAN des Finanzamts ist ungültig: entnehmen Sie die Bankverbindung einem Schreiben des Finanzamts.");
inline const QString BetragZuGross = QStringLiteral("Der Betrag ist für einen Zahlungscode zu groß.");

// Labels of the lines.
inline const QString LabelFaellig = QStringLiteral("Fällig am:");
inline const QString LabelAbgabe = QStringLiteral("Abgabe bis:");
inline const QString LabelZahlung = QStringLiteral("Zahlung:");
inline const QString LabelEmpfaenger = QStringLiteral("Empfänger:");
inline const QString LabelIBAN = QStringLiteral("IBAN:");
inline const QString LabelBIC = QStringLiteral("BIC:");
inline const QString LabelVerwendungszweck = QStringLiteral("Verwendungszweck:");
inline const QString LabelGutschrift = QStringLiteral("Gutschrift bis:");
inline const QString LabelHinweis = QStringLiteral("Hinweis:");

// %1 the amount with "EUR".
inline const QString ZuZahlen = QStringLiteral("%1 an das Finanzamt zu zahlen");
inline const QString Erstattung = QStringLiteral("Erstattung von %1 – nichts zu zahlen");
inline const QString Nullbetrag = QStringLiteral("0,00 EUR – nichts zu zahlen");
inline const QString Lastschrift =
    QStringLiteral("Das Finanzamt zieht den Betrag am Fälligkeitstag per Lastschrift ein – nichts zu überweisen.");
// %1 the due day.
inline const QString GutschriftBis =
    QStringLiteral("%1 auf dem Konto des Finanzamts (eine Überweisung gilt am Tag der Gutschrift als gezahlt)");
} // namespace TexteFaelligkeit
