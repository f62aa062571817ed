#pragma once
// User texts of the update: the two boxes of the data module and the wizard's German texts.

#include <QString>

namespace TexteUpdate {
inline const QString VersionAktuell = QStringLiteral("Diese Version ist aktuell.");
inline const QString DownloadFehler = QStringLiteral("Fehler beim Download des Updates!");
inline const QString UpdateInstallieren = QStringLiteral("Update installieren");

inline const QString Titel = QStringLiteral("Tamrel Elster-Modul Update");
inline const QString Willkommen = QStringLiteral("Klicken Sie auf Starten, um mit der Updateprüfung zu beginnen...");
inline const QString StartKnopf = QStringLiteral("Start");
inline const QString WeiterKnopf = QStringLiteral("Weiter");
inline const QString SchliessenKnopf = QStringLiteral("Schließen");
inline const QString NeustartKnopf = QStringLiteral("Neu starten");
inline const QString AbbrechenKnopf = QStringLiteral("Abbrechen");
inline const QString DownloadFehlgeschlagen = QStringLiteral("Download der Updates fehlgeschlagen");
inline const QString HoleUpdateKnopf = QStringLiteral("Weiter");
inline const QString NeueVersionGefunden = QStringLiteral("Es wurde eine neue Version gefunden");
inline const QString NeueVersion = QStringLiteral("Neue Version");
inline const QString KeineNeueVersion = QStringLiteral("Keine neue Version verfügbar.");
inline const QString NeueVersionVerfuegbar = QStringLiteral("Es ist eine neue Version verfügbar");
inline const QString IhreVersion = QStringLiteral("Ihre Version");
inline const QString KeineDateien = QStringLiteral("Auf dem Server wurden keine Dateien gefunden.");
inline const QString KeinUpdateAufServer = QStringLiteral("Kein Update vorhanden auf Server ...");
inline const QString KeineVerbindung = QStringLiteral("Die Verbindung zum Server konnte nicht hergestellt werden");
inline const QString WasIstNeu = QStringLiteral("Was ist neu?");
inline const QString Lizenz = QStringLiteral("Lizenzvereinbarung");
inline const QString Akzeptieren = QStringLiteral("Ich akzeptiere die Vereinbarung");
inline const QString Ablehnen = QStringLiteral("Ich lehne die Vereinbarung ab");
inline const QString Komponenten = QStringLiteral("Verfügbare Anwendungskomponenten");
inline const QString LadeDateien = QStringLiteral("Lade Dateien");
inline const QString Dateidownload = QStringLiteral("Dateidownload:");
inline const QString Gesamtverlauf = QStringLiteral("Gesamter Updateverlauf:");
inline const QString Komplett = QStringLiteral("Der Download des Updates ist komplett ...");
inline const QString NeustartInfo = QStringLiteral("Bestätigen Sie den Neustart,\r\num das Update zu starten.");
inline const QString InNotepad = QStringLiteral("In Notepad anzeigen");

// Lines of the update log; they name the cause of a refusal, which the wizard keeps short.
inline const QString LogPruefung = QStringLiteral("Updateprüfung: ");
inline const QString NurHttps = QStringLiteral("Die Update-Adresse muss mit https:// beginnen.");
inline const QString SignaturFalsch = QStringLiteral("Die Signatur der Update-Steuerdatei ist ungültig.");
inline const QString KeinSchluessel = QStringLiteral("Es ist kein Update-Schlüssel eingestellt.");
inline const QString SteuerdateiZuGross = QStringLiteral("Die Update-Steuerdatei ist zu groß.");
inline const QString OrdnerNichtAngelegt = QStringLiteral("Der Ordner %1 kann nicht angelegt werden.");
inline const QString GroesseFalsch = QStringLiteral("Die Größe der Datei %1 stimmt nicht.");
inline const QString PruefsummeFalsch = QStringLiteral("Die Prüfsumme der Datei %1 stimmt nicht.");
inline const QString LogGeladen = QStringLiteral("Geladen und geprüft: ");
inline const QString UpdaterNichtGestartet = QStringLiteral("Das Update-Programm %1 kann nicht gestartet werden.");
inline const QString NetzmodulFehlt = QStringLiteral("Das Netzmodul %1 kann nicht geladen werden: %2");
inline const QString LogUpdaterGestartet = QStringLiteral("Update-Programm gestartet: ");
} // namespace TexteUpdate
