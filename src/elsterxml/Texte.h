#pragma once
// German texts of the ELSTER document.

#include <QString>

namespace TexteXML {
// Log lines; the leading blanks show how the builders nest.
inline const QString ErstelleXMLDatei = QStringLiteral("Erstelle XML-Datei");
inline const QString XMLDateiAbgeschlossen = QStringLiteral("Erstellen der XML-Datei abgeschlossen");
inline const QString XMLDateiFehlgeschlagen = QStringLiteral("Erstellen der XML-Datei fehlgeschlagen");
inline const QString ErstelleDatenteil = QStringLiteral(" Erstelle Datenteil");
inline const QString DatenteilAbgeschlossen = QStringLiteral(" Erstellung Datenteil abgeschlossen");
inline const QString ErstelleNutzdatenblock = QStringLiteral("  Erstelle Nutzdatenblock");
inline const QString NutzdatenblockAbgeschlossen = QStringLiteral("  Erstellung Nutzdatenblock abgeschlossen");
inline const QString ErstelleNutzdatenHeader = QStringLiteral("   Erstelle Nutzdaten-Header");
inline const QString NutzdatenHeaderAbgeschlossen = QStringLiteral("   Erstellung Nutzdaten-Header abgeschlossen");
inline const QString ErstelleNutzdaten = QStringLiteral("   Erstelle Nutzdaten");
inline const QString NutzdatenAbgeschlossen = QStringLiteral("   Erstellung Nutzdaten abgeschlossen");
inline const QString ErstelleAnmeldungssteuern = QStringLiteral("    Erstelle Anmeldungssteuern");
inline const QString AnmeldungssteuernAbgeschlossen = QStringLiteral("    Erstellung Anmeldungssteuern abgeschlossen");
inline const QString ErstelleDatenlieferant = QStringLiteral("     Erstelle Datenlieferant");
inline const QString DatenlieferantAbgeschlossen = QStringLiteral("     Erstellung Datenlieferant abgeschlossen");
inline const QString ErstelleSteuerfall = QStringLiteral("     Erstelle Steuerfall");
inline const QString SteuerfallAbgeschlossen = QStringLiteral("     Erstellung Steuerfall abgeschlossen");
inline const QString ErstelleBerater = QStringLiteral("      Erstelle Berater");
inline const QString BeraterAbgeschlossen = QStringLiteral("      Erstellung Berater abgeschlossen");
inline const QString ErstelleUnternehmer = QStringLiteral("      Erstelle Unternehmer");
inline const QString UnternehmerAbgeschlossen = QStringLiteral("      Erstellung Unternehmer abgeschlossen");
inline const QString ErstelleAnmeldung = QStringLiteral("      Erstelle UStVA/DFV/SVZ");
inline const QString AnmeldungAbgeschlossen = QStringLiteral("      Erstellung UStVA/DFV/SVZ abgeschlossen");

// %1 file name, %2 the system's reason.
inline const QString DateiNichtSchreibbar = QStringLiteral("Datei %1 kann nicht geschrieben werden. %2");
inline const QString AntwortKeinXML =
    QStringLiteral("Das von ERiC zurückgegebene Dokument ist kein gültiges XML-Dokument.");
// %1 the text of the money field.
inline const QString KeinBetrag = QStringLiteral("'%1' ist kein gültiger Gleitkommawert");
// %1 the figure's number, %2 the amount.
inline const QString NegativerBetrag =
    QStringLiteral("Die Kennzahl %1 darf nicht negativ sein (Betrag %2). Bitte korrigieren Sie den Wert.");
// %1 the figure's number, %2 the amount.
inline const QString BetragZuGross =
    QStringLiteral("Der Betrag der Kennzahl %1 (%2) hat mehr Stellen, als ELSTER annimmt.");
// %1 the host's code, %2 the tax year.
inline const QString NichtImFormular =
    QStringLiteral("Die Kennzahl %1 der Kennzahlendatei gibt es in der Umsatzsteuer-Voranmeldung %2 nicht.");
// %1 the figure's number.
inline const QString Doppelt =
    QStringLiteral("Die Kennzahl %1 kommt in der Kennzahlendatei unter zwei verschiedenen Codes vor.");
// %1 the host's code, %2 the tax year.
inline const QString KeinBetragsfeld =
    QStringLiteral("Die Kennzahl %1 der Kennzahlendatei ist in der Umsatzsteuer-Voranmeldung %2 kein Betrag; die "
                   "Kennzahlendatei kann sie nicht angeben.");
// %1 the host's code.
inline const QString Kz70AusDatei = QStringLiteral(
    "Die Kennzahl %1 der Kennzahlendatei ist das Datum des Wechsels zur Regelbesteuerung (Kennzahl 70). Es wird "
    "im Feld \"Wechsel zur Regelbesteuerung am\" angegeben, nicht in der Kennzahlendatei.");
// %1 the date, %2 the tax year, %3 the first year whose form has Kz70.
inline const QString Kz70NichtImFormular =
    QStringLiteral("Der Wechsel zur Regelbesteuerung am %1 (Kennzahl 70) kann erst ab der Umsatzsteuer-Voranmeldung %3 "
                   "angegeben werden, nicht in der Voranmeldung %2.");
// %1 the year, %2 and %3 the oldest and newest year the program has a form for.
inline const QString KeinFormular = QStringLiteral(
    "Für das Jahr %1 gibt es in diesem Programm kein Formular der Umsatzsteuer-Voranmeldung; es übermittelt "
    "die Jahre %2 bis %3.");
} // namespace TexteXML
