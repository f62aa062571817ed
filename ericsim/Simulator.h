#pragma once
// Internal pieces of the ERiC simulator. The exported C functions live in Schnittstelle.cpp; everything
// here is plain C++ so that the library needs nothing but pugixml and OpenSSL at run time.

#include "eric/EricApi.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct EricRueckgabepuffer {
    std::string text;
};

namespace ericsim {

// Error numbers the simulator answers with.
enum Fehler : int32_t {
    Ok = 0,
    GlobalFehler = 610001001,
    PlausiFehler = 610001002,
    Hinweise = 610001003,
    KeineDaten = 610001008,
    FehlertextFehlt = 610001007,
    EchtfallNichtErlaubt = 610001019,
    TestmerkerUngueltig = 610001025,
    VerschluesselungNichtErlaubt = 610001027,
    SteuernummerUngueltig = 610001034,
    LandUnbekannt = 610001037,
    FinanzamtUnbekannt = 610001038,
    DatenartVersionUnbekannt = 610001042,
    DatenartVersionXml = 610001044,
    NichtInitialisiert = 610001081,
    BereitsInitialisiert = 610001082,
    PluginsFehlen = 610001083,
    VerschluesselungFehlt = 610001206,
    FlagsUngueltig = 610001218,
    ParameterUngueltig = 610001222,
    ParameterVersion = 610001226,
    NullParameter = 610001526,
    EinstellungName = 610001860,
    EinstellungWert = 610001861,
    LandNimmtNichtTeil = 610001404,
    TransferHeaderAbgewiesen = 610101210,
    ServerNichtErreichbar = 610101278,
    NutzdatenHeaderAbgewiesen = 610101292,
    XmlNichtUtf8 = 610101293,
    Zeitueberschreitung = 610101283,
    ZertifikatPfad = 610201105,
    FalschePin = 610201106,
    Pkcs12Unlesbar = 610201111,
    PinUngueltigeZeichen = 610201211,
    XmlNichtLesbar = 610301006,
    SchemaFehler = 610301200,
    Utf8Ungueltig = 610301400,
    FusstextZuLang = 610501012,
};

// The ERiC release the simulator stands in for, chosen with ERICSIM_VERSION (41, 42 or 43; 43 when unset).
// Each release carries the UStVA checks of 2015 up to its last year and keeps its plug-ins in a folder of
// its own name: "plugins2" up to ERiC 42.0, "plugins" from 42.1 on.
struct Release {
    int nummer;
    const char* produktversion; // as EricVersion names it ("42, 4, 4, 0")
    const char* pluginOrdner;
    int ersteUStVA, letzteUStVA;
};
const Release& StandardRelease();
// The release named by ERICSIM_VERSION; null for a value that names none.
const Release* ReleaseAusUmgebung();
// "UStVA_2025" and so on, in the order EricVersion lists them.
std::vector<std::string> Datenartversionen(const Release& aRelease);
bool TraegtDatenartVersion(const Release& aRelease, const std::string& aDatenartVersion);

// The longest footer the print parameters take (ERIC_MAX_LAENGE_FUSSTEXT), in characters.
constexpr size_t MaxLaengeFusstext = 30;

// German message of an error number; null for a number the simulator does not know.
const char* Fehlertext(int32_t aFehler);

// Text: every char parameter must be UTF-8 (a null pointer counts as valid); byteChar parameters are
// taken as they come. AlsUtf8 makes any argument printable for the log without re-reading it.
bool IstUtf8(const std::string& aText);
bool IstUtf8(const char* aText);
std::string AlsUtf8(const char* aText);
std::string Utf8ZuWindows1252(const std::string& aText);

// Characters of a UTF-8 text (not bytes).
size_t Zeichenzahl(const std::string& aUtf8);

// Appends one timestamped line to ERIC.Log in the log folder given at start; silent without one.
void Protokolliere(const std::string& aZeile);
void SetzeLogOrdner(const std::string& aOrdner);
std::string Zeitstempel(const char* aFormat);

// The directory of tax offices: every office of the published office list, test offices included. A land
// number (FinanzamtLandNummer) is the first two digits of its offices' numbers; test offices belong to no
// land's list but to the list of test offices, have no office data and are valid in tax numbers.
struct Land {
    int nummer; // 51
    const char* name;
    const char* praefix; // leading digits of the 13-digit number ("5")
    const char* schema;  // printed tax number without separators: F office, B district, U serial, P check
    bool imVerzeichnis;  // listed by EricHoleFinanzamtLandNummern (it has regular offices)
};
const std::vector<Land>& Laender();
const Land* FindeLand(const std::string& aNummer);
int32_t LaenderXml(std::string& aAntwort);
int32_t FinanzaemterXml(const char* aLand, std::string& aAntwort);
int32_t TestfinanzaemterXml(std::string& aAntwort);
int32_t FinanzamtsdatenXml(const char* aBufa, std::string& aAntwort);
std::string FinanzamtName(const std::string& aBufa);
// The 13-digit number from the printed tax number, checked by its state's check digit procedure. The
// arguments come as the caller passed them (null is an error of its own); refusals are logged with the
// reason.
int32_t MacheElsterSteuernummer(const char* aSteuernummer, const char* aLand, const char* aBufa,
                                std::string& aErgebnis);

// Certificates: a handle holds the contents of a PKCS#12 file that was readable when the handle was made.
int32_t OeffneZertifikat(const std::string& aPfad, EricZertifikatHandle& aHandle);
int32_t SchliesseZertifikat(EricZertifikatHandle aHandle);
int32_t PruefePin(EricZertifikatHandle aHandle, const char* aPin);
int32_t ZertifikatEigenschaften(EricZertifikatHandle aHandle, const char* aPin, std::string& aAntwort);
int32_t OeffentlicherSchluessel(EricZertifikatHandle aHandle, const char* aPin, std::string& aAntwort);

// Transfer header and processing.
struct HeaderAngaben {
    std::string verfahren, datenArt, vorgang, testmerker, herstellerId, datenLieferant, versionClient, publicKey;
    // Which of the optional arguments were given at all (a null pointer is "none", an empty text is not).
    bool mitTestmerker = false, mitVersionClient = false, mitPublicKey = false;
};
int32_t ErstelleTransferHeader(const std::string& aXml, const HeaderAngaben& aAngaben, std::string& aAntwort);

struct VorgangErgebnis {
    std::string rueckgabe;
    std::string serverantwort;
};
// aServerAbweisung: 0, or 610101210 / 610101292 when the server is to refuse the transmission in its
// TransferHeader or NutzdatenHeader (injected through ERICSIM_FEHLER); the document is checked first.
int32_t BearbeiteVorgang(const std::string& aXml, const std::string& aDatenartVersion, uint32_t aFlags,
                         const eric_druck_parameter_t* aDruck, const eric_verschluesselungs_parameter_t* aZertifikat,
                         const Release& aRelease, bool aPluginsDa, int32_t aServerAbweisung,
                         VorgangErgebnis& aErgebnis);

// EricGetErrormessagesFromXMLAnswer: the ticket, the TransferHeader's code and text, and per
// NutzdatenHeader its code and text as the documented XML.
struct Serverfehler {
    std::string ticket, code, text, nutzdatenXml;
};
int32_t LiesServerantwort(const std::string& aXml, Serverfehler& aFehler);

// The ERiC release that is simulated, as EricVersion lists it.
std::string VersionXml(const Release& aRelease);

// The protocol PDF: lines of text laid out on A4 pages, the footer on every page.
bool SchreibeProtokollPdf(const std::string& aPfad, const std::vector<std::string>& aZeilen,
                          const std::string& aFussText, bool aDuplex);

} // namespace ericsim
