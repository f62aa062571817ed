#pragma once
// User texts of the pages "Anmeldung" and "Übermittlungen", the findings list and the check button.

#include <QString>

namespace TexteAnmeldung {
// The page captions with their keys (Alt+A, Alt+Ü).
inline const QString ReiterAnmeldung = QStringLiteral("&Anmeldung");
inline const QString ReiterUebermittlungen = QStringLiteral("&Übermittlungen");
inline const QString SpalteKz = QStringLiteral("Kz");
inline const QString SpalteBezeichnung = QStringLiteral("Bezeichnung");
inline const QString SpalteWert = QStringLiteral("Wert");
inline const QString KopfFinanzamt = QStringLiteral("Finanzamt: ");
inline const QString KopfSteuernummer = QStringLiteral("Steuernummer: ");
inline const QString GiroCodeTipp =
    QStringLiteral("GiroCode: mit der Banking-App scannen. Empfänger, IBAN, BIC, Betrag und Verwendungszweck werden "
                   "übernommen; bitte vor dem Absenden prüfen.");

inline const QString SpalteZeit = QStringLiteral("Datum / Zeit");
inline const QString SpalteArt = QStringLiteral("Art");
inline const QString SpalteZeitraum = QStringLiteral("Zeitraum");
inline const QString SpalteSteuernummer = QStringLiteral("Steuernummer");
inline const QString SpalteTest = QStringLiteral("Test / Echt");
inline const QString SpalteErgebnis = QStringLiteral("Ergebnis");
inline const QString SpalteKz83 = QStringLiteral("Kz83");
inline const QString Protokoll = QStringLiteral("Protokoll öffnen");
inline const QString Dokument = QStringLiteral("Gesendetes Dokument öffnen");
inline const QString Antwort = QStringLiteral("Antwort öffnen");
inline const QString Aktualisieren = QStringLiteral("Aktualisieren");
inline const QString NichtLesbar = QStringLiteral("nicht lesbar");
inline const QString TestsendungTipp =
    QStringLiteral("Testsendung: ohne steuerliche Wirkung, die Anmeldung gilt damit nicht als abgegeben.");

inline const QString BefundeTitel = QStringLiteral("Ergebnis der Prüfung");
inline const QString BefundeAnleitung = QStringLiteral("Doppelklicken Sie auf einen Eintrag, um das Feld anzuzeigen.");
inline const QString Fehler = QStringLiteral("Fehler");
inline const QString Hinweis = QStringLiteral("Hinweis");
inline const QString Schliessen = QStringLiteral("Schließen");

inline const QString DoppeltTitel = QStringLiteral("Bereits übermittelt");

// Two-line caption like the other action buttons; the line break is LF followed by CR.
inline const QString PruefenCaption = QStringLiteral("ElStEr\n\rPrüfen");
inline const QString PruefenTipp = QStringLiteral("Voranmeldung von ERiC prüfen lassen, ohne sie zu senden (Strg+U)");
inline const QString PruefenTaste = QStringLiteral("Ctrl+U");
} // namespace TexteAnmeldung
