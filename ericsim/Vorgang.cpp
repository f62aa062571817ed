#include "Regeln.h"
#include "Simulator.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <sstream>

namespace ericsim {

namespace {

const char* const Anmeldearten[] = {"Umsatzsteuervoranmeldung", "Dauerfristverlaengerung",
                                    "Umsatzsteuersondervorauszahlung"};

const char SimulationsHinweis[] =
    "Die Daten wurden in einer Simulation angenommen. Es wurde nichts an die Finanzverwaltung übertragen.";

bool NurZiffern(const std::string& aText)
{
    return !aText.empty() && aText.find_first_not_of("0123456789") == std::string::npos;
}

std::string Text(const pugi::xml_document& aDokument)
{
    std::ostringstream text;
    aDokument.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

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
    for (const pugi::xml_attribute attribut : aElement.attributes())
        if (std::strncmp(attribut.name(), "xmlns", 5) == 0
            && (attribut.name()[5] == '\0' || attribut.name()[5] == ':'))
            return true;
    return false;
}

bool LiesElster(const std::string& aXml, pugi::xml_document& aDokument)
{
    const auto gelesen =
        aDokument.load_buffer(aXml.data(), aXml.size(), pugi::parse_default | pugi::parse_declaration);
    const auto wurzel = aDokument.document_element();
    return gelesen && std::strcmp(wurzel.name(), "Elster") == 0 && wurzel.child("DatenTeil");
}

std::string NeuesTicket()
{
    static unsigned zaehler = 0;
    char rest[8];
    std::snprintf(rest, sizeof rest, "%04X", ++zaehler & 0xFFFF);
    return "SIM" + Zeitstempel("%Y%m%d%H%M%S") + rest;
}

std::vector<std::string> Protokollzeilen(const pugi::xml_node aElster, pugi::xml_node aAnmeldung,
                                         const std::string& aDatenartVersion, const std::string& aTicket)
{
    const auto header = aElster.child("TransferHeader");
    const auto nutzdatenHeader = aElster.child("DatenTeil").child("Nutzdatenblock").child("NutzdatenHeader");
    const std::string empfaenger = nutzdatenHeader.child_value("Empfaenger");
    const std::string testmerker = header.child_value("Testmerker");
    const auto unternehmer = aAnmeldung.parent().child("Unternehmer");
    const std::string jahr = aAnmeldung.child_value("Jahr");
    const std::string art =
        std::strcmp(aAnmeldung.name(), "Umsatzsteuervoranmeldung") == 0
            ? "Umsatzsteuer-Voranmeldung " + jahr + ", Zeitraum " + aAnmeldung.child_value("Zeitraum")
        : std::strcmp(aAnmeldung.name(), "Dauerfristverlaengerung") == 0 ? "Antrag auf Dauerfristverlängerung " + jahr
                                                                        : "Anmeldung der Sondervorauszahlung " + jahr;

    std::vector<std::string> zeilen = {
        "Übertragungsprotokoll",
        "SIMULATION – ES WURDEN KEINE DATEN ÜBERTRAGEN",
        "",
        "Erstellt vom ERiC-Simulator " + Zeitstempel("am %d.%m.%Y um %H:%M:%S Uhr"),
        "Transferticket: " + (aTicket.empty() ? std::string("keines (nicht gesendet)") : aTicket),
        "Verfahren: " + std::string(header.child_value("Verfahren")) + ", Datenart: "
            + header.child_value("DatenArt") + " (" + aDatenartVersion + ")",
        "Testmerker: " + (testmerker.empty() ? std::string("keiner (Echtfall)") : testmerker + " (Testfall)"),
        "Anmeldung: " + art,
        "Steuernummer: " + std::string(aAnmeldung.child_value("Steuernummer")),
        "Finanzamt: " + empfaenger + " " + FinanzamtName(empfaenger),
        "Unternehmer: " + std::string(unternehmer.child_value("Name")) + ", " + unternehmer.child_value("Vorname"),
        "Datenlieferant: " + std::string(nutzdatenHeader.child_value("DatenLieferant")),
        "",
        "Übermittelte Werte:",
    };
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
    constexpr uint32_t bekannt =
        ERIC_VALIDIERE | ERIC_SENDE | ERIC_DRUCKE | ERIC_PRUEFE_HINWEISE | ERIC_VALIDIERE_OHNE_FREIGABEDATUM;
    if (aFlags == 0)
        return ParameterUngueltig;
    if (aFlags & ~bekannt)
        return FlagsUngueltig;
    if (aFlags & ERIC_VALIDIERE_OHNE_FREIGABEDATUM)
        return aFlags & (ERIC_VALIDIERE | ERIC_SENDE) ? FlagsUngueltig : Ok;
    return aFlags & ERIC_VALIDIERE ? Ok : FlagsUngueltig;
}

}  // namespace

std::string Serverantwort(int32_t aCode, const std::string& aText, const std::string& aTicket)
{
    pugi::xml_document dokument;
    Deklaration(dokument);
    auto elster = dokument.append_child("Elster");
    elster.append_attribute("xmlns") = "http://www.elster.de/elsterxml/schema/v11";
    auto header = elster.append_child("TransferHeader");
    header.append_attribute("version") = "11";
    header.append_child("Verfahren").text().set("ElsterAnmeldung");
    header.append_child("DatenArt").text().set("UStVA");
    header.append_child("Vorgang").text().set("send-Auth");
    if (!aTicket.empty())
        header.append_child("TransferTicket").text().set(aTicket.c_str());
    auto rueckgabe = header.append_child("RC").append_child("Rueckgabe");
    rueckgabe.append_child("Code").text().set(std::to_string(aCode).c_str());
    rueckgabe.append_child("Text").text().set(aText.c_str());
    return Text(dokument);
}

// The public manufacturer number for trying out software: the library takes it for test cases only.
constexpr const char* TestHerstellerId = "74931";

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
    if (aAngaben.herstellerId == TestHerstellerId && aAngaben.testmerker.empty())
        return EchtfallNichtErlaubt;

    // The attributes of <Elster> and <DatenTeil> are not carried over; <Elster> gets the default namespace.
    elster.remove_attributes();
    elster.child("DatenTeil").remove_attributes();
    elster.append_attribute("xmlns") = "http://www.elster.de/elsterxml/schema/v11";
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
    auto datei = header.append_child("Datei");
    datei.append_child("Verschluesselung").text().set("CMSEncryptedData");
    datei.append_child("Kompression").text().set("GZIP");
    if (aAngaben.mitPublicKey)
        datei.append_child("TransportSchluessel").text().set(aAngaben.publicKey.c_str());
    if (aAngaben.mitVersionClient)
        element("VersionClient", aAngaben.versionClient);

    Deklaration(dokument);
    aAntwort = Text(dokument);
    return Ok;
}

int32_t BearbeiteVorgang(const std::string& aXml, const std::string& aDatenartVersion, uint32_t aFlags,
                         const eric_druck_parameter_t* aDruck, const eric_verschluesselungs_parameter_t* aZertifikat,
                         VorgangErgebnis& aErgebnis)
{
    const bool drucken = aFlags & ERIC_DRUCKE;
    const bool senden = aFlags & ERIC_SENDE;
    if (const int32_t fehler = PruefeFlags(aFlags))
        return fehler;
    if (aDruck && aDruck->version != ERIC_DRUCK_PARAMETER_VERSION)
        return ParameterVersion;
    if (aZertifikat && aZertifikat->version != ERIC_VERSCHLUESSELUNGS_PARAMETER_VERSION)
        return ParameterVersion;
    // The footer and the PIN are char texts, read only once their record's version is known.
    if ((aDruck && !IstUtf8(aDruck->fussText)) || (aZertifikat && !IstUtf8(aZertifikat->pin)))
        return Utf8Ungueltig;
    if (drucken && (!aDruck || !aDruck->pdfName || !*aDruck->pdfName))
        return ParameterUngueltig;
    if (aDruck && (aDruck->vorschau > 1 || aDruck->duplexDruck > 1))
        return ParameterUngueltig;
    // Certificate parameters belong to an authenticated transmission only.
    if (aZertifikat && !senden)
        return VerschluesselungNichtErlaubt;

    const std::string praefix = "UStVA_";
    const std::string jahrText =
        aDatenartVersion.rfind(praefix, 0) == 0 ? aDatenartVersion.substr(praefix.size()) : std::string();
    const int jahr = jahrText.size() == 4 && NurZiffern(jahrText) ? std::stoi(jahrText) : 0;
    if (!JahrBekannt(jahr))
        return DatenartVersionUnbekannt;

    pugi::xml_document dokument;
    if (!LiesElster(aXml, dokument))
        return XmlNichtLesbar;
    const auto elster = dokument.document_element();
    // An authenticated transmission cannot go without certificate parameters.
    if (senden && !aZertifikat
        && std::strcmp(elster.child("TransferHeader").child_value("Vorgang"), "send-Auth") == 0)
        return VerschluesselungFehlt;
    const auto block = elster.child("DatenTeil").child("Nutzdatenblock");
    const auto anmeldungssteuern = block.child("Nutzdaten").child("Anmeldungssteuern");
    if (!anmeldungssteuern)
        return SchemaFehler;
    if (jahrText != anmeldungssteuern.attribute("version").value())
        return DatenartVersionUnbekannt;
    std::tm heute{};
    const std::time_t jetzt = std::time(nullptr);
    localtime_r(&jetzt, &heute);
    if (const int32_t fehler = BewertePruefung(PruefeDokument(aXml, jahr, heute), aFlags, aErgebnis.rueckgabe))
        return fehler;
    pugi::xml_node anmeldung;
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
        wurzel.append_attribute("xmlns") = "http://www.elster.de/EricXML/1.1/EricBearbeiteVorgang";
        wurzel.append_child("Erfolg");
        aErgebnis.rueckgabe = Text(antwort);
        return Ok;
    };
    if (!senden && !drucken)
        return ohneSenden();

    const auto transferHeader = elster.child("TransferHeader");
    if (std::string(transferHeader.child_value("HerstellerID")) == TestHerstellerId
        && std::string(transferHeader.child_value("Testmerker")).empty())
        return EchtfallNichtErlaubt;

    if (aZertifikat)
        if (const int32_t fehler = PruefePin(aZertifikat->zertifikatHandle, aZertifikat->pin))
            return fehler;

    // Only a transmission gets a ticket; a printout without one is marked as not sent.
    const std::string ticket = senden ? NeuesTicket() : std::string();
    if (drucken
        && !SchreibeProtokollPdf(aDruck->pdfName, Protokollzeilen(elster, anmeldung, aDatenartVersion, ticket),
                                 AlsUtf8(aDruck->fussText), aDruck->duplexDruck != 0)) {
        aErgebnis.rueckgabe =
            "Das Übertragungsprotokoll konnte nicht geschrieben werden: " + AlsUtf8(aDruck->pdfName);
        return GlobalFehler;
    }

    if (!senden)
        return ohneSenden();
    pugi::xml_document antwort;
    Deklaration(antwort);
    auto erfolg = antwort.append_child("EricBearbeiteVorgang").append_child("Erfolg");
    erfolg.append_child("Transferticket").text().set(ticket.c_str());
    erfolg.append_child("Ordnungsbegriff").text().set(anmeldung.child_value("Steuernummer"));
    erfolg.append_child("Hinweis").text().set(SimulationsHinweis);
    aErgebnis.rueckgabe = Text(antwort);
    aErgebnis.serverantwort = Serverantwort(0, SimulationsHinweis, ticket);
    return Ok;
}

}  // namespace ericsim
