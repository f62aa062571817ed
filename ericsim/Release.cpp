// The ERiC releases the simulator can stand in for, and what EricVersion says about the chosen one.

#include "Simulator.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <sstream>

namespace ericsim {

namespace {

// 41 and 42 carry the UStVA checks of 2015 up to 2025 (release notes of 41.1 to 42.4 and the data-kind
// matrix); 43 brings the checks of 2026. The plug-in folder was renamed from "plugins2" to "plugins" in 42.1.
const Release Releases[] = {
    {41, "41, 6, 0, 0", "plugins2", 2015, 2025},
    {42, "42, 4, 4, 0", "plugins", 2015, 2025},
    {43, "43, 0, 0, 0", "plugins", 2015, 2026},
};

// "42, 4, 4, 0" -> "42.4.4.0"
std::string Punktiert(const char* aVersion)
{
    std::string ergebnis;
    for (const char* c = aVersion; *c; ++c)
        if (*c != ' ')
            ergebnis += *c == ',' ? '.' : *c;
    return ergebnis;
}

void Element(pugi::xml_node aEltern, const char* aName, const std::string& aWert)
{
    aEltern.append_child(aName).text().set(aWert.c_str());
}

} // namespace

const Release& StandardRelease()
{
    return Releases[2];
}

const Release* ReleaseAusUmgebung()
{
    const char* wert = std::getenv("ERICSIM_VERSION");
    if (!wert || !*wert)
        return &StandardRelease();
    for (const Release& release : Releases)
        if (std::string(wert) == std::to_string(release.nummer))
            return &release;
    return nullptr;
}

std::vector<std::string> Datenartversionen(const Release& aRelease)
{
    std::vector<std::string> versionen;
    for (int jahr = aRelease.ersteUStVA; jahr <= aRelease.letzteUStVA; ++jahr)
        versionen.push_back("UStVA_" + std::to_string(jahr));
    return versionen;
}

bool TraegtDatenartVersion(const Release& aRelease, const std::string& aDatenartVersion)
{
    for (const std::string& version : Datenartversionen(aRelease))
        if (version == aDatenartVersion)
            return true;
    return false;
}

std::string VersionXml(const Release& aRelease)
{
    pugi::xml_document dokument;
    auto deklaration = dokument.append_child(pugi::node_declaration);
    deklaration.append_attribute("version") = "1.0";
    deklaration.append_attribute("encoding") = "UTF-8";
    auto wurzel = dokument.append_child("EricVersion");
    wurzel.append_attribute("xmlns") = "http://www.elster.de/EricXML/1.0/EricVersion";
    auto bibliothek = wurzel.append_child("Bibliothek");
    Element(bibliothek, "Name", "libericsim.so");
    Element(bibliothek, "Produktversion", aRelease.produktversion);
    Element(bibliothek, "Dateiversion", aRelease.produktversion);
    // One check plug-in per data-kind version, named as in the data-kind matrix.
    for (const std::string& version : Datenartversionen(aRelease)) {
        auto plugin = wurzel.append_child("Bibliothek");
        Element(plugin, "Name", "check" + version);
        Element(plugin, "Produktversion", aRelease.produktversion);
        Element(plugin, "Dateiversion", aRelease.produktversion);
        auto modul = plugin.append_child("PruefModul");
        Element(modul, "Datenartversion", version);
        Element(modul, "Label", "check" + version);
        Element(modul, "Runtime", Punktiert(aRelease.produktversion));
    }
    std::ostringstream text;
    dokument.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

} // namespace ericsim
