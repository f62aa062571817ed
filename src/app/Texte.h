#pragma once
// User texts of start-up and the main window.

#include <QString>

namespace TexteApp {
inline const QString Anwendungstitel = QStringLiteral("Tamrel Elster Modul");
inline const QString Hilfedatei = QStringLiteral("tamrelelster.chm");
inline const QString FensterTitel = QStringLiteral("Tamrel Elster - Ver.");
inline const QString SimulationZusatz = QStringLiteral(" [Simulation]");

inline const QString ParameterNachUpdate =
    QStringLiteral("Fehler beim Laden der Parameter nach dem Update.\r\nStarten Sie die Elster-Übertragung erneut !");
inline const QString ZuWenigParameterLog = QStringLiteral("Es wurden unzureichende Parameter übergeben");
inline const QString ZuWenigParameter =
    QStringLiteral("Es wurden unzureichende Parameter übergeben.\r\n\r\nDieses Programm kann nur von Tamrel EA oder "
                   "Tamrel Fibu\r\naufgerufen werden.");
inline const QString AlteVersionLog = QStringLiteral(
    "Dieses Elster-Modul ist für eine neuere Version der Fibu/EA entwickelt worden. Bitte führen Sie ein Update aus!");
inline const QString AlteVersion = QStringLiteral("Dieses Elster-Modul ist für eine neuere Version der Fibu/EA "
                                                  "entwickelt worden.\r\nBitte führen Sie ein Update aus!");
inline QString DateiFehlt(const QString& aPfad)
{
    return QStringLiteral("Die Übergebene Datei \r\n") + aPfad + QStringLiteral("\r\nexistiert nicht.");
}
inline QString KeineDatei(const QString& aPfad)
{
    return QStringLiteral("Die Übergebene Datei \r\n") + aPfad + QStringLiteral("\r\nist keine gewöhnliche Datei.");
}
inline QString ToterLink(const QString& aPfad)
{
    return QStringLiteral("Die Übergebene Datei \r\n") + aPfad
        + QStringLiteral("\r\nist eine Verknüpfung auf eine Datei, die es nicht gibt.");
}
inline QString EinstellungsordnerFehlt(const QString& aPfad)
{
    return aPfad.isEmpty() ? QStringLiteral("Es wurde kein Ordner für die Einstellungen übergeben.")
                           : QStringLiteral("Der übergebene Ordner für die Einstellungen \r\n") + aPfad
            + QStringLiteral("\r\nexistiert nicht.");
}
inline QString ZeitraumUngueltig(const QString& aZeitraum)
{
    return QStringLiteral("Der übergebene Zeitraum ") + aZeitraum
        + QStringLiteral(" ist ungültig: erwartet werden sechs Ziffern, zwei für den Zeitraum und vier für das Jahr "
                         "(zum Beispiel 012025).");
}
inline QString PeriodeUngueltig(const QString& aZeitraum, const QString& aPeriode)
{
    return QStringLiteral("Der übergebene Zeitraum ") + aZeitraum + QStringLiteral(" ist ungültig: ") + aPeriode
        + QStringLiteral(" ist kein Voranmeldungszeitraum; gültig sind 01 bis 12 für die Monate und 41 bis 44 für "
                         "die Quartale.");
}
inline QString DateinameUngueltigKodiert(const QString& aPfad)
{
    return QStringLiteral("Der Name der übergebenen Datei \r\n") + aPfad
        + QStringLiteral("\r\nist im Dateisystem nicht gültig kodiert; benennen Sie die Datei um.");
}
inline const QString ParameterdateiUnlesbar = QStringLiteral("Die Parameterdatei kann nicht gelesen werden: ");
inline const QString ProgrammEnde = QStringLiteral("Programm wird beendet");
inline const QString ZuWenigSpeicher =
    QStringLiteral("Für diese Aktion reicht der Arbeitsspeicher nicht aus; sie wurde abgebrochen.");

// Batch mode's refusals.
inline const QString SendenBrauchtJa = QStringLiteral("Eine echte Übertragung im Stapelbetrieb braucht --yes.");
inline const QString NichtFreigegeben = QStringLiteral("Die Aktion ist nicht freigegeben. ");
inline const QString UnvollstaendigeFelder = QStringLiteral("Unvollständige Felder: ");
inline const QString KeineFelder = QStringLiteral("keine");

// Batch mode's answer when a period was already filed: how to file it again.
inline const QString DoppeltBerichtigen =
    QStringLiteral(" Senden Sie sie mit --flags 10 als berichtigte Anmeldung oder mit --again erneut.");
inline const QString DoppeltNochmal = QStringLiteral(" Senden Sie sie mit --again erneut.");

// Standard input gives the PIN and the proxy password, a line each.
inline QString EingabezeileZuLang(int aGrenze)
{
    return QStringLiteral("Die Zeile auf der Standardeingabe ist länger als %1 Zeichen; sie wird nicht gelesen.")
        .arg(aGrenze);
}
inline const QString ProgrammordnerUnbekannt = QStringLiteral(
    "Der Programmordner lässt sich nicht bestimmen: sein Name ist im Dateisystem nicht gültig kodiert.\r\n"
    "Kopieren Sie das Programm in einen Ordner mit einem gültigen Namen.");

inline const QString AuthPasswordHint =
    QStringLiteral("Wenn das Sicherheits-Feld \"Passwort\" freigelassen wird, wird das Passwort bei jeder Übertragung "
                   "abgefragt.\r\n\r\nDies ist sicherer.");

// Two-line captions of the three main actions; each line break is LF followed by CR.
inline const QString PrintCaption = QStringLiteral("UStVA\n\rdrucken");
inline const QString SendenCaption = QStringLiteral("ElStEr\n\rsenden");
inline const QString TestsendungCaption = QStringLiteral("ElStEr\n\rTestsendung");

// The file for Mein ELSTER: the action's caption, the same in two lines on its button, and what batch
// mode prints.
inline const QString MeinElsterCaption = QStringLiteral("Für Mein ELSTER speichern…");
inline const QString MeinElsterKnopf = QStringLiteral("Für Mein ELSTER\nspeichern…");
inline const QString MeinElsterTipp =
    QStringLiteral("Die Voranmeldung als Datei speichern, die Sie in Mein ELSTER in das Formular hochladen");
inline const QString MeinElsterNichtFreigegeben =
    QStringLiteral("Die Datei für Mein ELSTER ist noch nicht möglich. Unvollständige Felder: ");
inline const QString MeinElsterStapelDatei = QStringLiteral("Datei für Mein ELSTER: ");
inline const QString MeinElsterStapelPruefung = QStringLiteral("Prüfung durch ERiC: ");
inline const QString MeinElsterStapelOhnePruefung = QStringLiteral("nicht ausgeführt");
// %1 errors, %2 hints.
inline const QString MeinElsterStapelBefunde = QStringLiteral("%1 Fehler, %2 Hinweise");
} // namespace TexteApp

// Hints of the readiness check; %1 is always the field's label in quotes.
namespace TextePruefung {
// %2 the character and its code.
inline const QString ZeichenNichtErlaubt =
    QStringLiteral("Das Feld %1 enthält das Zeichen %2, das ELSTER nicht annimmt.");
// %2 the number of characters ELSTER takes.
inline const QString ZuLang = QStringLiteral("Das Feld %1 ist länger als die %2 Zeichen, die ELSTER annimmt.");
// %2 what the fields make together, %3 its length limit.
inline const QString ZusammenZuLang =
    QStringLiteral("Das Feld %1 macht %2 länger als die %3 Zeichen, die ELSTER für den Datenlieferanten annimmt.");
inline const QString NameDesLieferanten = QStringLiteral("\"Name, Vorname\"");
inline const QString StrasseDesLieferanten = QStringLiteral("\"Straße Hausnummer Zusatz\"");
inline const QString OrtDesLieferanten = QStringLiteral("den Ort");
inline const QString HausnummerOhneZiffer =
    QStringLiteral("Die Hausnummer im Feld %1 muss mit einer Ziffer beginnen (zum Beispiel 12b).");
inline const QString HausnummerZuLang = QStringLiteral("Die Hausnummer im Feld %1 hat mehr als neun Ziffern.");
inline const QString PLZ = QStringLiteral("Das Feld %1 muss eine fünfstellige Postleitzahl enthalten.");
inline const QString WIdNr = QStringLiteral(
    "Die Wirtschafts-Identifikationsnummer im Feld %1 besteht aus \"DE\" und neun Ziffern (DE123456789).");
inline const QString BegruendungFehlt =
    QStringLiteral("Kennzahl 23 ist angekreuzt, aber das Feld %1 mit den ergänzenden Angaben ist leer.");
inline const QString SVZNegativ = QStringLiteral("Die Sondervorauszahlung im Feld %1 darf nicht negativ sein.");
// %1 the whole euros that are sent.
inline QString SVZCentEntfallen(const QString& aEuro)
{
    return QStringLiteral("Die Sondervorauszahlung (Kz38) wird in vollen Euro angemeldet: übertragen werden %1, "
                          "die Cent entfallen.")
        .arg(aEuro);
}
// %1 the field, %2 the chosen office's number.
inline const QString ElsterSteuernummerAnderesAmt = QStringLiteral(
    "Die Steuernummer im Feld %1 gehört nicht zum gewählten Finanzamt %2. Klicken Sie bei der Steuernummer auf "
    "\"berechnen\".");
inline QString ZeitraumNichtVerwendbar(const QString& aPeriode)
{
    return (aPeriode.isEmpty() ? QStringLiteral("Das Buchhaltungsprogramm hat keinen Voranmeldungszeitraum übergeben.")
                               : QStringLiteral("Das Buchhaltungsprogramm hat den Zeitraum %1 übergeben; er ist kein "
                                                "Voranmeldungszeitraum.")
                                     .arg(aPeriode))
        + QStringLiteral(" Senden ist nur für einen Monat (01 bis 12) oder ein Quartal (41 bis 44) möglich: rufen Sie "
                         "die Übertragung dort für einen solchen Zeitraum erneut auf.");
}
// The program cannot build the return from the figure file; %1 why.
inline QString AnmeldungAbgelehnt(const QString& aGrund)
{
    return QStringLiteral("Die Anmeldung kann so nicht übermittelt werden: ") + aGrund;
}
// %2 the text of the field.
inline const QString Kz70KeinDatum = QStringLiteral(
    "\"%2\" im Feld %1 ist kein gültiges Datum. Das Datum des Wechsels zur Regelbesteuerung wird als TT.MM.JJJJ "
    "angegeben, zum Beispiel 01.07.2025.");
// %2 the year of the period.
inline const QString Kz70FalschesJahr = QStringLiteral(
    "Das Jahr des Wechsels zur Regelbesteuerung im Feld %1 muss das Jahr des Voranmeldungszeitraums sein (%2).");
// %2 the year of the period; aAb the first year whose form has Kz70.
inline QString Kz70NichtImFormular(int aAb)
{
    return QStringLiteral("Den Wechsel zur Regelbesteuerung (Feld %1, Kennzahl 70) gibt es in der "
                          "Umsatzsteuer-Voranmeldung %2 nicht, erst ab ")
        + QString::number(aAb) + QLatin1Char('.');
}
} // namespace TextePruefung
