// The exported C functions (ERIC_FUNKTIONEN). Each checks the failures injected through ERICSIM_FEHLER and the life
// cycle first, then does its work, and writes one line to ERIC.Log.

#include "Simulator.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <type_traits>

using namespace ericsim;

namespace {

// The library's one shared state, reached only through S(). EricInitialisiere sets initialisiert,
// release and pluginOrdner, and EricBeende clears initialisiert and einstellungen. release points
// at StandardRelease until a start, so EricVersion has a release to report before any start.
// release and pluginOrdner keep their values after EricBeende until the next successful start
// replaces them.
struct Zustand {
    bool initialisiert = false;
    const Release* release = &StandardRelease();
    std::string pluginOrdner;
    // Every handle EricRueckgabepufferErzeugen has handed out and EricRueckgabepufferFreigeben has
    // not yet freed. Gueltig tests membership here, so a freed or foreign pointer is refused
    // instead of being used. EricBeende does not free these buffers.
    std::set<EricRueckgabepuffer*> puffer;
    // Proxy settings by name, written by EricEinstellungSetzen, erased by
    // EricEinstellungZuruecksetzen, all dropped by EricBeende.
    std::map<std::string, std::string> einstellungen;
};

// True when every char text given is UTF-8 (null pointers are no text).
bool AlleUtf8(std::initializer_list<const char*> aTexte)
{
    // Stops at the first text that fails; an empty list yields true.
    for (const char* text : aTexte)
        if (!IstUtf8(text))
            return false;
    return true;
}

// A function-local static, so the state is built on first use, whichever export runs first.
Zustand& S()
{
    static Zustand zustand;
    return zustand;
}

// The only names the two setting calls accept; any other name, including a different spelling or
// case, gives EinstellungName.
const char* const ProxyEinstellungen[] = {"http.proxy_host", "http.proxy_port", "http.proxy_username",
                                          "http.proxy_password", "http.proxy_auth"};

bool ProxyEinstellung(const std::string& aName)
{
    for (const char* name : ProxyEinstellungen)
        if (aName == name)
            return true;
    return false;
}

// Read at every call, so that a test can change it between two calls.
int32_t InjizierterFehler(const std::string& aFunktion)
{
    // The variable holds comma-separated pairs Funktion=Code, with spaces allowed anywhere. For
    // example, "EricBeende=7, EricVersion = 42" makes EricVersion fail with 42 and leaves every
    // other function unaffected. An unset variable means no injected failure.
    const char* wert = std::getenv("ERICSIM_FEHLER");
    if (!wert)
        return 0;
    std::istringstream liste(wert);
    std::string paar;
    while (std::getline(liste, paar, ',')) {
        std::erase(paar, ' ');
        const size_t gleich = paar.find('=');
        // Pairs without '=' and pairs for another function are skipped. The first pair naming the
        // function decides, whether its code is usable or not, so later duplicates are never read.
        if (gleich == std::string::npos || paar.substr(0, gleich) != aFunktion)
            continue;
        const std::string zahl = paar.substr(gleich + 1);
        // An empty code, a sign or any other non-digit gives 0 (no failure). The limit of ten
        // digits keeps stoll within long long.
        if (zahl.empty() || zahl.size() > 10 || zahl.find_first_not_of("0123456789") != std::string::npos)
            return 0;
        return static_cast<int32_t>(std::stoll(zahl));
    }
    return 0;
}

// False for a null handle and for any pointer not in the live set.
bool Gueltig(EricRueckgabepufferHandle aPuffer)
{
    return aPuffer && S().puffer.count(aPuffer);
}

std::string Txt(const char* aText)
{
    return AlsUtf8(aText);
}

// Clears the buffers the call fills, then reports an injected failure (none for a null aFunktion), a
// missing start or a buffer handle that is null or unknown.
int32_t Beginne(const char* aFunktion, std::initializer_list<EricRueckgabepufferHandle> aPuffer,
                bool aBrauchtStart = true)
{
    // Valid buffers are cleared before any check, so a call that then fails never leaves an
    // earlier answer behind. The injected failure comes before the start check, so a test can
    // force a code even before EricInitialisiere.
    for (auto* puffer : aPuffer)
        if (Gueltig(puffer))
            puffer->text.clear();
    if (aFunktion)
        if (const int32_t fehler = InjizierterFehler(aFunktion))
            return fehler;
    if (aBrauchtStart && !S().initialisiert)
        return NichtInitialisiert;
    // All buffers are checked for null before any is checked for membership. So {gültig, nullptr}
    // yields NullParameter, and only a non-null unknown pointer yields ParameterUngueltig.
    for (auto* puffer : aPuffer)
        if (!puffer)
            return NullParameter;
    for (auto* puffer : aPuffer)
        if (!Gueltig(puffer))
            return ParameterUngueltig;
    return Ok;
}

// True when any of the texts is a null pointer.
bool EinerNull(std::initializer_list<const void*> aZeiger)
{
    // Takes void pointers so that handle pointers, not only texts, can be checked too.
    for (const void* zeiger : aZeiger)
        if (!zeiger)
            return true;
    return false;
}

// The release's check plug-ins are found when the folder given at the start exists and has the name its
// setup package gives it.
bool PluginsDa()
{
    // Passing an error code keeps is_directory from throwing; a failed lookup counts as no folder,
    // as does an empty path.
    std::error_code fehler;
    std::filesystem::path ordner = std::filesystem::path(S().pluginOrdner).lexically_normal();
    // A trailing separator leaves an empty file name after normalizing. For example,
    // "/opt/eric/plugins/" gets an empty file name, so its parent "/opt/eric/plugins" is taken and
    // "plugins" is compared with the release's folder name; release 41 expects "plugins2" and
    // would fail here.
    if (ordner.filename().empty())
        ordner = ordner.parent_path();
    return std::filesystem::is_directory(ordner, fehler) && ordner.filename() == S().release->pluginOrdner;
}

// The header call needs the plug-in folder itself, not the check plug-ins of a data-kind version.
int32_t PluginsPruefen()
{
    // Unlike PluginsDa, any folder name is accepted here; only existence counts.
    std::error_code fehler;
    return std::filesystem::is_directory(S().pluginOrdner, fehler) ? Ok : PluginsFehlen;
}

// A failing call leaves its message in the buffer unless it wrote a fuller answer there.
int32_t Ende(const char* aFunktion, int32_t aFehler, const std::string& aAngaben,
             EricRueckgabepufferHandle aPuffer = nullptr)
{
    // Fehlertext may give null for an unknown code: the buffer then gets "" and the log gets "?".
    // The log line has the form "EricHoleFinanzaemter(Land 9): OK". The code is returned
    // unchanged, so callers can end with return Ende(...).
    const char* text = Fehlertext(aFehler);
    if (aFehler != Ok && Gueltig(aPuffer) && aPuffer->text.empty())
        aPuffer->text = text ? text : "";
    std::string zeile = std::string(aFunktion) + "(" + aAngaben + "): ";
    zeile += aFehler == Ok ? std::string("OK") : "Fehler " + std::to_string(aFehler) + " - " + (text ? text : "?");
    Protokolliere(zeile);
    return aFehler;
}

} // namespace

extern "C" {

ERIC_EXPORT int32_t ERIC_AUFRUF EricInitialisiere(const char* pluginPfad, const char* logPfad)
{
    // Beginne is not used because its start check would refuse this very call. The injected
    // failure is checked first, then a second start; an unknown ERICSIM_VERSION is reported as
    // PluginsFehlen and leaves the state unstarted.
    int32_t fehler = InjizierterFehler("EricInitialisiere");
    if (!fehler && S().initialisiert)
        fehler = BereitsInitialisiert;
    const Release* release = ReleaseAusUmgebung();
    if (!fehler && !release) {
        // The log folder is set despite the failure so the reason can be written to the given
        // folder.
        SetzeLogOrdner(logPfad ? logPfad : "");
        Protokolliere("ERICSIM_VERSION nennt kein simuliertes Release (41, 42 oder 43).");
        fehler = PluginsFehlen;
    }
    if (!fehler) {
        S().initialisiert = true;
        // Release and plug-in folder are replaced only on success; a failed start keeps the
        // previous values.
        S().release = release;
        S().pluginOrdner = pluginPfad ? pluginPfad : "";
        SetzeLogOrdner(logPfad ? logPfad : "");
        Protokolliere("ERiC-Simulator gestartet als ERiC " + std::to_string(release->nummer) + " (Plug-ins im Ordner \""
                      + release->pluginOrdner + "\"). Es werden keine Daten an die Finanzverwaltung übertragen.");
    }
    return Ende("EricInitialisiere", fehler, "Plug-ins: " + Txt(pluginPfad) + ", Log: " + Txt(logPfad));
}

ERIC_EXPORT int32_t ERIC_AUFRUF EricBeende(void)
{
    // Ende runs before the log folder is cleared, so the closing line still reaches the log.
    const int32_t fehler = Beginne("EricBeende", {});
    Ende("EricBeende", fehler, "");
    if (!fehler) {
        S().initialisiert = false;
        S().einstellungen.clear();
        SetzeLogOrdner("");
    }
    return fehler;
}

// Unknown codes give FehlertextFehlt. The call writes its own log line with only the codes and
// does not use Ende, so on failure the buffer stays as Beginne cleared it.
ERIC_EXPORT int32_t ERIC_AUFRUF EricHoleFehlerText(int32_t fehlerkode, EricRueckgabepufferHandle puffer)
{
    // Also before the start, so that a failed start can still be explained.
    int32_t fehler = Beginne("EricHoleFehlerText", {puffer}, false);
    const char* text = Fehlertext(fehlerkode);
    if (!fehler && !text)
        fehler = FehlertextFehlt;
    if (!fehler)
        puffer->text = text;
    Protokolliere("EricHoleFehlerText(" + std::to_string(fehlerkode)
                  + "): " + (fehler ? "Fehler " + std::to_string(fehler) : std::string("OK")));
    return fehler;
}

ERIC_EXPORT int32_t ERIC_AUFRUF EricHoleFinanzamtLandNummern(EricRueckgabepufferHandle puffer)
{
    // The helper fills the buffer; if it fails and writes nothing there, Ende puts the error text
    // in. The next three lookups work the same way.
    int32_t fehler = Beginne("EricHoleFinanzamtLandNummern", {puffer});
    if (!fehler)
        fehler = LaenderXml(puffer->text);
    return Ende("EricHoleFinanzamtLandNummern", fehler, "", puffer);
}

ERIC_EXPORT int32_t ERIC_AUFRUF EricHoleFinanzaemter(const char* landNummer, EricRueckgabepufferHandle puffer)
{
    int32_t fehler = Beginne("EricHoleFinanzaemter", {puffer});
    if (!fehler)
        fehler = FinanzaemterXml(landNummer, puffer->text);
    return Ende("EricHoleFinanzaemter", fehler, "Land " + Txt(landNummer), puffer);
}

ERIC_EXPORT int32_t ERIC_AUFRUF EricHoleFinanzamtsdaten(const char* bufaNummer, EricRueckgabepufferHandle puffer)
{
    int32_t fehler = Beginne("EricHoleFinanzamtsdaten", {puffer});
    if (!fehler)
        fehler = FinanzamtsdatenXml(bufaNummer, puffer->text);
    return Ende("EricHoleFinanzamtsdaten", fehler, "Finanzamt " + Txt(bufaNummer), puffer);
}

ERIC_EXPORT int32_t ERIC_AUFRUF EricHoleTestfinanzaemter(EricRueckgabepufferHandle puffer)
{
    int32_t fehler = Beginne("EricHoleTestfinanzaemter", {puffer});
    if (!fehler)
        fehler = TestfinanzaemterXml(puffer->text);
    return Ende("EricHoleTestfinanzaemter", fehler, "", puffer);
}

ERIC_EXPORT int32_t ERIC_AUFRUF EricMakeElsterStnr(const char* steuernummer, const char* landNummer,
                                                   const char* bufaNummer, EricRueckgabepufferHandle puffer)
{
    int32_t fehler = Beginne("EricMakeElsterStnr", {puffer});
    if (!fehler)
        fehler = MacheElsterSteuernummer(steuernummer, landNummer, bufaNummer, puffer->text);
    return Ende("EricMakeElsterStnr", fehler,
                Txt(steuernummer) + ", Land " + Txt(landNummer) + ", Finanzamt " + Txt(bufaNummer), puffer);
}

ERIC_EXPORT int32_t ERIC_AUFRUF EricCreateTH(const char* xml, const char* verfahren, const char* datenArt,
                                             const char* vorgang, const char* testmerker, const char* herstellerId,
                                             const char* datenLieferant, const char* versionClient,
                                             const char* publicKey, EricRueckgabepufferHandle puffer)
{
    // xml gets its own code XmlNichtUtf8, the other texts Utf8Ungueltig. The public key is not
    // checked for UTF-8. The plug-in folder is checked only after all parameters pass.
    int32_t fehler = Beginne("EricCreateTH", {puffer});
    // Only the test marker, the client version and the public key may be left out (NULL).
    if (!fehler && EinerNull({xml, verfahren, datenArt, vorgang, herstellerId, datenLieferant}))
        fehler = NullParameter;
    if (!fehler && !IstUtf8(xml))
        fehler = XmlNichtUtf8;
    if (!fehler && !AlleUtf8({verfahren, datenArt, vorgang, testmerker, herstellerId, datenLieferant, versionClient}))
        fehler = Utf8Ungueltig;
    if (!fehler)
        fehler = PluginsPruefen();
    // Built even after a failure, because the log line below needs the texts. The mit flags tell a
    // left-out value from an empty one: a null test marker is logged as "keiner", an empty one as
    // "\"\"".
    HeaderAngaben angaben{Txt(verfahren),    Txt(datenArt),       Txt(vorgang),       Txt(testmerker),
                          Txt(herstellerId), Txt(datenLieferant), Txt(versionClient), Txt(publicKey)};
    angaben.mitTestmerker = testmerker != nullptr;
    angaben.mitVersionClient = versionClient != nullptr;
    angaben.mitPublicKey = publicKey != nullptr;
    if (!fehler)
        fehler = ErstelleTransferHeader(xml, angaben, puffer->text);
    return Ende("EricCreateTH", fehler,
                angaben.verfahren + ", " + angaben.datenArt + ", " + angaben.vorgang + ", Testmerker "
                    + (!angaben.mitTestmerker           ? std::string("keiner")
                           : angaben.testmerker.empty() ? std::string("\"\"")
                                                        : angaben.testmerker),
                puffer);
}

ERIC_EXPORT int32_t ERIC_AUFRUF EricBearbeiteVorgang(const char* xml, const char* datenartVersion, uint32_t flags,
                                                     const eric_druck_parameter_t* druckParameter,
                                                     const eric_verschluesselungs_parameter_t* zertifikatParameter,
                                                     uint32_t* transferHandle, EricRueckgabepufferHandle rueckgabe,
                                                     EricRueckgabepufferHandle serverantwort)
{
    // The transfer handle bundles the calls of a data retrieval; for any other case it is ignored.
    (void)transferHandle;
    // A refusal by the server comes after ERiC's own checks, from the server's answer.
    const int32_t injiziert = InjizierterFehler("EricBearbeiteVorgang");
    // When the injected code is one of the two server refusals, Beginne gets no name so it does
    // not return that code at once. The code is passed to BearbeiteVorgang instead, after the
    // parameter checks. Any other injected code is returned by Beginne before any work.
    const bool vomServer = injiziert == TransferHeaderAbgewiesen || injiziert == NutzdatenHeaderAbgewiesen;
    int32_t fehler = Beginne(vomServer ? nullptr : "EricBearbeiteVorgang", {rueckgabe, serverantwort});
    if (!fehler && EinerNull({xml, datenartVersion}))
        fehler = NullParameter;
    if (!fehler && !AlleUtf8({xml, datenartVersion}))
        fehler = Utf8Ungueltig;
    VorgangErgebnis ergebnis;
    if (!fehler)
        fehler = BearbeiteVorgang(xml, datenartVersion, flags, druckParameter, zertifikatParameter, *S().release,
                                  PluginsDa(), vomServer ? injiziert : 0, ergebnis);
    // Both buffers get the result even when a step failed, so a refused document leaves its answer
    // there. Ende then keeps that answer, because it adds the error text only to an empty buffer.
    if (Gueltig(rueckgabe))
        rueckgabe->text = ergebnis.rueckgabe;
    if (Gueltig(serverantwort))
        serverantwort->text = ergebnis.serverantwort;
    // The print parameters are optional; without them the log shows an empty PDF name.
    const std::string pdf = druckParameter ? Txt(druckParameter->pdfName) : std::string();
    return Ende("EricBearbeiteVorgang", fehler,
                Txt(datenartVersion) + ", Flags " + std::to_string(flags) + ", PDF " + pdf
                    + (zertifikatParameter ? ", signiert" : ", ohne Zertifikat"),
                rueckgabe);
}

ERIC_EXPORT int32_t ERIC_AUFRUF EricGetErrormessagesFromXMLAnswer(
    const char* xml, EricRueckgabepufferHandle transferticketPuffer, EricRueckgabepufferHandle returncodeTHPuffer,
    EricRueckgabepufferHandle fehlertextTHPuffer, EricRueckgabepufferHandle returncodesUndFehlertexteNDHXmlPuffer)
{
    // All four buffers are required; a null one gives NullParameter before the answer is read.
    int32_t fehler =
        Beginne("EricGetErrormessagesFromXMLAnswer",
                {transferticketPuffer, returncodeTHPuffer, fehlertextTHPuffer, returncodesUndFehlertexteNDHXmlPuffer});
    if (!fehler && !xml)
        fehler = NullParameter;
    Serverfehler gelesen;
    if (!fehler)
        fehler = LiesServerantwort(xml, gelesen);
    if (!fehler) {
        transferticketPuffer->text = gelesen.ticket;
        returncodeTHPuffer->text = gelesen.code;
        fehlertextTHPuffer->text = gelesen.text;
        returncodesUndFehlertexteNDHXmlPuffer->text = gelesen.nutzdatenXml;
    }
    // No buffer is passed, so a failure leaves all four buffers empty rather than putting the
    // error text into one. The log shows the ticket read, which is empty on failure.
    return Ende("EricGetErrormessagesFromXMLAnswer", fehler, gelesen.ticket);
}

ERIC_EXPORT int32_t ERIC_AUFRUF EricGetHandleToCertificate(EricZertifikatHandle* handle, uint32_t* pinStatus,
                                                           const char* pfad)
{
    int32_t fehler = Beginne("EricGetHandleToCertificate", {});
    if (!fehler && EinerNull({handle, pfad}))
        fehler = NullParameter;
    if (!fehler)
        fehler = OeffneZertifikat(pfad, *handle);
    // pinStatus may be null; it is set only after the certificate was opened.
    if (!fehler && pinStatus)
        *pinStatus = 0;
    return Ende("EricGetHandleToCertificate", fehler,
                Txt(pfad) + (fehler ? std::string() : " -> Handle " + std::to_string(*handle)));
}

ERIC_EXPORT int32_t ERIC_AUFRUF EricCloseHandleToCertificate(EricZertifikatHandle handle)
{
    int32_t fehler = Beginne("EricCloseHandleToCertificate", {});
    if (!fehler)
        fehler = SchliesseZertifikat(handle);
    return Ende("EricCloseHandleToCertificate", fehler, "Handle " + std::to_string(handle));
}

ERIC_EXPORT int32_t ERIC_AUFRUF EricHoleZertifikatEigenschaften(EricZertifikatHandle handle, const char* pin,
                                                                EricRueckgabepufferHandle puffer)
{
    int32_t fehler = Beginne("EricHoleZertifikatEigenschaften", {puffer});
    if (!fehler)
        fehler = ZertifikatEigenschaften(handle, pin, puffer->text);
    return Ende("EricHoleZertifikatEigenschaften", fehler, "Handle " + std::to_string(handle), puffer);
}

ERIC_EXPORT int32_t ERIC_AUFRUF EricGetPublicKey(const eric_verschluesselungs_parameter_t* zertifikatParameter,
                                                 EricRueckgabepufferHandle puffer)
{
    int32_t fehler = Beginne("EricGetPublicKey", {puffer});
    if (!fehler && !zertifikatParameter)
        fehler = NullParameter;
    // Checked in this order: null, then structure version, then the PIN's UTF-8, so the PIN is
    // never read from a structure of the wrong version.
    if (!fehler && zertifikatParameter->version != ERIC_VERSCHLUESSELUNGS_PARAMETER_VERSION)
        fehler = ParameterVersion;
    if (!fehler && !IstUtf8(zertifikatParameter->pin))
        fehler = Utf8Ungueltig;
    if (!fehler)
        fehler = OeffentlicherSchluessel(zertifikatParameter->zertifikatHandle, zertifikatParameter->pin, puffer->text);
    return Ende("EricGetPublicKey", fehler,
                zertifikatParameter ? "Handle " + std::to_string(zertifikatParameter->zertifikatHandle) : std::string(),
                puffer);
}

ERIC_EXPORT int32_t ERIC_AUFRUF EricEinstellungSetzen(const char* name, const char* wert)
{
    int32_t fehler = Beginne("EricEinstellungSetzen", {});
    // Converted before the checks because the log line needs the texts in every case.
    const std::string n = Txt(name);
    const std::string w = Txt(wert);
    if (!fehler && EinerNull({name, wert}))
        fehler = NullParameter;
    if (!fehler && !AlleUtf8({name, wert}))
        fehler = Utf8Ungueltig;
    if (!fehler && !ProxyEinstellung(n))
        fehler = EinstellungName;
    // The port must be 1 to 5 digits and at most 65535. For example, "8080" passes and "65536"
    // fails. The length limit keeps stol in range, and "0" is accepted.
    if (!fehler && n == "http.proxy_port"
        && (w.empty() || w.size() > 5 || w.find_first_not_of("0123456789") != std::string::npos
            || std::stol(w) > 65535))
        fehler = EinstellungWert;
    // Setting a name again overwrites the earlier value.
    if (!fehler)
        S().einstellungen[n] = w;
    return Ende("EricEinstellungSetzen", fehler,
                n + " = " + (n == "http.proxy_password" ? std::string("(nicht protokolliert)") : "\"" + w + "\""));
}

ERIC_EXPORT int32_t ERIC_AUFRUF EricEinstellungZuruecksetzen(const char* name)
{
    int32_t fehler = Beginne("EricEinstellungZuruecksetzen", {});
    const std::string n = Txt(name);
    if (!fehler && !name)
        fehler = NullParameter;
    if (!fehler && !ProxyEinstellung(n))
        fehler = EinstellungName;
    // Resetting a known name that was never set still succeeds.
    if (!fehler)
        S().einstellungen.erase(n);
    return Ende("EricEinstellungZuruecksetzen", fehler, n);
}

ERIC_EXPORT int32_t ERIC_AUFRUF EricVersion(EricRueckgabepufferHandle puffer)
{
    // Also before the start: the release is the one ERICSIM_VERSION names.
    int32_t fehler = Beginne("EricVersion", {puffer}, false);
    // After a start this reports the started release; before one, the release ERICSIM_VERSION
    // names. An unknown value falls back to StandardRelease.
    const Release* release = S().initialisiert ? S().release : ReleaseAusUmgebung();
    if (!fehler)
        puffer->text = VersionXml(release ? *release : StandardRelease());
    return Ende("EricVersion", fehler, "", puffer);
}

ERIC_EXPORT EricRueckgabepufferHandle ERIC_AUFRUF EricRueckgabepufferErzeugen(void)
{
    // Needs no start and writes no log line. The caller owns the buffer until
    // EricRueckgabepufferFreigeben.
    auto* puffer = new EricRueckgabepuffer;
    S().puffer.insert(puffer);
    return puffer;
}

ERIC_EXPORT const char* ERIC_AUFRUF EricRueckgabepufferInhalt(EricRueckgabepufferHandle puffer)
{
    // An unknown handle gets an empty literal. The returned pointer stays usable only until the
    // buffer's text changes or the buffer is freed.
    return Gueltig(puffer) ? puffer->text.c_str() : "";
}

ERIC_EXPORT int32_t ERIC_AUFRUF EricRueckgabepufferFreigeben(EricRueckgabepufferHandle puffer)
{
    // A second release of the same handle finds it gone from the set and returns
    // ParameterUngueltig instead of deleting twice.
    if (!Gueltig(puffer))
        return ParameterUngueltig;
    S().puffer.erase(puffer);
    delete puffer;
    return Ok;
}

} // extern "C"

// The exports must keep exactly the types of the program's function table.
#define ERICSIM_PRUEFE_TYP(name) static_assert(std::is_same_v<decltype(&::name), name##Fn>);
// ERIC_FUNKTIONEN expands the check once per listed function, so any difference in signature stops
// the build.
ERIC_FUNKTIONEN(ERICSIM_PRUEFE_TYP)
ERICSIM_PRUEFE_TYP(EricHoleTestfinanzaemter)
#undef ERICSIM_PRUEFE_TYP
