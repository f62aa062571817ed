#include "Regeln.h"

#include "Simulator.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <regex>
#include <span>
#include <sstream>

namespace ericsim {

namespace {

// ---------------------------------------------------------------------------------------------------
// Schema of the payload
// ---------------------------------------------------------------------------------------------------

enum class Format {
    Kontext,       // an element with elements inside
    Text,          // any text of the character set, length min..max
    Ziffern,       // digits, length min..max (postcodes, house number)
    Jahr,          // JJJJ
    DatumJJJJMMTT, // Erstellungsdatum
    DatumTTMMJJJJ, // Kz70
    Zeitraum,      // 01..12, 41..44
    Steuernummer,  // 13 digits, the fifth a 0
    WIdNr,         // DE and nine digits
    Kz09,          // manufacturer id, optionally followed by five starred parts
    Merker,        // the value 1
    Euro,          // whole euros, no leading zero, at most 13 digits
    EuroNichtNeg,
    Cent, // euros and two decimals, at most 11 digits before the point
    CentNichtNeg,
};

struct Element {
    const char* name;
    Format format;
    int min = 0, max = 0;                 // lengths of Text and Ziffern
    int abJahr = 0;                       // the first tax year whose form has the element
    std::span<const Element> kinder = {}; // the elements of a Kontext, in schema order
};

using F = Format;

const Element DatenLieferantElemente[] = {
    {"Name", F::Text, 1, 45}, {"Strasse", F::Text, 1, 30}, {"PLZ", F::Text, 1, 12},
    {"Ort", F::Text, 1, 30},  {"Telefon", F::Text, 1, 20}, {"Email", F::Text, 1, 70},
};

// Adviser and business share one address layout.
const Element AnschriftElemente[] = {
    {"Bezeichnung", F::Text, 1, 50},   {"Name", F::Text, 1, 60},         {"Vorname", F::Text, 1, 30},
    {"Namensvorsatz", F::Text, 1, 20}, {"Namenszusatz", F::Text, 1, 20}, {"Str", F::Text, 1, 33},
    {"Hausnummer", F::Ziffern, 1, 9},  {"HNrZusatz", F::Text, 1, 15},    {"AnschriftenZusatz", F::Text, 1, 40},
    {"Ort", F::Text, 1, 34},           {"PLZ", F::Ziffern, 5, 5},        {"AuslandsPLZ", F::Text, 1, 13},
    {"Land", F::Text, 1, 20},          {"PostfachOrt", F::Text, 1, 34},  {"Postfach", F::Text, 1, 10},
    {"PostfachPLZ", F::Ziffern, 5, 5}, {"GKPLZ", F::Ziffern, 5, 5},      {"Telefon", F::Text, 1, 20},
    {"Email", F::Text, 1, 70},
};

const Element MandantElemente[] = {
    {"Name", F::Text, 1, 60},
    {"Vorname", F::Text, 1, 30},
    {"MandantenNr", F::Text, 1, 60},
    {"Bearbeiterkennzeichen", F::Text, 1, 20},
};

// The return form from 2021 on, each element from the first year whose schema has it (Kz87 and Kz90
// from 2023, WIdNr and Kz70 from 2025); Kz90 follows Kz93 in the schema, not the order of the form's lines.
const Element UStVAElemente[] = {
    {"Jahr", F::Jahr},
    {"Zeitraum", F::Zeitraum},
    {"Steuernummer", F::Steuernummer},
    {"WIdNr", F::WIdNr, 0, 0, 2025},
    {"Kz09", F::Kz09},
    {"Kz10", F::Merker},
    {"Kz21", F::Euro},
    {"Kz22", F::Merker},
    {"Kz23", F::Merker},
    {"Kz23_Begruendung", F::Text, 1, 180},
    {"Kz26", F::Merker},
    {"Kz29", F::Merker},
    {"Kz35", F::Euro},
    {"Kz36", F::Cent},
    {"Kz37", F::CentNichtNeg},
    {"Kz39", F::CentNichtNeg},
    {"Kz41", F::Euro},
    {"Kz42", F::Euro},
    {"Kz43", F::Euro},
    {"Kz44", F::Euro},
    {"Kz45", F::Euro},
    {"Kz46", F::Euro},
    {"Kz47", F::Cent},
    {"Kz48", F::Euro},
    {"Kz49", F::Euro},
    {"Kz50", F::EuroNichtNeg},
    {"Kz59", F::Cent},
    {"Kz60", F::Euro},
    {"Kz61", F::Cent},
    {"Kz62", F::Cent},
    {"Kz63", F::Cent},
    {"Kz64", F::Cent},
    {"Kz65", F::Cent},
    {"Kz66", F::Cent},
    {"Kz67", F::Cent},
    {"Kz69", F::Cent},
    {"Kz70", F::DatumTTMMJJJJ, 0, 0, 2025},
    {"Kz73", F::Euro},
    {"Kz74", F::Cent},
    {"Kz76", F::Euro},
    {"Kz77", F::Euro},
    {"Kz80", F::Cent},
    {"Kz81", F::Euro},
    {"Kz83", F::Cent},
    {"Kz84", F::Euro},
    {"Kz85", F::Cent},
    {"Kz86", F::Euro},
    {"Kz87", F::Euro, 0, 0, 2023},
    {"Kz89", F::Euro},
    {"Kz91", F::Euro},
    {"Kz93", F::Euro},
    {"Kz90", F::Euro, 0, 0, 2023},
    {"Kz94", F::Euro},
    {"Kz95", F::Euro},
    {"Kz96", F::Cent},
    {"Kz98", F::Cent},
};

const Element DfvElemente[] = {
    {"Jahr", F::Jahr},   {"Steuernummer", F::Steuernummer},     {"WIdNr", F::WIdNr, 0, 0, 2025}, {"Kz09", F::Kz09},
    {"Kz23", F::Merker}, {"Kz23_Begruendung", F::Text, 1, 180},
};

const Element SvzElemente[] = {
    {"Jahr", F::Jahr},
    {"Steuernummer", F::Steuernummer},
    {"WIdNr", F::WIdNr, 0, 0, 2025},
    {"Kz09", F::Kz09},
    {"Kz10", F::Merker},
    {"Kz23", F::Merker},
    {"Kz23_Begruendung", F::Text, 1, 180},
    {"Kz26", F::Merker},
    {"Kz29", F::Merker},
    {"Kz38", F::EuroNichtNeg},
};

const Element SteuerfallElemente[] = {
    {"Berater", F::Kontext, 0, 0, 0, AnschriftElemente},
    {"Mandant", F::Kontext, 0, 0, 0, MandantElemente},
    {"Unternehmer", F::Kontext, 0, 0, 0, AnschriftElemente},
    {"Umsatzsteuervoranmeldung", F::Kontext, 0, 0, 0, UStVAElemente},
    {"Dauerfristverlaengerung", F::Kontext, 0, 0, 0, DfvElemente},
    {"Umsatzsteuersondervorauszahlung", F::Kontext, 0, 0, 0, SvzElemente},
};

const Element AnmeldungssteuernElemente[] = {
    {"Erstellungsdatum", F::DatumJJJJMMTT},
    {"DatenLieferant", F::Kontext, 0, 0, 0, DatenLieferantElemente},
    {"Steuerfall", F::Kontext, 0, 0, 0, SteuerfallElemente},
};

const char* const Namensraum = "http://finkonsens.de/elster/elsteranmeldung/ustva/v";

// ---------------------------------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------------------------------

// Code points of a UTF-8 text; an invalid sequence becomes 0xFFFD, which the character set refuses.
std::u32string CodePoints(const std::string& aText)
{
    std::u32string ergebnis;
    size_t i = 0;
    while (i < aText.size()) {
        const auto c = static_cast<unsigned char>(aText[i]);
        const int folge = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        char32_t z = folge == 0 ? c : folge == 1 ? (c & 0x1F) : folge == 2 ? (c & 0x0F) : (c & 0x07);
        bool gut = folge >= 0;
        for (int k = 1; gut && k <= folge; ++k) {
            if (i + k >= aText.size() || (static_cast<unsigned char>(aText[i + k]) & 0xC0) != 0x80)
                gut = false;
            else
                z = (z << 6) | (static_cast<unsigned char>(aText[i + k]) & 0x3F);
        }
        ergebnis += gut ? z : U'\uFFFD';
        i += gut ? folge + 1 : 1;
    }
    return ergebnis;
}

// The official character set: ISO 8859-15 without its non-printing characters.
bool ImZeichensatz(char32_t z)
{
    return z == 0x0A || z == 0x0D || (z >= 0x20 && z <= 0x7E) || (z >= 0xA1 && z <= 0xA3) || z == 0xA5 || z == 0xA7
        || (z >= 0xAA && z <= 0xAC) || (z >= 0xAE && z <= 0xB3) || z == 0xB5 || (z >= 0xB9 && z <= 0xBB)
        || (z >= 0xBF && z <= 0xFF) || z == 0x152 || z == 0x153 || z == 0x160 || z == 0x161 || z == 0x178 || z == 0x17D
        || z == 0x17E || z == 0x20AC;
}

const char* const JahrMuster = "([0-9][0-9][0-9][1-9]|[0-9][0-9][1-9][0-9]|[0-9][1-9][0-9][0-9]|[1-9][0-9][0-9][0-9])";

const std::regex& Muster(Format aFormat)
{
    static const std::regex jahr(JahrMuster);
    static const std::regex jjjjmmtt(std::string(JahrMuster) + "(0[1-9]|1[0-2])(0[1-9]|[12][0-9]|3[01])");
    static const std::regex ttmmjjjj(std::string("(0[1-9]|[12][0-9]|3[01])\\.(0[1-9]|1[0-2])\\.") + JahrMuster);
    static const std::regex zeitraum("0[1-9]|1[0-2]|4[1-4]");
    static const std::regex steuernummer("[0-9]{4}0[0-9]{8}");
    static const std::regex widnr("DE[0-9]{9}");
    static const std::regex kz09("[0-9]{5}|[0-9]{5}\\*.{0,85}\\*.{0,85}\\*.{0,85}\\*.{0,85}\\*.{0,85}");
    static const std::regex merker("1");
    static const std::regex euro("0|-?[1-9][0-9]{0,12}");
    static const std::regex euroNichtNeg("0|[1-9][0-9]{0,12}");
    // No leading zero, and no minus before a zero amount.
    static const std::regex cent("0\\.00|-?0\\.(0[1-9]|[1-9][0-9])|-?[1-9][0-9]{0,10}\\.[0-9]{2}");
    static const std::regex centNichtNeg("0\\.[0-9]{2}|[1-9][0-9]{0,10}\\.[0-9]{2}");
    static const std::regex ziffern("[0-9]+");
    static const std::regex alles("[^\\n\\r]*");
    switch (aFormat) {
    case F::Jahr: return jahr;
    case F::DatumJJJJMMTT: return jjjjmmtt;
    case F::DatumTTMMJJJJ: return ttmmjjjj;
    case F::Zeitraum: return zeitraum;
    case F::Steuernummer: return steuernummer;
    case F::WIdNr: return widnr;
    case F::Kz09: return kz09;
    case F::Merker: return merker;
    case F::Euro: return euro;
    case F::EuroNichtNeg: return euroNichtNeg;
    case F::Cent: return cent;
    case F::CentNichtNeg: return centNichtNeg;
    case F::Ziffern: return ziffern;
    case F::Text:
    case F::Kontext: break;
    }
    return alles;
}

// ---------------------------------------------------------------------------------------------------
// Walking the document
// ---------------------------------------------------------------------------------------------------

std::string Pfad(const std::string& aEltern, const char* aName)
{
    return aEltern + "/" + aName;
}

// The field key ERiC reports: the context path with the index of every step.
std::string Feldidentifikator(const std::string& aPfad)
{
    std::string ergebnis;
    std::istringstream teile(aPfad);
    std::string teil;
    while (std::getline(teile, teil, '/'))
        if (!teil.empty())
            ergebnis += "/" + teil + "[1]";
    return ergebnis;
}

std::string Wert(pugi::xml_node aKnoten)
{
    std::string wert;
    for (const pugi::xml_node k : aKnoten.children())
        if (k.type() == pugi::node_pcdata || k.type() == pugi::node_cdata)
            wert += k.value();
    return wert;
}

// A context counts as given when it holds at least one element.
bool Angegeben(pugi::xml_node aKontext)
{
    return aKontext && aKontext.find_child([](pugi::xml_node k) { return k.type() == pugi::node_element; });
}

struct Pruefer {
    int jahr;
    Pruefergebnis& ergebnis;

    void Schema(const std::string& aPfad, const std::string& aMeldung)
    {
        ergebnis.schemafehler.push_back(aPfad + ": " + aMeldung);
    }

    void Formal(const std::string& aPfad, const char* aId, const char* aText)
    {
        std::string text = aText;
        const std::string platzhalter = "$<FeldSchluessel>$";
        text.replace(text.find(platzhalter), platzhalter.size(), aPfad.substr(std::strlen("/Anmeldungssteuern/")));
        ergebnis.befunde.push_back({Befundart::Fehler, Feldidentifikator(aPfad), aId, "", text});
    }

    void PruefeWert(pugi::xml_node aKnoten, const Element& aElement, const std::string& aPfad)
    {
        for (const pugi::xml_node k : aKnoten.children())
            if (k.type() == pugi::node_element) {
                Schema(aPfad, "Das Element darf keine weiteren Elemente enthalten.");
                return;
            }
        for (const pugi::xml_attribute a : aKnoten.attributes())
            Schema(aPfad, std::string("Das Attribut '") + a.name() + "' ist nicht erlaubt.");
        const std::string wert = Wert(aKnoten);
        if (wert.empty()) {
            Schema(aPfad, "Das Element ist leer. Ein Element ohne Wert ist wegzulassen.");
            return;
        }
        const std::u32string zeichen = CodePoints(wert);
        std::string ersatz; // one character per code point, so that the patterns count code points
        for (const char32_t z : zeichen) {
            if (!ImZeichensatz(z)) {
                Schema(aPfad,
                       "Der Wert \"" + wert + "\" enthält ein Zeichen, das nicht im erlaubten Zeichensatz liegt.");
                return;
            }
            ersatz += z < 0x80 ? static_cast<char>(z) : '~';
        }
        if (ersatz.find_first_of("\r\n") != std::string::npos) {
            Schema(aPfad, "Der Wert enthält einen Zeilenumbruch.");
            return;
        }
        const int laenge = static_cast<int>(zeichen.size());
        if (aElement.max > 0 && (laenge < aElement.min || laenge > aElement.max)) {
            Schema(aPfad,
                   "Der Wert \"" + wert + "\" hat " + std::to_string(laenge) + " Zeichen; erlaubt sind "
                       + std::to_string(aElement.min) + " bis " + std::to_string(aElement.max) + ".");
            return;
        }
        if ((aElement.format == F::Kz09 && (laenge < 5 || laenge > 95))
            || !std::regex_match(ersatz, Muster(aElement.format))) {
            Schema(aPfad, "Der Wert \"" + wert + "\" entspricht nicht dem vorgeschriebenen Format.");
            return;
        }
        // Formal checks: the value passed the schema.
        if (wert.find_first_not_of(' ') == std::string::npos)
            Formal(aPfad, "feldLeer", "Der Wert des Feldes '$<FeldSchluessel>$' darf kein Leerstring sein.");
        else if (wert[0] == ' ')
            Formal(aPfad, "fuehrendesBlank",
                   "Der Wert des Feldes '$<FeldSchluessel>$' darf nicht mit einem Leerzeichen beginnen.");
    }

    void PruefeKontext(pugi::xml_node aKnoten, std::span<const Element> aElemente, const std::string& aPfad)
    {
        int letzte = -1;
        for (const pugi::xml_node kind : aKnoten.children()) {
            if (kind.type() == pugi::node_pcdata || kind.type() == pugi::node_cdata) {
                if (std::string(kind.value()).find_first_not_of(" \t\r\n") != std::string::npos)
                    Schema(aPfad, "Text zwischen den Elementen ist nicht erlaubt.");
                continue;
            }
            if (kind.type() != pugi::node_element)
                continue;
            const std::string pfad = Pfad(aPfad, kind.name());
            int stelle = -1;
            for (size_t i = 0; i < aElemente.size(); ++i)
                if (std::strcmp(aElemente[i].name, kind.name()) == 0 && jahr >= aElemente[i].abJahr)
                    stelle = static_cast<int>(i);
            if (stelle < 0) {
                Schema(pfad, "Das Element ist an dieser Stelle nicht bekannt.");
                continue;
            }
            if (stelle == letzte)
                Schema(pfad, "Das Element ist mehrfach angegeben.");
            else if (stelle < letzte)
                Schema(pfad,
                       std::string("Das Element steht nach '") + aElemente[letzte].name
                           + "'; die Reihenfolge des Schemas ist nicht eingehalten.");
            letzte = std::max(letzte, stelle);
            const Element& element = aElemente[stelle];
            if (element.format == F::Kontext) {
                for (const pugi::xml_attribute a : kind.attributes())
                    Schema(pfad, std::string("Das Attribut '") + a.name() + "' ist nicht erlaubt.");
                PruefeKontext(kind, element.kinder, pfad);
            } else {
                PruefeWert(kind, element, pfad);
            }
        }
    }
};

// ---------------------------------------------------------------------------------------------------
// Plausibility rules
// ---------------------------------------------------------------------------------------------------

// The fields of the rule's context and what the rules compare them with.
struct Werte {
    pugi::xml_node k;
    int jahr; // the tax year of the data kind version
    std::tm heute;

    bool Da(const char* aName) const { return k.child(aName); }
    bool Eines(std::initializer_list<const char*> aNamen) const
    {
        for (const char* n : aNamen)
            if (Da(n))
                return true;
        return false;
    }
    bool Keines(std::initializer_list<const char*> aNamen) const { return !Eines(aNamen); }
    bool Alle(std::initializer_list<const char*> aNamen) const
    {
        for (const char* n : aNamen)
            if (!Da(n))
                return false;
        return true;
    }
    bool NichtGemeinsam(std::initializer_list<const char*> aNamen) const { return Eines(aNamen) && !Alle(aNamen); }
    std::string Text(const char* aName) const { return Wert(k.child(aName)); }
    // An amount in cents; whole-euro figures are multiplied. The schema has checked the form.
    long long Cent(const char* aName) const
    {
        const std::string text = Text(aName);
        const auto punkt = text.find('.');
        if (punkt == std::string::npos)
            return std::stoll(text) * 100;
        const long long euro = std::stoll(text.substr(0, punkt));
        const long long cent = std::stoll(text.substr(punkt + 1));
        return text[0] == '-' ? euro * 100 - cent : euro * 100 + cent;
    }
    bool Kontext(const char* aName) const { return Angegeben(k.child(aName)); }
};

// A declared zero that no correction asks for.
bool Null(const Werte& w, const char* aKz)
{
    return !w.Da("Kz10") && w.Da(aKz) && w.Cent(aKz) == 0;
}

bool NullPaar(const Werte& w, const char* aBasis, const char* aSteuer)
{
    return !w.Da("Kz10") && w.Alle({aBasis, aSteuer}) && w.Cent(aBasis) == 0 && w.Cent(aSteuer) == 0;
}

// The tax is outside the band [base × low rate − 10 €, base × high rate + 10 €] (mirrored for a negative
// base); the rates are in thousandths.
bool Verhaeltnis(const Werte& w, const char* aBasis, const char* aSteuer, long long aHoch, long long aTief)
{
    if (!w.Alle({aBasis, aSteuer}))
        return false;
    const long long basis = w.Cent(aBasis) / 100;    // whole euros
    const long long steuer = w.Cent(aSteuer) * 1000; // cents, scaled by 1000 like the rates
    const long long spielraum = 1000 * 1000;         // 10.00 € in the same scale
    const auto grenze = [&](long long aSatz) { return basis * aSatz * 100; };
    if (basis > 0)
        return steuer > grenze(aHoch) + spielraum || steuer < grenze(aTief) - spielraum;
    if (basis == 0)
        return steuer < -spielraum || steuer > spielraum;
    return steuer > grenze(aTief) + spielraum || steuer < grenze(aHoch) - spielraum;
}

int Quartal(int aMonat)
{
    return (aMonat - 1) / 3 + 1;
}

// Period as months 1..12 or quarters 41..44.
bool ZeitraumZukunft(const Werte& w)
{
    if (!w.Alle({"Jahr", "Zeitraum"}))
        return false;
    const int jahr = std::stoi(w.Text("Jahr"));
    const int zeitraum = std::stoi(w.Text("Zeitraum"));
    const int heuteJahr = w.heute.tm_year + 1900;
    const int monat = w.heute.tm_mon + 1;
    if (jahr != heuteJahr)
        return jahr > heuteJahr;
    return zeitraum > 40 ? Quartal(monat) < zeitraum - 40 : monat < zeitraum;
}

bool ZeitraumLaeuft(const Werte& w)
{
    if (!w.Alle({"Jahr", "Zeitraum"}) || std::stoi(w.Text("Jahr")) != w.heute.tm_year + 1900)
        return false;
    const int zeitraum = std::stoi(w.Text("Zeitraum"));
    const int monat = w.heute.tm_mon + 1;
    return zeitraum > 40 ? Quartal(monat) == zeitraum - 40 : monat == zeitraum;
}

bool FalschesJahr(const Werte& w)
{
    return w.Da("Jahr") && w.Text("Jahr") != std::to_string(w.jahr);
}

// Where a rule is checked: the whole document, the data supplier, the case, its parties or a filing.
enum class Ort { Dokument, DatenLieferant, Steuerfall, Berater, Unternehmer, UStVA, Dfv, Svz };

struct Regel {
    Ort ort;
    const char* name;
    const char* code;
    Befundart art;
    const char* feld; // the field the finding names, relative to the context; empty: the context itself
    bool (*verletzt)(const Werte&);
    const char* text;
    int abJahr = 0; // the first and the last tax year whose Jahresdokumentation has the rule
    int bisJahr = 9999;
};

using W = const Werte&;
constexpr auto E = Befundart::Fehler;
constexpr auto H = Befundart::Hinweis;

// Address fields, named the way the rules group them.
#define ADRESSE_INLAND "Str", "Hausnummer", "HNrZusatz", "AnschriftenZusatz"
#define POSTFACH "Postfach", "PostfachPLZ", "PostfachOrt"

#define PARTEI_REGELN(ORT, PARTEI, DES, C1, C2, C3, C4, C5, C6, C7, C8, C9, C10, C11)                                  \
    {ORT,                                                                                                              \
     PARTEI "_Name",                                                                                                   \
     C1,                                                                                                               \
     E,                                                                                                                \
     "",                                                                                                               \
     [](W w) {                                                                                                         \
         return Angegeben(w.k) && w.Keines({"Bezeichnung", "Name"});                                                   \
     },                                                                                                                \
     "Sie haben Angaben zum " PARTEI " gemacht. Bitte geben Sie auch die Bezeichnung und/oder den Namen des " DES      \
     " an."},                                                                                                          \
        {ORT,                                                                                                          \
         PARTEI "_Adresse",                                                                                            \
         C2,                                                                                                           \
         E,                                                                                                            \
         "",                                                                                                           \
         [](W w) {                                                                                                     \
             return Angegeben(w.k)                                                                                     \
                 && w.Keines({ADRESSE_INLAND, "PLZ", "Ort", "AuslandsPLZ", "Land", POSTFACH, "GKPLZ"});                \
         },                                                                                                            \
         "Sie haben Angaben zum " PARTEI " gemacht. Bitte geben Sie auch die Anschrift des " DES " an."},              \
        {ORT,                                                                                                          \
         PARTEI "_Anschrift",                                                                                          \
         C3,                                                                                                           \
         E,                                                                                                            \
         "",                                                                                                           \
         [](W w) {                                                                                                     \
             return (w.Da("PLZ") && w.Eines({"AuslandsPLZ", "Land", POSTFACH, "GKPLZ"}))                               \
                 || (w.Eines({"AuslandsPLZ", "Land"}) && w.Eines({"PLZ", POSTFACH, "GKPLZ"}))                          \
                 || (w.Eines({POSTFACH}) && w.Eines({ADRESSE_INLAND, "PLZ", "Ort", "AuslandsPLZ", "Land", "GKPLZ"}))   \
                 || (w.Da("GKPLZ") && w.Eines({ADRESSE_INLAND, "PLZ", "AuslandsPLZ", "Land", POSTFACH}));              \
         },                                                                                                            \
         "Bitte geben Sie beim " PARTEI " nur eine Anschrift (Inlands-, Auslands-, Postfach- oder "                    \
         "Großkundenanschrift) an."},                                                                                  \
        {ORT,                                                                                                          \
         PARTEI "_Ort",                                                                                                \
         C4,                                                                                                           \
         E,                                                                                                            \
         "Ort",                                                                                                        \
         [](W w) {                                                                                                     \
             return w.Eines({ADRESSE_INLAND, "PLZ", "AuslandsPLZ", "Land", "GKPLZ"}) && w.Keines({POSTFACH})           \
                 && !w.Da("Ort");                                                                                      \
         },                                                                                                            \
         "Bitte geben Sie bei der Inlands-, Auslands- beziehungsweise Großkundenanschrift des " DES                    \
         " auch den Ort an."},                                                                                         \
        {ORT,                                                                                                          \
         PARTEI "_PostfachOrt",                                                                                        \
         C5,                                                                                                           \
         E,                                                                                                            \
         "PostfachOrt",                                                                                                \
         [](W w) {                                                                                                     \
             return w.Eines({"Postfach", "PostfachPLZ"})                                                               \
                 && w.Keines({ADRESSE_INLAND, "PLZ", "AuslandsPLZ", "Land", "GKPLZ"}) && !w.Da("PostfachOrt");         \
         },                                                                                                            \
         "Bitte geben bei der Postfachanschrift des " DES " auch den Ort (Postfach) an."},                             \
        {ORT,                                                                                                          \
         PARTEI "_PLZ",                                                                                                \
         C6,                                                                                                           \
         E,                                                                                                            \
         "PLZ",                                                                                                        \
         [](W w) {                                                                                                     \
             return Angegeben(w.k) && w.Eines({ADRESSE_INLAND, "Ort", "Land", "Postfach", "PostfachOrt"})              \
                 && w.Keines({"PLZ", "AuslandsPLZ", "PostfachPLZ", "GKPLZ"});                                          \
         },                                                                                                            \
         "Bei der Anschrift des " DES " wurde keine Postleitzahl angegeben. Bitte geben Sie je nach Anschrifttyp "     \
         "die Postleitzahl, die Auslandspostleitzahl, die Postfachpostleitzahl oder die Großkundenpostleitzahl an."},  \
        {ORT,                                                                                                          \
         PARTEI "_Land",                                                                                               \
         C7,                                                                                                           \
         E,                                                                                                            \
         "Land",                                                                                                       \
         [](W w) {                                                                                                     \
             return w.Da("AuslandsPLZ") && w.Keines({"PLZ", POSTFACH, "GKPLZ"}) && !w.Da("Land");                      \
         },                                                                                                            \
         "Beim " PARTEI " wurden Angaben zu einer Auslandsanschrift gemacht (Auslandspostleitzahl). Bitte geben "      \
         "Sie auch das Land an."},                                                                                     \
        {ORT,                                                                                                          \
         PARTEI "_Land_Ausland",                                                                                       \
         C8,                                                                                                           \
         E,                                                                                                            \
         "Land",                                                                                                       \
         [](W w) {                                                                                                     \
             return !w.Da("AuslandsPLZ") && w.Eines({ADRESSE_INLAND, "PLZ", "Ort", POSTFACH, "GKPLZ"})                 \
                 && w.Da("Land");                                                                                      \
         },                                                                                                            \
         "Die Angabe des Landes bei der Anschrift des " DES " ist nur bei Auslandsanschriften erlaubt. Bei "           \
         "Auslandsanschriften ist darüber hinaus stets auch die Auslandspostleitzahl und der Ort anzugeben."},         \
        {ORT,                                                                                                          \
         PARTEI "_Postfachanschrift",                                                                                  \
         C9,                                                                                                           \
         E,                                                                                                            \
         "Postfach",                                                                                                   \
         [](W w) {                                                                                                     \
             return w.Eines({POSTFACH}) && w.Keines({ADRESSE_INLAND, "PLZ", "Ort", "AuslandsPLZ", "Land", "GKPLZ"})    \
                 && w.NichtGemeinsam({POSTFACH});                                                                      \
         },                                                                                                            \
         "Die Angaben zur Postfachanschrift des " DES " sind unvollständig. Bei einer Postfachanschrift sind das "    \
         "Postfach, die Postfachpostleitzahl und der Ort (Postfach) anzugeben."},                                      \
        {ORT,                                                                                                          \
         PARTEI "_Hausnummerzusatz",                                                                                   \
         C10,                                                                                                          \
         E,                                                                                                            \
         "HNrZusatz",                                                                                                  \
         [](W w) {                                                                                                     \
             return w.Da("HNrZusatz") && w.Keines({POSTFACH, "GKPLZ"}) && !w.Da("Hausnummer");                         \
         },                                                                                                            \
         "Die Angabe eines Hausnummerzusatzes bei der Adresse des " DES " kann nur erfolgen, wenn auch eine "          \
         "Hausnummer angegeben wurde."},                                                                               \
    {                                                                                                                  \
        ORT, PARTEI "_Str_Hausnummer", C11, H, "Str",                                                                  \
            [](W w) {                                                                                                  \
                return w.Eines({ADRESSE_INLAND, "PLZ", "AuslandsPLZ", "Ort", "Land"}) && w.Keines({POSTFACH, "GKPLZ"}) \
                    && w.NichtGemeinsam({"Str", "Hausnummer"});                                                        \
            },                                                                                                         \
            "Beim " PARTEI " wurde eine Inlands- oder Auslandsanschrift angegeben, jedoch fehlen Angaben zur Straße " \
            "beziehungsweise Hausnummer."                                                                              \
    }

#define NULLWERT(KZ, CODE, TEXT)                                                                                       \
    {                                                                                                                  \
        Ort::UStVA, "UStVA_" KZ "_Nullwertangabe_Hinweis", CODE, H, KZ, [](W w) { return Null(w, KZ); }, TEXT          \
    }
#define NULLWERT_JAHRE(KZ, CODE, TEXT, AB, BIS)                                                                        \
    {                                                                                                                  \
        Ort::UStVA, "UStVA_" KZ "_Nullwertangabe_Hinweis", CODE, H, KZ, [](W w) { return Null(w, KZ); }, TEXT, AB, BIS \
    }
#define NULLPAAR(KZ, KZ2, CODE, TEXT)                                                                                  \
    {                                                                                                                  \
        Ort::UStVA, "UStVA_" KZ "_Nullwertangabe_Hinweis", CODE, H, KZ, [](W w) { return NullPaar(w, KZ, KZ2); }, TEXT \
    }
#define GEMEINSAM(KZ, KZ2, CODE)                                                                                       \
    {                                                                                                                  \
        Ort::UStVA, "UStVA_Kz" KZ "_" KZ2 "_Gemeinsam", CODE, E, "Kz" KZ,                                              \
            [](W w) {                                                                                                  \
                return Angegeben(w.k) && w.NichtGemeinsam({"Kz" KZ, "Kz" KZ2});                                        \
            },                                                                                                         \
            "Die Felder '$Kz" KZ "$' und '$Kz" KZ2 "$' sind gemeinsam einzugeben."                                     \
    }
// The band of the tax relative to its base, from 2022 on; AB and BIS bound the years of one pair of rates.
#define VERHAELTNIS_JAHRE(KZ, KZ2, CODE, HOCH, TIEF, TEXT, AB, BIS)                                                    \
    {                                                                                                                  \
        Ort::UStVA, "UStVA_Kz" KZ "_und_" KZ2 "_Verhaeltnis_Hinweis", CODE, H, "Kz" KZ2,                               \
            [](W w) { return Verhaeltnis(w, "Kz" KZ, "Kz" KZ2, HOCH, TIEF); },                                         \
            "Der angegebene Steuerbetrag ist im Verhältnis zur Bemessungsgrundlage unwahrscheinlich. " TEXT, AB, BIS   \
    }
#define VERHAELTNIS(KZ, KZ2, CODE, HOCH, TIEF, TEXT) VERHAELTNIS_JAHRE(KZ, KZ2, CODE, HOCH, TIEF, TEXT, 2022, 9999)

// Until 2021 the hint on supplementary details was shorter.
const char* const Kz23HinweisText2021 =
    "Sie haben ergänzende Angaben eingetragen, die das Finanzamt prüfen wird. Diese Eintragung ist nur zu machen, "
    "wenn über die Angaben im Formular hinaus weitere oder abweichende Angaben oder Sachverhalte berücksichtigt "
    "werden sollen.";
const char* const Kz23HinweisText =
    "Sie haben ergänzende Angaben eingetragen. Diese Eintragung ist nur zu machen, wenn über die Angaben im "
    "Formular hinaus weitere oder abweichende Angaben oder Sachverhalte berücksichtigt werden sollen. Vorsorglich "
    "weisen wir Sie darauf hin, dass Angaben zu Bankverbindung, Adresse, Stundung, Verrechnung und Einspruch hier "
    "nicht berücksichtigt werden. Bitte teilen Sie diese Angaben dem Finanzamt gesondert mit.";
#define VERHAELTNIS_24_TEXT                                                                                            \
    "Bitte überprüfen Sie Ihre Eingabe zu Umsätzen, für die eine Steuer nach § 24 UStG zu entrichten ist "        \
    "(Sägewerkserzeugnisse, Getränke und alkoholische Flüssigkeiten, zum Beispiel Wein)."
#define VERHAELTNIS_13B_TEXT                                                                                           \
    "Bitte überprüfen Sie Ihre Eingabe zu anderen Leistungen (§ 13b Absatz 2 Nummer 1, 2, 4 bis 12 UStG)."
const char* const Kz23GemeinsamText =
    "Es wurde im Feld $Kz23$ angegeben, dass noch weitere oder abweichende Angaben oder Sachverhalte zu "
    "berücksichtigen sind. Im Feld $Kz23_Begruendung$ wurden jedoch keine Angaben gemacht oder umgekehrt.";
#define VON_NULLWERTEN                                                                                                 \
    " Da es sich nicht um eine Berichtigung der Anmeldung handelt, ist die Erklärung von Nullwerten nicht "           \
    "erforderlich."
#define STEUER_ENTFAELLT                                                                                               \
    " Die Angabe der Steuer hierzu kann, wenn die Bemessungsgrundlage mit Wert 0 nicht angegeben wird, "               \
    "ebenfalls entfallen."

// Kz09 may carry more than the manufacturer id only when no party is named.
bool Kz09ZuLang(W w, const char* aAnmeldung)
{
    return (w.Kontext("Berater") || w.Kontext("Mandant") || w.Kontext("Unternehmer")) && w.Kontext(aAnmeldung)
        && CodePoints(Wert(w.k.child(aAnmeldung).child("Kz09"))).size() != 5;
}

// The rules of 2021 to 2026, written from each year's Jahresdokumentation (2026 checks as 2025). A rule
// that a year's documentation does not have, or has in another wording, carries the years it holds for.
const Regel Regeln[] = {
    {Ort::Dokument, "Erstellungsdatum_Pflichtfeld", "110085074", E, "Erstellungsdatum",
     [](W w) { return !w.Da("Erstellungsdatum"); }, "Das Erstellungsdatum ist ein Pflichtfeld."},
    {Ort::DatenLieferant, "Name_Pflichtfeld", "110085075", E, "Name", [](W w) { return !w.Da("Name"); },
     "Bitte machen Sie Angaben im Feld '$Name$'."},
    {Ort::DatenLieferant, "Strasse_Pflichtfeld", "110085076", E, "Strasse", [](W w) { return !w.Da("Strasse"); },
     "Bitte machen Sie Angaben im Feld '$Strasse$'."},
    {Ort::DatenLieferant, "PLZ_Pflichtfeld", "110085077", E, "PLZ", [](W w) { return !w.Da("PLZ"); },
     "Bitte machen Sie Angaben im Feld '$PLZ$'."},
    {Ort::DatenLieferant, "Ort_Pflichtfeld", "110085078", E, "Ort", [](W w) { return !w.Da("Ort"); },
     "Bitte machen Sie Angaben im Feld '$Ort$'."},

    {Ort::Steuerfall, "UStVA_Laenge_Kz09", "110085046", E, "Umsatzsteuervoranmeldung/Kz09",
     [](W w) { return Kz09ZuLang(w, "Umsatzsteuervoranmeldung"); },
     "Wenn Angaben zu den Bereichen Unternehmer, Berater, Mandanten gemacht wurden, darf das Feld "
     "'$Umsatzsteuervoranmeldung/Kz09$' ausschließlich die 5-stellige HerstellerID beinhalten."},
    {Ort::Steuerfall, "UStVA_Df_oder_Svz", "110085099", E, "",
     [](W w) {
         return w.Kontext("Umsatzsteuervoranmeldung") + w.Kontext("Dauerfristverlaengerung")
             + w.Kontext("Umsatzsteuersondervorauszahlung")
             != 1;
     },
     "Es darf nur entweder Umsatzsteuervoranmeldung, Dauerfristverlängerung oder "
     "Umsatzsteuersondervorauszahlung angegeben sein."},
    {Ort::Steuerfall, "Df_Kz09_Laenge", "110085046", E, "Dauerfristverlaengerung/Kz09",
     [](W w) { return Kz09ZuLang(w, "Dauerfristverlaengerung"); },
     "Wenn Angaben zu den Bereichen Unternehmer, Berater, Mandanten gemacht wurden, darf das Feld "
     "'$Dauerfristverlaengerung/Kz09$' ausschließlich die 5-stellige HerstellerID beinhalten."},
    {Ort::Steuerfall, "Svz_Kz09_Laenge", "110085046", E, "Umsatzsteuersondervorauszahlung/Kz09",
     [](W w) { return Kz09ZuLang(w, "Umsatzsteuersondervorauszahlung"); },
     "Wenn Angaben zu den Bereichen Unternehmer, Berater, Mandant gemacht wurden, darf das Feld "
     "'$Umsatzsteuersondervorauszahlung/Kz09$' ausschließlich die 5-stellige HerstellerID beinhalten."},

    PARTEI_REGELN(Ort::Berater, "Berater", "Beraters", "110085144", "110085145", "110085147", "110085149", "110085151",
                  "110085153", "110085155", "110085157", "110085159", "110085161", "110085163"),
    PARTEI_REGELN(Ort::Unternehmer, "Unternehmer", "Unternehmers", "110085165", "110085166", "110085168", "110085170",
                  "110085172", "110085174", "110085176", "110085178", "110085180", "110085182", "110085184"),

    {Ort::UStVA, "UStVA_Zeitraum_Pflichtfeld", "110085037", E, "Zeitraum",
     [](W w) { return Angegeben(w.k) && !w.Da("Zeitraum"); }, "Bitte machen Sie Angaben zum Anmeldungszeitraum."},
    {Ort::UStVA, "UStVA_Jahr_Pflichtfeld", "110085048", E, "Jahr", [](W w) { return Angegeben(w.k) && !w.Da("Jahr"); },
     "Bitte machen Sie Angaben im Feld '$Jahr$'."},
    {Ort::UStVA, "UStVA_Jahr_gleich_VZ", "110085047", E, "Jahr", FalschesJahr,
     "Das Jahr muss dem Veranlagungszeitraum entsprechen."},
    {Ort::UStVA, "UStVA_Steuernummer_Pflichtfeld", "110085044", E, "Steuernummer",
     [](W w) { return Angegeben(w.k) && !w.Da("Steuernummer"); }, "Bitte machen Sie Angaben im Feld '$Steuernummer$'."},
    {Ort::UStVA, "UStVA_Kz09_Pflichtfeld", "110085045", E, "Kz09", [](W w) { return Angegeben(w.k) && !w.Da("Kz09"); },
     "Die Kennziffer 09 ist ein Pflichtfeld."},
    {Ort::UStVA, "UStVA_Kz23_Begr_Gemeinsam", "11085137", E, "Kz23",
     [](W w) {
         return w.NichtGemeinsam({"Kz23", "Kz23_Begruendung"});
     },
     Kz23GemeinsamText},
    GEMEINSAM("35", "36", "110085065"),
    GEMEINSAM("46", "47", "110085066"),
    GEMEINSAM("73", "74", "110085068"),
    GEMEINSAM("76", "80", "110085069"),
    {Ort::UStVA, "UStVA_Kz83_Gesamtsaldo_Pflichtfeld", "110085064", E, "Kz83",
     [](W w) { return Angegeben(w.k) && !w.Da("Kz83"); }, "Bitte machen Sie Angaben im Feld '$Kz83$'."},
    GEMEINSAM("84", "85", "110085072"),
    GEMEINSAM("95", "98", "110085070"),
    GEMEINSAM("94", "96", "110085071"),
    {Ort::UStVA, "UStVA_Zeitraum_Zukunft", "11085134", H, "Zeitraum", ZeitraumZukunft,
     "Der angegebene Voranmeldungszeitraum liegt in der Zukunft. Die Steuern dürfen jedoch nicht für die Zukunft "
     "angemeldet werden. Bitte prüfen Sie Ihre Eingabe."},
    {Ort::UStVA, "UStVA_Zeitraum_nicht_beendet", "11085136", H, "Zeitraum", ZeitraumLaeuft,
     "Der angegebene Voranmeldungszeitraum ist noch nicht beendet. Bitte prüfen Sie Ihre Eingabe."},
    {Ort::UStVA, "UStVA_Kz23_Hinweis", "110085049", H, "Kz23",
     [](W w) {
         return w.Alle({"Kz23", "Kz23_Begruendung"});
     },
     Kz23HinweisText2021, 0, 2021},
    {Ort::UStVA, "UStVA_Kz23_Hinweis", "110085049", H, "Kz23",
     [](W w) {
         return w.Alle({"Kz23", "Kz23_Begruendung"});
     },
     Kz23HinweisText, 2022},
    NULLWERT("Kz41", "110085186",
             "Die Bemessungsgrundlage ohne Umsatzsteuer zu innergemeinschaftlichen Lieferungen (§ 4 Nummer 1 "
             "Buchstabe b UStG) an Abnehmer mit Umsatzsteuer-Identifikationsnummer wurde mit dem Wert 0 erklärt. Da "
             "es sich nicht um eine Berichtigung der Anmeldung handelt, ist die Erklärung eines Nullwertes nicht "
             "erforderlich."),
    NULLWERT("Kz44", "110085187",
             "Die Bemessungsgrundlage ohne Umsatzsteuer zu innergemeinschaftlichen Lieferungen (§ 4 Nummer 1 "
             "Buchstabe b UStG) neuer Fahrzeuge an Abnehmer ohne Umsatzsteuer-Identifikationsnummer wurde mit dem "
             "Wert 0 erklärt. Da es sich nicht um eine Berichtigung der Anmeldung handelt, ist die Erklärung eines "
             "Nullwertes nicht erforderlich."),
    NULLWERT("Kz49", "110085188",
             "Die Bemessungsgrundlage zu innergemeinschaftlichen Lieferungen (§ 4 Nummer 1 Buchstabe b UStG) neuer "
             "Fahrzeuge außerhalb eines Unternehmens (§ 2a UStG) wurde mit dem Wert 0 erklärt. Da es sich nicht um "
             "eine Berichtigung der Anmeldung handelt, ist die Erklärung eines Nullwertes nicht erforderlich."),
    NULLWERT("Kz43", "110085189",
             "Die Bemessungsgrundlage zu weiteren steuerfreien Umsätzen mit Vorsteuerabzug (zum Beispiel "
             "Ausfuhrlieferungen, Umsätze nach § 4 Nummer 2 bis 7 UStG) wurde mit dem Wert 0 erklärt. Da es sich "
             "nicht um eine Berichtigung der Anmeldung handelt, ist die Erklärung eines Nullwertes nicht "
             "erforderlich."),
    NULLWERT("Kz48", "110085190",
             "Die Bemessungsgrundlage zu steuerfreien Umsätzen ohne Vorsteuerabzug (zum Beispiel Umsätze nach § 4 "
             "Nummer 8 bis 29 UStG) wurde mit dem Wert 0 erklärt. Da es sich nicht um eine Berichtigung der "
             "Anmeldung handelt, ist die Erklärung eines Nullwertes nicht erforderlich."),
    NULLWERT("Kz86", "110085191",
             "Die Bemessungsgrundlage ohne Umsatzsteuer für steuerpflichtige Umsätze zum Steuersatz von 7 % wurde "
             "mit dem Wert 0 erklärt. Da es sich nicht um eine Berichtigung der Anmeldung handelt, ist die Erklärung "
             "eines Nullwertes nicht erforderlich."),
    NULLPAAR("Kz35", "Kz36", "110085192",
             "Die Bemessungsgrundlage ohne Umsatzsteuer sowie die Steuer für steuerpflichtige Umsätze zu anderen "
             "Steuersätzen wurde jeweils mit dem Wert 0 erklärt." VON_NULLWERTEN),
    NULLWERT("Kz77", "110085193",
             "Die Bemessungsgrundlage ohne Umsatzsteuer für Lieferungen land- und forstwirtschaftlicher Betriebe "
             "nach § 24 UStG an Abnehmer mit Umsatzsteuer-Identifikationsnummer wurde mit dem Wert 0 "
             "erklärt." VON_NULLWERTEN),
    NULLPAAR("Kz76", "Kz80", "110085194",
             "Die Bemessungsgrundlage ohne Umsatzsteuer sowie die Steuer für Umsätze, für die eine Steuer nach § 24 "
             "UStG zu entrichten ist (Sägewerkserzeugnisse, Getränke und alkoholische Flüssigkeiten, zum Beispiel "
             "Wein), wurde jeweils mit dem Wert 0 erklärt." VON_NULLWERTEN),
    NULLWERT("Kz91", "110085195",
             "Die Bemessungsgrundlage ohne Umsatzsteuer für Erwerbe nach §§ 4b und 25c UStG wurde mit dem Wert 0 "
             "erklärt." VON_NULLWERTEN),
    NULLWERT("Kz89", "110085196",
             "Die Bemessungsgrundlage ohne Umsatzsteuer für steuerpflichtige innergemeinschaftliche Erwerbe zum "
             "Steuersatz von 19 Prozent wurde mit dem Wert 0 erklärt." VON_NULLWERTEN),
    NULLWERT("Kz93", "110085197",
             "Die Bemessungsgrundlage ohne Umsatzsteuer für steuerpflichtige innergemeinschaftliche Erwerbe zum "
             "Steuersatz von 7 Prozent wurde mit dem Wert 0 erklärt." VON_NULLWERTEN),
    NULLPAAR("Kz95", "Kz98", "110085198",
             "Die Bemessungsgrundlage ohne Umsatzsteuer für steuerpflichtige innergemeinschaftliche Erwerbe zu "
             "anderen Steuersätzen wurde mit dem Wert 0 erklärt." VON_NULLWERTEN STEUER_ENTFAELLT),
    NULLPAAR("Kz94", "Kz96", "110085199",
             "Die Bemessungsgrundlage ohne Umsatzsteuer für steuerpflichtige innergemeinschaftliche Erwerbe neuer "
             "Fahrzeuge (§ 1b Absatz 2 und 3 UStG) von Lieferern ohne Umsatzsteuer-Identifikationsnummer zum "
             "allgemeinen Steuersatz wurde mit dem Wert 0 erklärt." VON_NULLWERTEN STEUER_ENTFAELLT),
    NULLWERT("Kz42", "110085200",
             "Die Bemessungsgrundlage ohne Umsatzsteuer zu Lieferungen des ersten Abnehmers bei "
             "innergemeinschaftlichen Dreiecksgeschäften (§ 25b UStG) wurde mit dem Wert 0 erklärt." VON_NULLWERTEN),
    NULLWERT("Kz60", "110085201",
             "Die Bemessungsgrundlage ohne Umsatzsteuer für steuerpflichtige Umsätze des leistenden Unternehmers, "
             "für die der Leistungsempfänger die Steuer nach § 13b Absatz 5 UStG schuldet, wurde mit dem Wert 0 "
             "erklärt." VON_NULLWERTEN),
    NULLWERT("Kz21", "110085202",
             "Die Bemessungsgrundlage ohne Umsatzsteuer für nicht steuerbare sonstige Leistungen gemäß § 18b Satz 1 "
             "Nummer 2 UStG wurde mit dem Wert 0 erklärt." VON_NULLWERTEN),
    NULLWERT("Kz45", "110085203",
             "Die Bemessungsgrundlage ohne Umsatzsteuer für übrige nicht steuerbare Umsätze (Leistungsort nicht im "
             "Inland) wurde mit dem Wert 0 erklärt." VON_NULLWERTEN),
    NULLPAAR(
        "Kz46", "Kz47", "110085204",
        "Die Bemessungsgrundlage für sonstige Leistungen nach § 3a Absatz 2 UStG eines im übrigen "
        "Gemeinschaftsgebiet ansässigen Unternehmers (§ 13b Absatz 1 UStG) wurde mit dem Wert 0 erklärt." VON_NULLWERTEN
            STEUER_ENTFAELLT),
    NULLPAAR("Kz73", "Kz74", "110085205",
             "Die Bemessungsgrundlage für Umsätze, die unter das GrEStG fallen (§ 13b Absatz 2 Nummer 3 UStG) wurde "
             "mit dem Wert 0 erklärt." VON_NULLWERTEN STEUER_ENTFAELLT),
    NULLPAAR("Kz84", "Kz85", "110085206",
             "Die Bemessungsgrundlage für andere Leistungen (§ 13b Absatz 2 Nummer 1, 2, 4 bis 12 UStG) wurde mit "
             "dem Wert 0 erklärt." VON_NULLWERTEN STEUER_ENTFAELLT),
    NULLWERT("Kz61", "110085207",
             "Die Vorsteuerbeträge aus dem innergemeinschaftlichen Erwerb von Gegenständen (§ 15 Absatz 1 Satz 1 "
             "Nummer 3 UStG) wurden mit dem Wert 0.00 erklärt." VON_NULLWERTEN),
    NULLWERT("Kz62", "110085208",
             "Die entstandene Einfuhrumsatzsteuer (§ 15 Absatz 1 Satz 1 Nummer 2 UStG) wurde mit dem Wert 0.00 "
             "erklärt." VON_NULLWERTEN),
    NULLWERT("Kz67", "110085209",
             "Die Vorsteuerbeträge aus Leistungen im Sinne des § 13b UStG (§ 15 Absatz 1 Satz 1 Nummer 4 UStG) "
             "wurden mit dem Wert 0.00 erklärt." VON_NULLWERTEN),
    NULLWERT_JAHRE(
        "Kz63", "110085210",
        "Die Vorsteuerbeträge, die nach allgemeinen Durchschnittssätzen berechnet sind (§§ 23 und 23a UStG), "
        "wurden mit dem Wert 0.00 erklärt." VON_NULLWERTEN,
        0, 2022),
    NULLWERT_JAHRE("Kz63", "110085210",
                   "Die Vorsteuerbeträge, die nach allgemeinen Durchschnittssätzen berechnet sind (§ 23a UStG), wurden "
                   "mit dem Wert 0.00 erklärt." VON_NULLWERTEN,
                   2023, 9999),
    NULLWERT("Kz64", "110085211",
             "Die Berichtigung des Vorsteuerabzugs (§ 15a UStG) wurde mit dem Wert 0.00 erklärt." VON_NULLWERTEN),
    NULLWERT("Kz59", "110085212",
             "Der Vorsteuerabzug für innergemeinschaftliche Lieferungen neuer Fahrzeuge außerhalb eines "
             "Unternehmens (§ 2a UStG) sowie von Kleinunternehmern im Sinne des § 19 Absatz 1 UStG (§ 15 Absatz 4a "
             "UStG) wurde mit dem Wert 0.00 erklärt." VON_NULLWERTEN),
    NULLWERT("Kz65", "110085213",
             "Die Steuer infolge des Wechsels der Besteuerungsform sowie Nachsteuer auf versteuerte Anzahlungen und "
             "ähnlichem wegen Steuersatzänderung wurde mit dem Wert 0.00 erklärt." VON_NULLWERTEN),
    NULLWERT("Kz69", "110085214",
             "In Rechnungen unrichtig oder unberechtigt ausgewiesene Steuerbeträge (§ 14c UStG) sowie "
             "Steuerbeträge, die nach § 6a Absatz 4 Satz 2, § 17 Absatz 1 Satz 6, § 25b Absatz 2 UStG oder von "
             "einem Auslagerer oder Lagerhalter nach § 13a Absatz 1 Nummer 6 UStG geschuldet werden, wurden mit dem "
             "Wert 0.00 erklärt." VON_NULLWERTEN),
    NULLWERT(
        "Kz39", "110085215",
        "Der Abzug der festgesetzten Sondervorauszahlung für Dauerfristverlängerung (in der Regel nur in der "
        "letzten Voranmeldung des Besteuerungszeitraums auszufüllen) wurde mit dem Wert 0.00 erklärt." VON_NULLWERTEN),
    NULLWERT(
        "Kz50", "110085216",
        "Bei den ergänzenden Angaben zu Minderungen nach § 17 Absatz 1 Sätze 1 und 2 in Verbindung mit Absatz "
        "2 Nummer 1 Satz 1 UStG wurde eine Minderung der Bemessungsgrundlage mit dem Wert 0 erklärt." VON_NULLWERTEN),
    NULLWERT("Kz37", "110085217",
             "Bei den ergänzenden Angaben zu Minderungen nach § 17 Absatz 1 Sätze 1 und 2 in Verbindung mit Absatz "
             "2 Nummer 1 Satz 1 UStG wurde eine Minderung der abziehbaren Vorsteuerbeträge mit dem Wert 0.00 "
             "erklärt." VON_NULLWERTEN),
    VERHAELTNIS("35", "36", "11085142", 190, 50,
                "Bitte überprüfen Sie Ihre Eingabe zu steuerpflichtigen Umsätzen zu anderen Steuersätzen!"),
    VERHAELTNIS("46", "47", "11085143", 190, 50,
                "Bitte überprüfen Sie Ihre Eingabe zu sonstige Leistungen nach § 3a Absatz 2 UStG eines im übrigen "
                "Gemeinschaftsgebiet ansässigen Unternehmers (§ 13b Absatz 1 UStG)."),
    VERHAELTNIS("73", "74", "11085144", 190, 50,
                "Bitte überprüfen Sie Ihre Eingabe zu Umsätzen, die unter das GrEStG fallen (§ 13b Absatz 2 Nummer "
                "3 UStG)."),
    // The upper rate of § 24 UStG: 9.5 % in 2022, 10 % in 2023 and 2024, 11.2 % from 2025.
    VERHAELTNIS_JAHRE("76", "80", "11085145", 95, 53, VERHAELTNIS_24_TEXT, 2022, 2022),
    VERHAELTNIS_JAHRE("76", "80", "11085145", 100, 53, VERHAELTNIS_24_TEXT, 2023, 2024),
    VERHAELTNIS_JAHRE("76", "80", "11085145", 112, 53, VERHAELTNIS_24_TEXT, 2025, 9999),
    // Other services under § 13b: the lower rate is 5 % in 2022 and 0 % from 2023.
    VERHAELTNIS_JAHRE("84", "85", "11085146", 190, 50, VERHAELTNIS_13B_TEXT, 2022, 2022),
    VERHAELTNIS_JAHRE("84", "85", "11085146", 190, 0, VERHAELTNIS_13B_TEXT, 2023, 9999),
    VERHAELTNIS("94", "96", "11085147", 190, 160,
                "Bitte überprüfen Sie Ihre Eingabe zu steuerpflichtigen innergemeinschaftlichen Erwerben neuer "
                "Fahrzeuge (§ 1b Absatz 2 und 3 UStG) von Lieferern ohne Umsatzsteuer-Identifikationsnummer zum "
                "allgemeinen Steuersatz."),
    VERHAELTNIS("95", "98", "11085148", 190, 50,
                "Bitte überprüfen Sie Ihre Eingabe zu steuerpflichtigen innergemeinschaftlichen Erwerben zu anderen "
                "Steuersätzen."),
    {Ort::UStVA, "UStVA_KZ29_bei_positiver_Kz83", "11085149", E, "Kz29",
     [](W w) {
         return w.Alle({"Kz29", "Kz83"}) && w.Cent("Kz83") >= 0 && !w.Da("Kz10");
     },
     "Es wurde in Kennzahl 29 angegeben, dass die Verrechnung des Erstattungsbetrags erwünscht ist beziehungsweise "
     "dass der Erstattungsbetrag abgetreten ist. Es ergibt sich aber in Kennzahl 83 kein verbleibender Überschuss "
     "und somit kein Erstattungsbetrag und es handelt sich auch nicht um eine berichtigte Anmeldung. Bitte die "
     "Angabe zu Kennzahl 29 entfernen.",
     2022},
    {Ort::UStVA, "UstVA_Kz61_ohne_Kz89_Kz93_Kz95", "11085152", H, "Kz61",
     [](W w) {
         return w.Da("Kz61") && w.Cent("Kz61") != 0 && w.Keines({"Kz89", "Kz93", "Kz95"});
     },
     "Es wurde Vorsteuer aus dem innergemeinschaftlichen Erwerb von Gegenständen in Feld '$Kz61$' eingetragen, ohne "
     "dass ein Eintrag zu innergemeinschaftlichen Erwerben (Felder '$Kz89$', '$Kz93$', '$Kz95$') erfolgt ist.",
     2023},
    {Ort::UStVA, "UStVA_Kz70_falsches_Jahr", "11085153", E, "Kz70",
     [](W w) { return w.Da("Kz70") && w.Text("Kz70").substr(6) != std::to_string(w.jahr); },
     "Das Jahr des Wechsels von der Kleinunternehmer-Regelung zur Regelbesteuerung muss dem Jahr des "
     "Voranmeldungszeitraumes entsprechen.",
     2025},

    {Ort::Dfv, "Steuernummer_Pflichtfeld", "110085044", E, "Steuernummer",
     [](W w) { return Angegeben(w.k) && !w.Da("Steuernummer"); }, "Bitte machen Sie Angaben im Feld '$Steuernummer$'."},
    {Ort::Dfv, "Df_Kz09_Pflichtfeld", "110085045", E, "Kz09", [](W w) { return Angegeben(w.k) && !w.Da("Kz09"); },
     "Die Kennziffer 09 ist ein Pflichtfeld."},
    {Ort::Dfv, "Df_Jahr_gleich_VZ", "110085130", E, "Jahr", FalschesJahr,
     "Das Jahr muss dem Veranlagungszeitraum entsprechen."},
    {Ort::Dfv, "Df_Jahr_Pflichtfeld", "110085048", E, "Jahr", [](W w) { return Angegeben(w.k) && !w.Da("Jahr"); },
     "Bitte machen Sie Angaben im Feld '$Jahr$'."},
    {Ort::Dfv, "Df_Kz23_Begr_Gemeinsam", "11085137", E, "Kz23",
     [](W w) {
         return w.NichtGemeinsam({"Kz23", "Kz23_Begruendung"});
     },
     Kz23GemeinsamText},
    {Ort::Dfv, "Df_Kz23_Hinweis", "110085049", H, "Kz23",
     [](W w) {
         return w.Alle({"Kz23", "Kz23_Begruendung"});
     },
     Kz23HinweisText2021, 0, 2021},
    {Ort::Dfv, "Df_Kz23_Hinweis", "110085049", H, "Kz23",
     [](W w) {
         return w.Alle({"Kz23", "Kz23_Begruendung"});
     },
     Kz23HinweisText, 2022},

    {Ort::Svz, "Steuernummer_Pflichtfeld", "110085044", E, "Steuernummer",
     [](W w) { return Angegeben(w.k) && !w.Da("Steuernummer"); }, "Bitte machen Sie Angaben im Feld '$Steuernummer$'."},
    {Ort::Svz, "Svz_Kz09_Pflichtfeld", "110085045", E, "Kz09", [](W w) { return Angegeben(w.k) && !w.Da("Kz09"); },
     "Die Kennziffer 09 ist ein Pflichtfeld."},
    {Ort::Svz, "Svz_Kz38_Pflichtfeld", "110085143", E, "Kz38", [](W w) { return Angegeben(w.k) && !w.Da("Kz38"); },
     "Bitte machen Sie Angaben im Feld '$Kz38$' (gegebenenfalls 0,-)."},
    {Ort::Svz, "Svz_Jahr_gleich_VZ", "110085131", E, "Jahr", FalschesJahr,
     "Das Jahr muss dem Veranlagungszeitraum entsprechen."},
    {Ort::Svz, "Svz_Jahr_Pflichtfeld", "110085048", E, "Jahr", [](W w) { return Angegeben(w.k) && !w.Da("Jahr"); },
     "Bitte machen Sie Angaben im Feld '$Jahr$'."},
    {Ort::Svz, "Svz_Kz23_Begr_Gemeinsam", "11085137", E, "Kz23",
     [](W w) { return w.NichtGemeinsam({"Kz23", "Kz23_Begruendung"}); }, Kz23GemeinsamText},
    {Ort::Svz, "Svz_Kz23_Hinweis", "110085049", H, "Kz23", [](W w) { return w.Alle({"Kz23", "Kz23_Begruendung"}); },
     Kz23HinweisText2021, 0, 2021},
    {Ort::Svz, "Svz_Kz23_Hinweis", "110085049", H, "Kz23", [](W w) { return w.Alle({"Kz23", "Kz23_Begruendung"}); },
     Kz23HinweisText, 2022},
    {Ort::Svz, "Svz_Kz29_ohne_Kz10", "11085150", E, "Kz29", [](W w) { return w.Da("Kz29") && !w.Da("Kz10"); },
     "Es wurde in Kennzahl 29 angegeben, dass die Verrechnung des Erstattungsbetrags erwünscht ist beziehungsweise "
     "dass der Erstattungsbetrag abgetreten ist. Die Erklärung der Kennzahl 29 macht bei der Sondervorauszahlung nur "
     "Sinn, sofern es sich um eine berichtigte Anmeldung handelt. Bitte die Angabe zu Kennzahl 29 entfernen "
     "beziehungsweise, sofern es sich um eine berichtigte Anmeldung handelt, die Eintragung bei Kennzahl 10 "
     "ergänzen.",
     2022},
};

#undef PARTEI_REGELN
#undef NULLWERT
#undef NULLWERT_JAHRE
#undef VERHAELTNIS_JAHRE
#undef VERHAELTNIS_24_TEXT
#undef VERHAELTNIS_13B_TEXT
#undef NULLPAAR
#undef GEMEINSAM
#undef VERHAELTNIS
#undef ADRESSE_INLAND
#undef POSTFACH
#undef VON_NULLWERTEN
#undef STEUER_ENTFAELLT

// `$Feld$` and `$Kontext/Feld$` in a rule's text name the field.
std::string Feldtext(const std::string& aText)
{
    std::string ergebnis;
    size_t i = 0;
    while (i < aText.size()) {
        const size_t start = aText.find('$', i);
        const size_t ende = start == std::string::npos ? start : aText.find('$', start + 1);
        if (ende == std::string::npos) {
            ergebnis += aText.substr(i);
            break;
        }
        const std::string feld = aText.substr(start + 1, ende - start - 1);
        ergebnis += aText.substr(i, start - i) + feld.substr(feld.rfind('/') + 1);
        i = ende + 1;
    }
    return ergebnis;
}

std::string OrtPfad(Ort aOrt)
{
    switch (aOrt) {
    case Ort::Dokument: return "/Anmeldungssteuern";
    case Ort::DatenLieferant: return "/Anmeldungssteuern/DatenLieferant";
    case Ort::Steuerfall: return "/Anmeldungssteuern/Steuerfall";
    case Ort::Berater: return "/Anmeldungssteuern/Steuerfall/Berater";
    case Ort::Unternehmer: return "/Anmeldungssteuern/Steuerfall/Unternehmer";
    case Ort::UStVA: return "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung";
    case Ort::Dfv: return "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung";
    case Ort::Svz: return "/Anmeldungssteuern/Steuerfall/Umsatzsteuersondervorauszahlung";
    }
    return {};
}

// A rule is checked in every instance of its context; a context the document leaves out has none. The
// document and the case are checked whenever they are there at all.
void PruefeRegeln(pugi::xml_node aAnmeldungssteuern, int aJahr, const std::tm& aHeute, std::vector<Befund>& aBefunde)
{
    for (const Regel& regel : Regeln) {
        if (aJahr < regel.abJahr || aJahr > regel.bisJahr)
            continue;
        const std::string pfad = OrtPfad(regel.ort);
        const std::string unterpfad = pfad.substr(std::strlen("/Anmeldungssteuern"));
        const pugi::xml_node kontext = unterpfad.empty()
            ? aAnmeldungssteuern
            : aAnmeldungssteuern.first_element_by_path(unterpfad.substr(1).c_str());
        const bool ganz = regel.ort == Ort::Dokument || regel.ort == Ort::Steuerfall;
        if (ganz ? !kontext : !Angegeben(kontext))
            continue;
        if (!regel.verletzt(Werte{kontext, aJahr, aHeute}))
            continue;
        const std::string feld = *regel.feld ? pfad + "/" + regel.feld : pfad;
        aBefunde.push_back({regel.art, Feldidentifikator(feld), regel.name, regel.code, Feldtext(regel.text)});
    }
}

// The tax number names its office in its first four digits; the document goes to that office.
void PruefeEmpfaenger(pugi::xml_node aElster, pugi::xml_node aAnmeldungssteuern, std::vector<Befund>& aBefunde)
{
    const std::string empfaenger =
        aElster.child("DatenTeil").child("Nutzdatenblock").child("NutzdatenHeader").child_value("Empfaenger");
    for (const pugi::xml_node anmeldung : aAnmeldungssteuern.child("Steuerfall").children()) {
        const std::string steuernummer = Wert(anmeldung.child("Steuernummer"));
        if (steuernummer.empty() || (empfaenger.size() == 4 && steuernummer.compare(0, 4, empfaenger) == 0))
            continue;
        aBefunde.push_back(
            {Befundart::Fehler,
             Feldidentifikator(std::string("/Anmeldungssteuern/Steuerfall/") + anmeldung.name() + "/Steuernummer"), "",
             "", "Die Steuernummer muss mit der Nummer des Finanzamts (Empfänger " + empfaenger + ") beginnen."});
    }
}

const char* const AntwortNamensraum = "http://www.elster.de/EricXML/1.1/EricBearbeiteVorgang";

} // namespace

bool JahrBekannt(int aJahr)
{
    return aJahr >= 2021 && aJahr <= 2026;
}

Pruefergebnis PruefeDokument(const std::string& aXml, int aJahr, const std::tm& aHeute)
{
    Pruefergebnis ergebnis;
    pugi::xml_document dokument;
    // A value of blanks only must reach the checks as it is; only blanks between elements are dropped.
    if (!dokument.load_buffer(aXml.data(), aXml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single)) {
        ergebnis.schemafehler.push_back("Das Dokument ist kein wohlgeformtes XML.");
        return ergebnis;
    }
    const pugi::xml_node elster = dokument.document_element();
    const pugi::xml_node block = elster.child("DatenTeil").child("Nutzdatenblock");
    ergebnis.nutzdatenticket = block.child("NutzdatenHeader").child_value("NutzdatenTicket");
    const pugi::xml_node anmeldungssteuern = block.child("Nutzdaten").child("Anmeldungssteuern");
    const std::string pfad = "/Anmeldungssteuern";
    if (!anmeldungssteuern) {
        ergebnis.schemafehler.push_back(pfad + ": Das Element fehlt.");
        return ergebnis;
    }

    Pruefer pruefer{aJahr, ergebnis};
    for (const pugi::xml_attribute a : anmeldungssteuern.attributes()) {
        const std::string name = a.name();
        if (name == "xmlns") {
            if (a.value() != Namensraum + std::to_string(aJahr))
                pruefer.Schema(pfad,
                               "Der Namensraum \"" + std::string(a.value()) + "\" ist nicht der des Jahres "
                                   + std::to_string(aJahr) + ".");
        } else if (name == "version") {
            if (a.value() != std::to_string(aJahr))
                pruefer.Schema(pfad,
                               "Die Version \"" + std::string(a.value()) + "\" passt nicht zum Jahr "
                                   + std::to_string(aJahr) + ".");
        } else {
            pruefer.Schema(pfad, "Das Attribut '" + name + "' ist nicht erlaubt.");
        }
    }
    if (!anmeldungssteuern.attribute("xmlns"))
        pruefer.Schema(pfad, "Der Namensraum des Jahres fehlt.");
    pruefer.PruefeKontext(anmeldungssteuern, AnmeldungssteuernElemente, pfad);
    if (!ergebnis.schemafehler.empty()) {
        ergebnis.befunde.clear();
        return ergebnis;
    }
    PruefeRegeln(anmeldungssteuern, aJahr, aHeute, ergebnis.befunde);
    PruefeEmpfaenger(elster, anmeldungssteuern, ergebnis.befunde);
    return ergebnis;
}

int32_t BewertePruefung(const Pruefergebnis& aPruefung, uint32_t aFlags, std::string& aRueckgabe)
{
    if (!aPruefung.schemafehler.empty()) {
        aRueckgabe = Fehlertext(SchemaFehler);
        for (const std::string& meldung : aPruefung.schemafehler) {
            Protokolliere("Schemaprüfung: " + meldung);
            aRueckgabe += "\n" + meldung;
        }
        return SchemaFehler;
    }
    const bool hinweise = aFlags & PruefeHinweise;
    bool fehler = false, gemeldet = false;
    pugi::xml_document antwort;
    auto deklaration = antwort.append_child(pugi::node_declaration);
    deklaration.append_attribute("version") = "1.0";
    deklaration.append_attribute("encoding") = "UTF-8";
    auto wurzel = antwort.append_child("EricBearbeiteVorgang");
    wurzel.append_attribute("xmlns") = AntwortNamensraum;
    for (const Befund& b : aPruefung.befunde) {
        const bool istFehler = b.art == Befundart::Fehler;
        if (!istFehler && !hinweise)
            continue;
        fehler |= istFehler;
        gemeldet = true;
        auto eintrag = wurzel.append_child(istFehler ? "FehlerRegelpruefung" : "Hinweis");
        const std::string ticket = aPruefung.nutzdatenticket.empty() ? "0" : aPruefung.nutzdatenticket;
        eintrag.append_child("Nutzdatenticket").text().set(ticket.c_str());
        eintrag.append_child("Feldidentifikator").text().set(b.feld.c_str());
        if (!b.regel.empty())
            eintrag.append_child("RegelName").text().set(b.regel.c_str());
        if (!b.code.empty())
            eintrag.append_child(istFehler ? "FachlicheFehlerId" : "FachlicheHinweisId").text().set(b.code.c_str());
        eintrag.append_child("Text").text().set(b.text.c_str());
    }
    if (!gemeldet)
        return Ok;
    std::ostringstream text;
    antwort.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    aRueckgabe = text.str();
    return fehler ? PlausiFehler : Hinweise;
}

} // namespace ericsim
