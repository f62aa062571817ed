/*
 * Simulates the library's processing of a VAT filing in Elster XML, with no data leaving the
 * process. ErstelleTransferHeader parses the caller's document and puts a TransferHeader built
 * from HeaderAngaben in front of its DatenTeil. BearbeiteVorgang checks flags, parameter records,
 * data-kind version, plug-ins and document. Depending on the flags it then writes a protocol PDF,
 * draws a ticket and fills VorgangErgebnis with ERiC's answer and a generated server answer.
 * LiesServerantwort reads such a server answer back into a ticket, code, text and an error list
 * per Nutzdatenblock. Helpers in the anonymous namespaces parse, serialize and add XML
 * declarations with pugixml.
 */
#include "Regeln.h"
#include "Simulator.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <sstream>

namespace ericsim {

namespace {

// Order matters: BearbeiteVorgang takes the first of these kinds that it finds under Steuerfall.
// Protokollzeilen calls any kind other than the first two a special prepayment.
const char* const Anmeldearten[] = {"Umsatzsteuervoranmeldung", "Dauerfristverlaengerung",
                                    "Umsatzsteuersondervorauszahlung"};

// Closing line of every printed protocol; AngenommenText below repeats the same wording for the
// server answer.
const char SimulationsHinweis[] =
    "Die Daten wurden in einer Simulation angenommen. Es wurde nichts an die Finanzverwaltung übertragen.";

// True only for a non-empty run of ASCII digits, so an empty HerstellerID fails the five-digit
// check even before its length is compared.
bool NurZiffern(const std::string& aText)
{
    return !aText.empty() && aText.find_first_not_of("0123456789") == std::string::npos;
}

// Serializes with two-space indentation in UTF-8. A declaration is written only if the document
// holds one as a node, which is why callers run Deklaration first.
std::string Text(const pugi::xml_document& aDokument)
{
    std::ostringstream text;
    aDokument.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

// Calling it twice adds nothing: a version 1.0, UTF-8 declaration is prepended only when the first
// child is not already one. A declaration parsed from the input is therefore kept as it was.
void Deklaration(pugi::xml_document& aDokument)
{
    if (aDokument.first_child().type() == pugi::node_declaration)
        return;
    auto deklaration = aDokument.prepend_child(pugi::node_declaration);
    deklaration.append_attribute("version") = "1.0";
    deklaration.append_attribute("encoding") = "UTF-8";
}

// Namespace declarations in the start tags of <Elster> or <DatenTeil>, which ERiC does not take.
bool HatNamensraum(const pugi::xml_node aElement)
{
    // Accepts "xmlns" and "xmlns:prefix" but not a name such as "xmlnsx", because the sixth
    // character must be the end or a colon.
    for (const pugi::xml_attribute attribut : aElement.attributes())
        if (std::strncmp(attribut.name(), "xmlns", 5) == 0 && (attribut.name()[5] == '\0' || attribut.name()[5] == ':'))
            return true;
    return false;
}

// parse_declaration keeps an input declaration as a node, so Text writes it back. Fails on text
// that is not well-formed, on a root not named exactly Elster (a prefixed "x:Elster" fails too)
// and on a root without a DatenTeil child.
bool LiesElster(const std::string& aXml, pugi::xml_document& aDokument)
{
    const auto gelesen = aDokument.load_buffer(aXml.data(), aXml.size(), pugi::parse_default | pugi::parse_declaration);
    const auto wurzel = aDokument.document_element();
    return gelesen && std::strcmp(wurzel.name(), "Elster") == 0 && wurzel.child("DatenTeil");
}

// A transfer ticket as the library documents it: "eh", three digits and 27 of [0-9a-km-z].
std::string NeuesTicket()
{
    // Static, so it is seeded once per process from random_device mixed with the clock, and later
    // tickets continue the same sequence instead of reseeding.
    static std::mt19937 zufall{std::random_device{}() ^ static_cast<unsigned>(std::time(nullptr))};
    static const char zeichen[] = "0123456789abcdefghijkmnopqrstuvwxyz";
    // sizeof zeichen counts the terminating NUL, so its last index is sizeof - 1. The upper bound
    // sizeof - 2 therefore keeps every draw on a real character.
    std::uniform_int_distribution<int> ziffer(0, 9), beliebig(0, int(sizeof zeichen) - 2);
    std::string ticket = "eh";
    for (int i = 0; i < 3; ++i)
        ticket += static_cast<char>('0' + ziffer(zufall));
    for (int i = 0; i < 27; ++i)
        ticket += zeichen[beliebig(zufall)];
    return ticket;
}

// Gathers the lines of the printed protocol. Elements that are missing become empty text, since
// child_value of an absent node yields an empty string. The Unternehmer is read from the parent of
// the filing, its Steuerfall. An empty ticket prints as not sent and an empty Testmerker prints as
// a real case.
std::vector<std::string> Protokollzeilen(const pugi::xml_node aElster, pugi::xml_node aAnmeldung,
                                         const std::string& aDatenartVersion, const std::string& aTicket)
{
    const auto header = aElster.child("TransferHeader");
    const auto nutzdatenHeader = aElster.child("DatenTeil").child("Nutzdatenblock").child("NutzdatenHeader");
    const std::string empfaenger = nutzdatenHeader.child_value("Empfaenger");
    const std::string testmerker = header.child_value("Testmerker");
    const auto unternehmer = aAnmeldung.parent().child("Unternehmer");
    const std::string jahr = aAnmeldung.child_value("Jahr");
    // Example: a Umsatzsteuervoranmeldung with Jahr J and Zeitraum Z reads
    // "Umsatzsteuer-Voranmeldung J, Zeitraum Z"; the other two kinds show only the year.
    const std::string art = std::strcmp(aAnmeldung.name(), "Umsatzsteuervoranmeldung") == 0
        ? "Umsatzsteuer-Voranmeldung " + jahr + ", Zeitraum " + aAnmeldung.child_value("Zeitraum")
        : std::strcmp(aAnmeldung.name(), "Dauerfristverlaengerung") == 0 ? "Antrag auf Dauerfristverlängerung " + jahr
                                                                         : "Anmeldung der Sondervorauszahlung " + jahr;

    std::vector<std::string> zeilen = {
        "Übertragungsprotokoll",
        "SIMULATION – ES WURDEN KEINE DATEN ÜBERTRAGEN",
        "",
        "Erstellt vom ERiC-Simulator " + Zeitstempel("am %d.%m.%Y um %H:%M:%S Uhr"),
        "Transferticket: " + (aTicket.empty() ? std::string("keines (nicht gesendet)") : aTicket),
        "Verfahren: " + std::string(header.child_value("Verfahren")) + ", Datenart: " + header.child_value("DatenArt")
            + " (" + aDatenartVersion + ")",
        "Testmerker: " + (testmerker.empty() ? std::string("keiner (Echtfall)") : testmerker + " (Testfall)"),
        "Anmeldung: " + art,
        "Steuernummer: " + std::string(aAnmeldung.child_value("Steuernummer")),
        "Finanzamt: " + empfaenger + " " + FinanzamtName(empfaenger),
        "Unternehmer: " + std::string(unternehmer.child_value("Name")) + ", " + unternehmer.child_value("Vorname"),
        "Datenlieferant: " + std::string(nutzdatenHeader.child_value("DatenLieferant")),
        "",
        "Übermittelte Werte:",
    };
    // Lists only direct children whose name starts with "Kz", in document order, each with its own
    // text.
    for (const pugi::xml_node feld : aAnmeldung.children())
        if (std::strncmp(feld.name(), "Kz", 2) == 0)
            zeilen.push_back("    " + std::string(feld.name()) + ": " + feld.child_value());
    zeilen.push_back("");
    zeilen.push_back(SimulationsHinweis);
    return zeilen;
}

// The combinations the documentation allows: validating is always part of it, sending and printing
// may come with it, hints only with validating; validating without the release date check stands
// without sending and without the plain validation.
int32_t PruefeFlags(uint32_t aFlags)
{
    // Every flag outside this mask makes the combination invalid, whatever else is set.
    constexpr uint32_t bekannt =
        ERIC_VALIDIERE | ERIC_SENDE | ERIC_DRUCKE | ERIC_PRUEFE_HINWEISE | ERIC_VALIDIERE_OHNE_FREIGABEDATUM;
    // No flags at all counts as a parameter error, not a flag error.
    if (aFlags == 0)
        return ParameterUngueltig;
    if (aFlags & ~bekannt)
        return FlagsUngueltig;
    // Example: VALIDIERE_OHNE_FREIGABEDATUM|DRUCKE gives Ok, adding SENDE gives FlagsUngueltig.
    // PRUEFE_HINWEISE without VALIDIERE fails at the last line.
    if (aFlags & ERIC_VALIDIERE_OHNE_FREIGABEDATUM)
        return aFlags & (ERIC_VALIDIERE | ERIC_SENDE) ? FlagsUngueltig : Ok;
    return aFlags & ERIC_VALIDIERE ? Ok : FlagsUngueltig;
}

} // namespace

namespace {

const char* const ElsterNamensraum = "http://www.elster.de/elsterxml/schema/v11";
const char* const AntwortNamensraum = "http://www.elster.de/EricXML/1.1/EricBearbeiteVorgang";

// The simulated server's return codes and texts.
constexpr const char* AngenommenText =
    "Die Daten wurden in einer Simulation angenommen. Es wurde nichts an die Finanzverwaltung übertragen.";
constexpr const char* TransferHeaderCode = "100001";
constexpr const char* TransferHeaderText =
    "Simulation: Der Annahmeserver hat die Übermittlung abgewiesen, der TransferHeader ist fehlerhaft.";
constexpr const char* NutzdatenHeaderCode = "200001";
constexpr const char* NutzdatenHeaderText =
    "Simulation: Der Annahmeserver hat den Steuerfall abgewiesen, für diese Steuernummer ist keine Anmeldung möglich.";

// Appends RC/Rueckgabe with Code and Text under aEltern, in the order the server answer uses.
void Rueckgabe(pugi::xml_node aEltern, const char* aCode, const char* aText)
{
    auto rueckgabe = aEltern.append_child("RC").append_child("Rueckgabe");
    rueckgabe.append_child("Code").text().set(aCode);
    rueckgabe.append_child("Text").text().set(aText);
}

// Copies the named child only when the source has it, so optional elements that were not sent stay
// absent and the rest keep the order of the calls.
void Kopiere(pugi::xml_node aZiel, const pugi::xml_node aQuelle, const char* aName)
{
    if (const pugi::xml_node knoten = aQuelle.child(aName))
        aZiel.append_copy(knoten);
}

// The server's answer to the document aElster (with ERiC's transfer header): the transfer header as sent,
// with ticket, date of receipt and return code; on acceptance the data part with a return code in each
// NutzdatenHeader. A refusal in the TransferHeader leaves the data part empty, one in a NutzdatenHeader
// leaves that block's Nutzdaten empty, as the documentation of the ELSTER data interface describes.
std::string Serverantwort(const pugi::xml_node aElster, const std::string& aTicket, int32_t aAbweisung)
{
    pugi::xml_document dokument;
    Deklaration(dokument);
    auto elster = dokument.append_child("Elster");
    elster.append_attribute("xmlns") = ElsterNamensraum;
    const auto gesendet = aElster.child("TransferHeader");
    auto header = elster.append_child("TransferHeader");
    header.append_attribute("version") = "11";
    // Copied in header order, with TransferTicket inserted after Vorgang and EingangsDatum after
    // DatenLieferant.
    for (const char* name : {"Verfahren", "DatenArt", "Vorgang"})
        Kopiere(header, gesendet, name);
    header.append_child("TransferTicket").text().set(aTicket.c_str());
    for (const char* name : {"Testmerker", "Empfaenger", "HerstellerID", "DatenLieferant"})
        Kopiere(header, gesendet, name);
    header.append_child("EingangsDatum").text().set(Zeitstempel("%Y%m%d%H%M%S").c_str());
    Kopiere(header, gesendet, "Datei");
    // Only TransferHeaderAbgewiesen refuses here. Ok and NutzdatenHeaderAbgewiesen both give code
    // "0" in the TransferHeader.
    const bool transferAbgewiesen = aAbweisung == TransferHeaderAbgewiesen;
    Rueckgabe(header, transferAbgewiesen ? TransferHeaderCode : "0",
              transferAbgewiesen ? TransferHeaderText : AngenommenText);
    Kopiere(header, gesendet, "VersionClient");
    header.append_child("Zusatz")
        .append_child("ElsterInfo")
        .text()
        .set("Antwort des ERiC-Simulators: es wurde nichts übertragen.");

    auto datenteil = elster.append_child("DatenTeil");
    // A refused transfer still carries an empty DatenTeil element.
    if (transferAbgewiesen)
        return Text(dokument);
    const bool nutzdatenAbgewiesen = aAbweisung == NutzdatenHeaderAbgewiesen;
    for (const pugi::xml_node block : aElster.child("DatenTeil").children("Nutzdatenblock")) {
        auto antwortBlock = datenteil.append_child("Nutzdatenblock");
        const auto gesendeterHeader = block.child("NutzdatenHeader");
        auto nutzdatenHeader = antwortBlock.append_child("NutzdatenHeader");
        // An absent version attribute in the sent header yields an empty attribute value here.
        nutzdatenHeader.append_attribute("version") = gesendeterHeader.attribute("version").value();
        for (const char* name : {"NutzdatenTicket", "Empfaenger", "Hersteller", "DatenLieferant"})
            Kopiere(nutzdatenHeader, gesendeterHeader, name);
        Rueckgabe(nutzdatenHeader, nutzdatenAbgewiesen ? NutzdatenHeaderCode : "0",
                  nutzdatenAbgewiesen ? NutzdatenHeaderText : AngenommenText);
        auto nutzdaten = antwortBlock.append_child("Nutzdaten");
        // The Nutzdaten element is written in any case; it stays empty when the block is refused.
        if (!nutzdatenAbgewiesen)
            for (const pugi::xml_node kind : block.child("Nutzdaten").children())
                nutzdaten.append_copy(kind);
    }
    return Text(dokument);
}

// ERiC's return of a transmission: "Erfolg" without children (Telenummer and Ordnungsbegriff belong to
// other data kinds), then the ticket of the delivery.
std::string TransferRueckgabe(const std::string& aTicket)
{
    pugi::xml_document antwort;
    Deklaration(antwort);
    auto wurzel = antwort.append_child("EricBearbeiteVorgang");
    wurzel.append_attribute("xmlns") = AntwortNamensraum;
    wurzel.append_child("Erfolg");
    wurzel.append_child("Transfers")
        .append_child("Transfer")
        .append_child("TransferTicket")
        .text()
        .set(aTicket.c_str());
    return Text(antwort);
}

// The values the header schema allows for Vorgang.
bool VorgangBekannt(const std::string& aVorgang)
{
    // Exact, case-sensitive comparison against the six allowed values.
    for (const char* vorgang :
         {"send-Auth", "send-NoSig", "send-Auth-Part", "send-NoSig-Part", "send-Auth-Continue", "send-Scan"})
        if (aVorgang == vorgang)
            return true;
    return false;
}

// What the transfer header's schema refuses in the arguments of EricCreateTH; empty when nothing.
std::string HeaderFehler(const HeaderAngaben& aAngaben)
{
    // The first failing check is the one reported. For example, HerstellerID "7493" has four
    // characters and is rejected before Vorgang is looked at. VersionClient is checked only when
    // it will be written.
    if (aAngaben.herstellerId.size() != 5 || !NurZiffern(aAngaben.herstellerId))
        return "HerstellerID \"" + aAngaben.herstellerId + "\" ist nicht fünfstellig numerisch";
    if (!VorgangBekannt(aAngaben.vorgang))
        return "Vorgang \"" + aAngaben.vorgang + "\" ist keiner der erlaubten Werte";
    if (aAngaben.mitVersionClient && (aAngaben.versionClient.empty() || Zeichenzahl(aAngaben.versionClient) > 42))
        return "VersionClient muss 1 bis 42 Zeichen lang sein (\"" + aAngaben.versionClient + "\")";
    return {};
}

} // namespace

// The public manufacturer number for trying out software: the library takes it for test cases only.
constexpr const char* TestHerstellerId = "74931";

// On success aAntwort holds the whole document with a fresh header; on any error it is left
// unchanged. The checks run in this order: readable XML, no namespaces, valid test marker, no real
// case with the test number, schema.
int32_t ErstelleTransferHeader(const std::string& aXml, const HeaderAngaben& aAngaben, std::string& aAntwort)
{
    pugi::xml_document dokument;
    if (!LiesElster(aXml, dokument))
        return XmlNichtLesbar;
    auto elster = dokument.document_element();
    if (HatNamensraum(elster) || HatNamensraum(elster.child("DatenTeil")))
        return XmlNichtLesbar;
    // A real case has no test marker at all; an empty one is no valid marker.
    if (aAngaben.mitTestmerker && aAngaben.testmerker != "700000004" && aAngaben.testmerker != "700000001")
        return TestmerkerUngueltig;
    // The test manufacturer number with an empty testmerker is refused before any schema check.
    if (aAngaben.herstellerId == TestHerstellerId && aAngaben.testmerker.empty())
        return EchtfallNichtErlaubt;
    // A header the schema refuses makes a document that fails its validation.
    if (const std::string fehler = HeaderFehler(aAngaben); !fehler.empty()) {
        Protokolliere("Schemaprüfung TransferHeader: " + fehler);
        return SchemaFehler;
    }

    // The attributes of <Elster> and <DatenTeil> are not carried over; <Elster> gets the default namespace.
    elster.remove_attributes();
    elster.child("DatenTeil").remove_attributes();
    elster.append_attribute("xmlns") = ElsterNamensraum;
    // Removes the first existing TransferHeader. prepend_child puts the new one ahead of
    // DatenTeil.
    elster.remove_child("TransferHeader");
    auto header = elster.prepend_child("TransferHeader");
    header.append_attribute("version") = "11";
    const auto element = [&header](const char* aName, const std::string& aWert) {
        header.append_child(aName).text().set(aWert.c_str());
    };
    element("Verfahren", aAngaben.verfahren);
    element("DatenArt", aAngaben.datenArt);
    element("Vorgang", aAngaben.vorgang);
    if (aAngaben.mitTestmerker)
        element("Testmerker", aAngaben.testmerker);
    element("HerstellerID", aAngaben.herstellerId);
    element("DatenLieferant", aAngaben.datenLieferant);
    // Encryption and compression are fixed values; TransportSchluessel appears only when a public
    // key is given.
    auto datei = header.append_child("Datei");
    datei.append_child("Verschluesselung").text().set("CMSEncryptedData");
    datei.append_child("Kompression").text().set("GZIP");
    if (aAngaben.mitPublicKey)
        datei.append_child("TransportSchluessel").text().set(aAngaben.publicKey.c_str());
    if (aAngaben.mitVersionClient)
        element("VersionClient", aAngaben.versionClient);

    // Runs after the edits: a declaration that came with the input stays the first child,
    // otherwise one is added.
    Deklaration(dokument);
    aAntwort = Text(dokument);
    return Ok;
}

// Checks run in this order: flags, record versions, UTF-8, print parameters, certificate use,
// data-kind version and plug-ins, document, content check, PIN. Only then does it print and send.
// aErgebnis may already hold a check result when an error is returned.
int32_t BearbeiteVorgang(const std::string& aXml, const std::string& aDatenartVersion, uint32_t aFlags,
                         const eric_druck_parameter_t* aDruck, const eric_verschluesselungs_parameter_t* aZertifikat,
                         const Release& aRelease, bool aPluginsDa, int32_t aServerAbweisung, VorgangErgebnis& aErgebnis)
{
    // Read before PruefeFlags, but they are used only after the flags have passed.
    const bool drucken = aFlags & ERIC_DRUCKE;
    const bool senden = aFlags & ERIC_SENDE;
    if (const int32_t fehler = PruefeFlags(aFlags))
        return fehler;
    // A record's version is compared before any of its other fields is read.
    if (aDruck && aDruck->version != ERIC_DRUCK_PARAMETER_VERSION)
        return ParameterVersion;
    if (aZertifikat && aZertifikat->version != ERIC_VERSCHLUESSELUNGS_PARAMETER_VERSION)
        return ParameterVersion;
    // The footer and the PIN are char texts, read only once their record's version is known.
    if ((aDruck && !IstUtf8(aDruck->fussText)) || (aZertifikat && !IstUtf8(aZertifikat->pin)))
        return Utf8Ungueltig;
    if (drucken && (!aDruck || !aDruck->pdfName || !*aDruck->pdfName))
        return ParameterUngueltig;
    // vorschau and duplexDruck must be 0 or 1 whenever a print record is given, even without
    // printing.
    if (aDruck && (aDruck->vorschau > 1 || aDruck->duplexDruck > 1))
        return ParameterUngueltig;
    // Here aDruck is not null, because printing without a record already returned above.
    if (drucken && aDruck->fussText && Zeichenzahl(aDruck->fussText) > MaxLaengeFusstext) {
        Protokolliere("Fußtext mit " + std::to_string(Zeichenzahl(aDruck->fussText)) + " Zeichen, erlaubt sind "
                      + std::to_string(MaxLaengeFusstext));
        return FusstextZuLang;
    }
    // Certificate parameters belong to an authenticated transmission only.
    if (aZertifikat && !senden)
        return VerschluesselungNichtErlaubt;

    // The data-kind version must be one the release carries, with its plug-in where the release keeps it.
    if (!TraegtDatenartVersion(aRelease, aDatenartVersion)) {
        Protokolliere("ERiC " + std::to_string(aRelease.nummer) + " kennt die Datenartversion \"" + aDatenartVersion
                      + "\" nicht.");
        return DatenartVersionUnbekannt;
    }
    if (!aPluginsDa) {
        Protokolliere("Das Plug-in check" + aDatenartVersion + " wurde nicht gefunden: ERiC "
                      + std::to_string(aRelease.nummer) + " erwartet seine Plug-ins im Ordner \""
                      + aRelease.pluginOrdner + "\".");
        return DatenartVersionUnbekannt;
    }
    // Parses the number after the six-character prefix "UStVA_". The result must also equal the
    // version attribute of Anmeldungssteuern below.
    const int jahr = std::stoi(aDatenartVersion.substr(std::strlen("UStVA_")));
    if (!JahrBekannt(jahr)) {
        Protokolliere("Der Simulator kennt die Regeln von " + aDatenartVersion + " nicht.");
        return DatenartVersionUnbekannt;
    }

    pugi::xml_document dokument;
    if (!LiesElster(aXml, dokument))
        return XmlNichtLesbar;
    const auto elster = dokument.document_element();
    // An authenticated transmission cannot go without certificate parameters.
    if (senden && !aZertifikat && std::strcmp(elster.child("TransferHeader").child_value("Vorgang"), "send-Auth") == 0)
        return VerschluesselungFehlt;
    const auto block = elster.child("DatenTeil").child("Nutzdatenblock");
    const auto anmeldungssteuern = block.child("Nutzdaten").child("Anmeldungssteuern");
    if (!anmeldungssteuern)
        return SchemaFehler;
    // Compares the decimal text of jahr with the attribute as written, so an attribute with
    // leading zeros does not match.
    if (std::to_string(jahr) != anmeldungssteuern.attribute("version").value()) {
        Protokolliere("Die Datenartversion " + aDatenartVersion + " passt nicht zur Version \""
                      + anmeldungssteuern.attribute("version").value() + "\" des Dokuments.");
        return DatenartVersionXml;
    }
    std::tm heute{};
    const std::time_t jetzt = std::time(nullptr);
    // localtime_r fills today's local date, which PruefeDokument receives for its date-dependent
    // rules.
    localtime_r(&jetzt, &heute);
    // A non-zero result from BewertePruefung ends processing. It may already have written
    // aErgebnis.rueckgabe.
    if (const int32_t fehler = BewertePruefung(PruefeDokument(aXml, jahr, heute), aFlags, aErgebnis.rueckgabe))
        return fehler;
    pugi::xml_node anmeldung;
    // The first kind in Anmeldearten order that exists under Steuerfall is used.
    for (const char* art : Anmeldearten)
        if (!anmeldung)
            anmeldung = anmeldungssteuern.child("Steuerfall").child(art);
    if (!anmeldung)
        return SchemaFehler;
    // Checked (and printed) without sending: no ticket, no server answer.
    auto ohneSenden = [&aErgebnis] {
        pugi::xml_document antwort;
        Deklaration(antwort);
        auto wurzel = antwort.append_child("EricBearbeiteVorgang");
        wurzel.append_attribute("xmlns") = AntwortNamensraum;
        wurzel.append_child("Erfolg");
        aErgebnis.rueckgabe = Text(antwort);
        return Ok;
    };
    // Validation without printing or sending returns here, before the test-number and PIN checks.
    if (!senden && !drucken)
        return ohneSenden();

    const auto transferHeader = elster.child("TransferHeader");
    // These are the values in the document's own header, checked only when sending or printing.
    if (std::string(transferHeader.child_value("HerstellerID")) == TestHerstellerId
        && std::string(transferHeader.child_value("Testmerker")).empty())
        return EchtfallNichtErlaubt;

    // The PIN is checked only when a certificate record was given, and before any ticket is drawn.
    if (aZertifikat)
        if (const int32_t fehler = PruefePin(aZertifikat->zertifikatHandle, aZertifikat->pin))
            return fehler;

    // Only a transmission gets a ticket; a printout without one is marked as not sent.
    const std::string ticket = senden ? NeuesTicket() : std::string();
    // The refusal code itself becomes the result. rueckgabe is not set and no PDF is written.
    if (senden && aServerAbweisung) {
        // The server's refusal is in its answer; ERiC prints no protocol of a refused delivery.
        Protokolliere("Der Annahmeserver hat die Übermittlung " + ticket + " abgewiesen (Simulation).");
        aErgebnis.serverantwort = Serverantwort(elster, ticket, aServerAbweisung);
        return aServerAbweisung;
    }
    // Printing comes before the send answer. A write failure therefore returns GlobalFehler
    // without a serverantwort, even when sending.
    if (drucken
        && !SchreibeProtokollPdf(aDruck->pdfName, Protokollzeilen(elster, anmeldung, aDatenartVersion, ticket),
                                 AlsUtf8(aDruck->fussText), aDruck->duplexDruck != 0)) {
        aErgebnis.rueckgabe = "Das Übertragungsprotokoll konnte nicht geschrieben werden: " + AlsUtf8(aDruck->pdfName);
        return GlobalFehler;
    }

    // Printing without sending ends with the same empty Erfolg answer as plain validation.
    if (!senden)
        return ohneSenden();
    aErgebnis.rueckgabe = TransferRueckgabe(ticket);
    aErgebnis.serverantwort = Serverantwort(elster, ticket, Ok);
    return Ok;
}

// Fails only on unparseable text or a root not named Elster; a missing header leaves ticket, code
// and text empty. Each Nutzdatenblock whose header code reads as an integer becomes one Fehler
// entry. That includes an accepted block's "0".
int32_t LiesServerantwort(const std::string& aXml, Serverfehler& aFehler)
{
    pugi::xml_document dokument;
    if (!dokument.load_buffer(aXml.data(), aXml.size())
        || std::strcmp(dokument.document_element().name(), "Elster") != 0)
        return XmlNichtLesbar;
    const auto header = dokument.document_element().child("TransferHeader");
    aFehler.ticket = header.child_value("TransferTicket");
    const auto rueckgabe = header.child("RC").child("Rueckgabe");
    aFehler.code = rueckgabe.child_value("Code");
    aFehler.text = rueckgabe.child_value("Text");

    pugi::xml_document liste;
    Deklaration(liste);
    auto wurzel = liste.append_child("EricGetErrormessagesFromXMLAnswer");
    wurzel.append_attribute("xmlns") = "http://www.elster.de/EricXML/1.0/EricGetErrormessagesFromXMLAnswer";
    for (const pugi::xml_node block : dokument.document_element().child("DatenTeil").children("Nutzdatenblock")) {
        const auto ndh = block.child("NutzdatenHeader").child("RC").child("Rueckgabe");
        const std::string code = ndh.child_value("Code");
        // The schema types the code as an integer: a header without one has nothing to report.
        if (!ndh || code.empty() || code.find_first_not_of("-0123456789") != std::string::npos)
            continue;
        auto fehler = wurzel.append_child("Fehler");
        fehler.append_child("Code").text().set(code.c_str());
        fehler.append_child("Meldung").text().set(ndh.child_value("Text"));
    }
    // Serialized even when no block qualified, giving a list root with no Fehler children.
    aFehler.nutzdatenXml = Text(liste);
    return Ok;
}

} // namespace ericsim
