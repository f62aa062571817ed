#pragma once
// User texts and fixed values of the ERiC adapter.

#include <QString>

namespace TexteEric {
// Loading the library
inline QString Geladen(const QString& aPfad)
{
    return QStringLiteral("ERiC geladen: ") + aPfad;
}
inline QString SimulatorGeladen(const QString& aPfad)
{
    return QStringLiteral("ERiC-Simulator geladen (es wird nichts übertragen): ") + aPfad;
}
inline QString NichtGefunden(const QString& aOrdner)
{
    return QStringLiteral("Im Programmordner \"") + aOrdner
        + QStringLiteral("\" wurde weder die ERiC-Bibliothek noch der ERiC-Simulator gefunden.");
}
inline QString NichtLadbar(const QString& aPfad, const QString& aGrund)
{
    return QStringLiteral("Die ERiC-Bibliothek \"") + aPfad + QStringLiteral("\" kann nicht geladen werden: ") + aGrund;
}
inline QString FunktionFehlt(const QString& aPfad, const QString& aNamen)
{
    return QStringLiteral("Der ERiC-Bibliothek \"") + aPfad + QStringLiteral("\" fehlen die Funktionen: ") + aNamen;
}
inline const QString NichtGeladen = QStringLiteral("Die ERiC-Bibliothek ist nicht geladen.");
inline QString MitVersion(const QString& aStatus, const QString& aVersion)
{
    return aStatus + QStringLiteral(" (Version ") + aVersion + QLatin1Char(')');
}
inline QString VersionZuAlt(const QString& aPfad, const QString& aVersion, int aAelteste)
{
    return QStringLiteral("Die ERiC-Bibliothek \"") + aPfad + QStringLiteral("\" hat die Version ") + aVersion
        + QStringLiteral(". Dieses Programm braucht ERiC ") + QString::number(aAelteste)
        + QStringLiteral(" oder neuer; bitte installieren Sie eine aktuelle ERiC-Version im Programmordner.");
}
inline const QString VersionUnbekannt = QStringLiteral("unbekannt");
// A start that ERiC refused: its number and text.
inline QString StartFehlgeschlagen(int aFehler, const QString& aText)
{
    return QStringLiteral("ERiC konnte nicht gestartet werden. Fehlernummer : ") + QString::number(aFehler)
        + QStringLiteral("\r\nMeldung : ") + aText;
}
// The reference's texts of EricInitialisiere's errors, for a library that cannot explain them before a start.
inline QString Startfehlertext(int aFehler)
{
    switch (aFehler) {
    case 610001046: return QStringLiteral("Beim Schreiben in die Protokolldatei ist eine Ausnahme aufgetreten.");
    case 610001082: return QStringLiteral("Der Singlethread-ERiC wurde bereits mit EricInitialisiere initialisiert.");
    case 610001083:
        return QStringLiteral("Der angeforderte ERiC-Instanz konnte nicht erstellt werden. Details stehen ggf. im "
                              "Logfile (eric.log).");
    default: return {};
    }
}
// The installed library lacks the checks of a year (its data-kind version "UStVA_<year>").
inline QString DatenartversionFehlt(int aJahr, const QString& aVersion)
{
    const QString jahr = QString::number(aJahr);
    return QStringLiteral("Die installierte ERiC-Version")
        + (aVersion.isEmpty() ? QString() : QLatin1Char(' ') + aVersion)
        + QStringLiteral(" kann Anmeldungen für das Jahr ") + jahr
        + QStringLiteral(" nicht prüfen und übermitteln (ihr fehlt die Datenartversion UStVA_") + jahr
        + QStringLiteral("). Bitte installieren Sie im Programmordner ein ERiC-Release, das UStVA_") + jahr
        + QStringLiteral(" enthält.");
}

// Error texts
inline const QString ErmittleFehlertext = QStringLiteral("Ermittle Fehlertext anhand ID:");
inline const QString FehlerbezeichnungUnbekannt = QStringLiteral("Fehlerbezeichnung unbekannt");
inline const QString FehlerDoppelpunkt = QStringLiteral("Fehler : ");

// Directory
inline const QString ErmittleLaender = QStringLiteral("Ermittle Länderliste über ERiC");
inline const QString LaenderAbgeschlossen = QStringLiteral("Ermittlung der Länderliste abgeschlossen");
inline const QString LaenderFehlerLog = QStringLiteral("Fehler bei der Ermittlung der Länderliste : ");
inline const QString LaenderFehlerFortsetzung = QStringLiteral("   Meldung : ");
inline const QString LaenderFehlerBox = QStringLiteral("Fehler beim Laden der Länderliste");

inline const QString AemterKeinLand = QStringLiteral("Erstelle Liste der Finanzämter : Kein Land ausgewählt.");
inline const QString AemterFuer = QStringLiteral("Erstelle Liste der Finanzämter für : [");
inline const QString AemterAbgeschlossen = QStringLiteral("Erstellen der Finanzämterliste abgeschlossen. Gefunden :");
inline const QString AemterFehlerLog = QStringLiteral("Fehler bei der Ermittlung der Finanzämter. FehlerNr. : ");
inline const QString AemterFehlerFortsetzung = QStringLiteral("           Meldung : ");
inline const QString AemterFehlerBox = QStringLiteral("Fehler bei der Ermittlung der Finanzämter");

inline const QString DatenAbgeschlossen = QStringLiteral("Ermittlung der Finanzamtsdaten abgeschlossen");
inline const QString DatenFehlerLog = QStringLiteral("Fehler bei der Ermittlung der Finanzamtsdaten : ");
inline const QString DatenFehlerFortsetzung = QStringLiteral("   Meldung : ");
inline const QString DatenFehlerBox = QStringLiteral("Fehler beim Laden der Finanzamtsdaten");

inline const QString BoxFehlernummer = QStringLiteral("Fehlernummer : ");
inline const QString BoxMeldung = QStringLiteral("Meldung : ");

inline const QString LadeFinanzamtdaten = QStringLiteral("Lade Finanzamtdaten");
inline const QString LadeFinanzamtdatenFuer = QStringLiteral("Lade Finanzamtdaten für [");
inline const QString FinanzamtdatenBeendet = QStringLiteral("Finanzamtdaten laden beendet");

inline const QString BerechneStnr = QStringLiteral("Berechne Elster-Steuernummer");
inline const QString StnrErfolgreich = QStringLiteral("Berechnung der Steuernummer erfolgreich");
inline const QString StnrFehler = QStringLiteral("Fehler beim Ermitteln der Steuernummer. ID : ");
inline const QString StnrMeldung = QStringLiteral("Meldung  : ");
inline const QString LandUndFinanzamtWaehlen = QStringLiteral("Bitte wählen Sie zuerst Land und Finanzamt aus.");

// Transfer
inline const QString ErstelleHeader = QStringLiteral("Erstelle Header");
inline const QString HeaderErfolgreich = QStringLiteral("Erstellung des Headers erfolgreich");
inline const QString HeaderFehler = QStringLiteral("Bei der Erstellung des Headers ist ein Fehler aufgetreten. ID : ");
inline const QString BearbeiteVorgang = QStringLiteral("Bearbeite Vorgang");
inline const QString UebertragungErfolgreich = QStringLiteral("Übertragung erfolgreich");
inline const QString UebertragungFehlgeschlagen = QStringLiteral("Übertragung fehlgeschlagen. ID:");
inline const QString Servermeldung = QStringLiteral("Servermeldung : ");
// Continuation lines of ERiC's return after a transmission.
inline const QString LogTransferticket = QStringLiteral("Transferticket : ");
inline const QString LogTelenummer = QStringLiteral("Telenummer : ");
inline const QString LogOrdnungsbegriff = QStringLiteral("Ordnungsbegriff : ");
// The server's refusal in the transmission's error box: its own code and text.
inline QString Serverabweisung(const QString& aCode, const QString& aText)
{
    return QStringLiteral("Der Annahmeserver hat die Übermittlung abgewiesen.\r\nServer-Fehlernummer : ") + aCode
        + QStringLiteral("\r\nMeldung : ") + aText;
}
inline const QString UebertragungFehlerBox =
    QStringLiteral("Bei der Ausführung der Übertragung ist ein Fehler aufgetreten. ID : ");

inline const QString PruefeVorgang = QStringLiteral("Prüfe Datensatz");
inline const QString PruefungOhneBefund = QStringLiteral("Prüfung abgeschlossen: keine Fehler, keine Hinweise");
inline const QString PruefungMitHinweisen = QStringLiteral("Prüfung abgeschlossen: Hinweise gefunden");
inline const QString PruefungFehler = QStringLiteral("Prüfung fehlgeschlagen. ID:");

inline const QString HolePublicKey = QStringLiteral("Hole Public Key");
inline const QString PublicKeyFehlgeschlagen = QStringLiteral("Public Key holen fehlgeschlagen. ID:");
inline const QString PublicKeyFehlerBox =
    QStringLiteral("Bei der Erstellung des Public Keys ist ein Fehler aufgetreten. ID : ");

inline const QString PruefeZertifikat = QStringLiteral("Prüfe Zertifikat ");
inline const QString ZertifikatNichtGueltig = QStringLiteral("Zertifikat ist nicht gültig [");
inline const QString PinLeerNichtGeprueft =
    QStringLiteral("Es wurde keine PIN eingegeben; das Zertifikat wurde nicht geprüft.");
inline const QString PinFalschNichtGeprueft =
    QStringLiteral("Die PIN ist falsch; das Zertifikat konnte nicht geprüft werden [");
inline const QString ZertifikatAbgelaufen = QStringLiteral("Zertifikat ist abgelaufen");
inline const QString ZertifikatGueltig = QStringLiteral("Zertifikat ist gültig");
inline const QString AusgestelltAm = QStringLiteral("Ausgestellt am : ");
// ERiC takes a PIN of ASCII characters only; refused before the library sees it.
inline const QString PinNichtAscii =
    QStringLiteral("Die PIN des Zertifikats enthält Zeichen, die ERiC nicht annimmt (zum Beispiel Umlaute oder ß). "
                   "Erlaubt sind Buchstaben ohne Umlaute, Ziffern, Leerzeichen und Satzzeichen.");
inline const QString GueltigBis = QStringLiteral("Gültig bis : ");

// Fixed values handed to ERiC
inline const QString Vorgang = QStringLiteral("send-Auth");
inline const QString Testmerker = QStringLiteral("700000004");
// The maker's postal address in the data supplier text.
inline const QString DatenLieferant = QStringLiteral("Tamrel Software GmbH; Hauptstraße 1; 10115 Berlin");
inline const QString FussText = QStringLiteral("(* Tamrel Software GmbH *)");
} // namespace TexteEric
