#include "Simulator.h"

namespace ericsim {

const char* Fehlertext(int32_t aFehler)
{
    switch (aFehler) {
    case Ok: return "Verarbeitung fehlerfrei.";
    case GlobalFehler: return "Verarbeitung fehlerhaft.";
    case PlausiFehler: return "Fehler während der Plausibilitätsprüfung, Datensatz nicht plausibel.";
    case Hinweise: return "Hinweise während der Plausibilitätsprüfung, Datensatz ist aber plausibel.";
    case KeineDaten: return "Für den übergebenen Wert sind keine Daten vorhanden.";
    case FehlertextFehlt: return "Zu diesem Fehlercode gibt es keine Fehlermeldung.";
    case VerschluesselungNichtErlaubt:
        return "Die Zertifikatsparameter dürfen nur bei einem authentifizierten Versand übergeben werden.";
    case VerschluesselungFehlt:
        return "Authentifizierter Versand gewünscht, aber keine Zertifikatsparameter angegeben.";
    case XmlNichtUtf8: return "Die übergebenen XML-Daten sind nicht UTF-8-kodiert.";
    case Utf8Ungueltig: return "Der Parameter enthält ungültige UTF-8-Sequenzen.";
    case EchtfallNichtErlaubt: return "Mit der Test-Hersteller-ID ist kein Echtfall erlaubt.";
    case TestmerkerUngueltig: return "Der Testmerker ist ungültig.";
    case SteuernummerUngueltig: return "Ungültige Steuernummer.";
    case LandUnbekannt: return "Das angegebene Bundesland ist unbekannt.";
    case FinanzamtUnbekannt: return "Die angegebene Finanzamtsnummer ist unbekannt.";
    case DatenartVersionUnbekannt:
        return "Die übergebene Datenartversion ist unbekannt oder das benötigte ERiC-Plugin wurde nicht gefunden. "
               "Beachten Sie bitte, dass die Datenartversion case-sensitive ist.";
    case DatenartVersionXml:
        return "Die übergebene Datenartversion passt nicht zum Eingangs-XML. Details stehen ggf. im Logfile "
               "(eric.log).";
    case LandNimmtNichtTeil:
        return "Das Bundesland/Finanzamt mit der angegebenen Nummer nimmt bei der angegebenen Steuerart am "
               "ELSTER-Verfahren nicht teil.";
    case NutzdatenHeaderAbgewiesen:
        return "Fehler im NutzdatenHeader. Der ELSTER-Annahmeserver hat einen Fehler zurückgemeldet. Bitte werten Sie "
               "die Serverantwort aus.";
    case PinUngueltigeZeichen: return "Das gewünschte Passwort enthält ungültige Zeichen (z.B. Umlaute).";
    case FusstextZuLang: return "Der übergebene Fußtext ist zu lang.";
    case NichtInitialisiert: return "ERiC wurde nicht initialisiert. Bitte zuerst EricInitialisiere aufrufen.";
    case BereitsInitialisiert: return "ERiC ist bereits initialisiert.";
    case PluginsFehlen: return "Die Plug-ins konnten nicht geladen werden: das Plug-in-Verzeichnis fehlt.";
    case FlagsUngueltig: return "Die übergebene Kombination von Bearbeitungsflags ist nicht erlaubt.";
    case ParameterUngueltig: return "Ungültiger Parameter.";
    case NullParameter: return "Es wurde der Parameter NULL übergeben.";
    case ParameterVersion: return "Die Version der Parameterstruktur wird nicht unterstützt.";
    case EinstellungName: return "Der Name der Einstellung ist ungültig.";
    case EinstellungWert: return "Der Wert der Einstellung ist ungültig.";
    case TransferHeaderAbgewiesen:
        return "Fehler im Transferheader. Der ELSTER-Annahmeserver hat einen Fehler zurückgemeldet. Bitte werten Sie "
               "die Serverantwort aus.";
    case ServerNichtErreichbar: return "Der ELSTER-Server ist nicht erreichbar.";
    case Zeitueberschreitung: return "Zeitüberschreitung bei der Verbindung zum ELSTER-Server.";
    case ZertifikatPfad: return "eSigner: Der Pfad zum Zertifikat ist ungültig oder die Datei fehlt.";
    case FalschePin: return "eSigner: Falsche PIN.";
    case Pkcs12Unlesbar: return "eSigner: Die PKCS#12-Datei kann nicht gelesen werden.";
    case XmlNichtLesbar:
        return "Die XML-Daten konnten nicht gelesen werden (nicht wohlgeformt oder falsches Wurzelelement).";
    case SchemaFehler: return "Es traten Fehler beim Validieren des XML auf. Details stehen im Logfile (ERIC.Log).";
    }
    return nullptr;
}

} // namespace ericsim
