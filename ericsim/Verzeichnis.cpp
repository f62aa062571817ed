#include "Simulator.h"

#include <pugixml.hpp>

#include <array>
#include <sstream>

namespace ericsim {

namespace {

struct Amt {
    int land;
    const char* bufa;
    const char* name;
    const char* ort;
    bool test;
};

// Every office of the published office list, test offices included, ordered by number.
const Amt Aemter[] = {
#include "FinanzamtDaten.inc"
};

// The published list has no addresses, contacts or bank data: the simulator makes them up from the
// office's number and place, with the postcode area and dialling code of the state capital.
struct Vorgaben {
    int land;
    const char* plz;
    const char* vorwahl;
};
const Vorgaben LandVorgaben[] = {
    {28, "70", "0711"}, {91, "80", "089"},   {92, "90", "0911"}, {11, "10", "030"},  {30, "14", "0331"},
    {24, "28", "0421"}, {22, "20", "040"},   {26, "65", "0611"}, {40, "19", "0385"}, {23, "30", "0511"},
    {51, "40", "0211"}, {52, "40", "0211"},  {53, "40", "0211"}, {54, "40", "0211"}, {55, "40", "0211"},
    {56, "40", "0211"}, {27, "55", "06131"}, {10, "66", "0681"}, {32, "01", "0351"}, {31, "39", "0391"},
    {21, "24", "0431"}, {41, "99", "0361"},
};

const Vorgaben& VorgabenFuer(int aLand)
{
    for (const Vorgaben& v : LandVorgaben)
        if (v.land == aLand)
            return v;
    return LandVorgaben[0];
}

const Amt* FindeAmt(const std::string& aBufa)
{
    for (const Amt& amt : Aemter)
        if (aBufa == amt.bufa)
            return &amt;
    return nullptr;
}

std::string Text(const pugi::xml_document& aDokument)
{
    std::ostringstream text;
    aDokument.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

// The answer's root element with the namespace of its API return schema.
pugi::xml_node Wurzel(pugi::xml_document& aDokument, const char* aName, const char* aVersion = "1.0")
{
    auto deklaration = aDokument.append_child(pugi::node_declaration);
    deklaration.append_attribute("version") = "1.0";
    deklaration.append_attribute("encoding") = "UTF-8";
    auto wurzel = aDokument.append_child(aName);
    wurzel.append_attribute("xmlns") = (std::string("http://www.elster.de/EricXML/") + aVersion + "/" + aName).c_str();
    return wurzel;
}

void Element(pugi::xml_node aEltern, const char* aName, const std::string& aWert)
{
    aEltern.append_child(aName).text().set(aWert.c_str());
}

bool NurZiffern(const std::string& aText)
{
    return !aText.empty() && aText.find_first_not_of("0123456789") == std::string::npos;
}

void Finanzamtseintrag(pugi::xml_node aWurzel, const Amt& aAmt)
{
    auto eintrag = aWurzel.append_child("Finanzamt");
    Element(eintrag, "BuFaNummer", aAmt.bufa);
    Element(eintrag, "Name", aAmt.name);
}

// German IBAN with its check digits (mod 97), so that the demo data pass an IBAN check.
std::string Iban(const std::string& aBlz, const std::string& aKonto)
{
    const std::string bban = aBlz + aKonto;
    int rest = 0;
    for (const char c : bban + "131400")
        rest = (rest * 10 + (c - '0')) % 97;
    const int pruef = 98 - rest;
    return "DE" + std::string(pruef < 10 ? "0" : "") + std::to_string(pruef) + bban;
}

} // namespace

const std::vector<Land>& Laender()
{
    static const std::vector<Land> laender = {
        {28, "Baden-Württemberg", "28", "FFBBBUUUUP", true},
        {91, "Bayern (Zuständigkeit LfSt - München)", "9", "FFFBBBUUUUP", true},
        {92, "Bayern (Zuständigkeit LfSt - Nürnberg)", "9", "FFFBBBUUUUP", true},
        {11, "Berlin", "11", "FFBBBUUUUP", true},
        {30, "Brandenburg", "30", "0FFBBBUUUUP", true},
        {24, "Bremen", "24", "FFBBBUUUUP", true},
        {22, "Hamburg", "22", "FFBBBUUUUP", true},
        {26, "Hessen", "26", "0FFBBBUUUUP", true},
        {40, "Mecklenburg-Vorpommern", "40", "0FFBBBUUUUP", true},
        {23, "Niedersachsen", "23", "FFBBBUUUUP", true},
        {51, "Nordrhein-Westfalen (51)", "5", "FFFBBBBUUUP", true},
        {52, "Nordrhein-Westfalen (52)", "5", "FFFBBBBUUUP", true},
        {53, "Nordrhein-Westfalen (53)", "5", "FFFBBBBUUUP", true},
        // Test offices only: valid in tax numbers, listed by none of the lands.
        {54, "Nordrhein-Westfalen (54)", "5", "FFFBBBBUUUP", false},
        {55, "Nordrhein-Westfalen (55)", "5", "FFFBBBBUUUP", false},
        {56, "Nordrhein-Westfalen (56)", "5", "FFFBBBBUUUP", false},
        {27, "Rheinland-Pfalz", "27", "FFBBBUUUUP", true},
        {10, "Saarland", "10", "0FFBBBUUUUP", true},
        {32, "Sachsen", "32", "2FFBBBUUUUP", true},
        {31, "Sachsen-Anhalt", "31", "1FFBBBUUUUP", true},
        {21, "Schleswig-Holstein", "21", "FFBBBUUUUP", true},
        {41, "Thüringen", "41", "1FFBBBUUUUP", true},
    };
    return laender;
}

const Land* FindeLand(const std::string& aNummer)
{
    for (const Land& land : Laender())
        if (aNummer == std::to_string(land.nummer))
            return &land;
    return nullptr;
}

int32_t LaenderXml(std::string& aAntwort)
{
    pugi::xml_document dokument;
    auto wurzel = Wurzel(dokument, "EricHoleFinanzamtLandNummern");
    for (const Land& land : Laender()) {
        if (!land.imVerzeichnis)
            continue;
        auto eintrag = wurzel.append_child("FinanzamtLand");
        Element(eintrag, "FinanzamtLandNummer", std::to_string(land.nummer));
        Element(eintrag, "Name", land.name);
    }
    aAntwort = Text(dokument);
    return Ok;
}

int32_t FinanzaemterXml(const char* aLand, std::string& aAntwort)
{
    if (!aLand)
        return NullParameter;
    const Land* land = FindeLand(aLand);
    // A land without regular offices takes part in nothing the list could show.
    if (!land || !land->imVerzeichnis)
        return LandNimmtNichtTeil;
    pugi::xml_document dokument;
    auto wurzel = Wurzel(dokument, "EricHoleFinanzaemter");
    // Test offices have a list of their own; the land's list holds the regular offices only.
    for (const Amt& amt : Aemter)
        if (amt.land == land->nummer && !amt.test)
            Finanzamtseintrag(wurzel, amt);
    aAntwort = Text(dokument);
    return Ok;
}

int32_t TestfinanzaemterXml(std::string& aAntwort)
{
    pugi::xml_document dokument;
    auto wurzel = Wurzel(dokument, "EricHoleTestfinanzaemter");
    for (const Amt& amt : Aemter)
        if (amt.test)
            Finanzamtseintrag(wurzel, amt);
    aAntwort = Text(dokument);
    return Ok;
}

std::string FinanzamtName(const std::string& aBufa)
{
    const Amt* amt = FindeAmt(aBufa);
    return amt ? amt->name : "";
}

int32_t FinanzamtsdatenXml(const char* aBufa, std::string& aAntwort)
{
    if (!aBufa)
        return NullParameter;
    // The reference's answer for a number that is no whole number.
    if (!NurZiffern(aBufa))
        return PlausiFehler;
    const Amt* amt = FindeAmt(aBufa);
    if (!amt)
        return FinanzamtUnbekannt;
    if (amt->test)
        return KeineDaten; // ERiC has no office data for test offices
    const Vorgaben& vorgaben = VorgabenFuer(amt->land);
    const std::string bufa = amt->bufa;
    const std::string plz = std::string(vorgaben.plz) + bufa.substr(1);
    const int hausnummer = std::stoi(bufa.substr(2)) + 1;

    pugi::xml_document dokument;
    auto wurzel = Wurzel(dokument, "EricHoleFinanzamtsdaten");
    wurzel.append_attribute("version") = "1";
    auto daten = wurzel.append_child("Finanzamtsdaten");
    Element(daten, "BuFaNr", bufa);
    Element(daten, "Name", amt->name);

    auto adressen = daten.append_child("AdresseListe");
    auto haus = adressen.append_child("Adresse");
    haus.append_attribute("typ") = "Hausanschrift";
    Element(haus, "PLZ", plz);
    Element(haus, "Ort", amt->ort);
    Element(haus, "Strasse", "Finanzamtsplatz " + std::to_string(hausnummer));
    auto postfach = adressen.append_child("Adresse");
    postfach.append_attribute("typ") = "Postfachadresse";
    Element(postfach, "PLZ", plz.substr(0, 3) + "0" + bufa.substr(3, 1));
    Element(postfach, "Ort", amt->ort);
    Element(postfach, "Postfachnummer", "10 " + bufa.substr(0, 2) + " " + bufa.substr(2, 2));

    auto kontakte = daten.append_child("KontaktListe");
    const std::string durchwahl = std::string(vorgaben.vorwahl) + " " + bufa.substr(1) + "0";
    const std::pair<const char*, std::string> kontaktwerte[] = {
        {"Tel", durchwahl + "-0"},
        {"Fax", durchwahl + "-999"},
        {"Mail", "poststelle." + bufa + "@finanzamt.example"},
        {"URL", "https://www.finanzamt.example/" + bufa},
    };
    for (const auto& [bezeichnung, inhalt] : kontaktwerte) {
        auto kontakt = kontakte.append_child("Kontakt");
        Element(kontakt, "Bezeichnung", bezeichnung);
        Element(kontakt, "Inhalt", inhalt);
    }

    auto banken = daten.append_child("BankverbindungListe");
    const std::string blzBundesbank = plz.substr(0, 3) + "00000";
    const std::string blzSparkasse = plz.substr(0, 3) + "50010";
    const struct {
        std::string institut, blz, konto, bic;
    } bankwerte[] = {
        {std::string("Deutsche Bundesbank, Filiale ") + amt->ort, blzBundesbank, "00" + bufa + "0000",
         "MARKDEF1" + blzBundesbank.substr(0, 3)},
        {std::string("Sparkasse ") + amt->ort, blzSparkasse, "0" + bufa + "12345", "SOLADES1" + bufa.substr(1)},
    };
    for (const auto& b : bankwerte) {
        auto bank = banken.append_child("Bankverbindung");
        Element(bank, "IBAN", Iban(b.blz, b.konto));
        Element(bank, "BIC", b.bic);
        Element(bank, "Finanzinstitut", b.institut);
        Element(bank, "Kontoinhaber", amt->name);
    }

    auto zeiten = daten.append_child("OeffnungszeitListe");
    Element(zeiten, "Oeffnungszeit", "Mo - Fr 08:00 - 12:00 Uhr");
    Element(zeiten, "Oeffnungszeit", "Do 13:30 - 18:00 Uhr");
    Element(zeiten, "Oeffnungszeit",
            "Servicezentrum: Mo - Mi 07:30 - 15:00 Uhr; Do 07:30 - 18:00 Uhr; Fr 07:30 - 12:00 Uhr");

    aAntwort = Text(dokument);
    return Ok;
}

namespace {

int Ziffer(char aZeichen)
{
    return aZeichen - '0';
}

using Gewichte = std::array<int, 12>;

// The 11er procedure on the 13-digit number: its first twelve digits weighted, the check digit is 11
// minus the remainder, 0 for remainder 0; a remainder of 1 would need the check digit 10, which no tax
// number has.
int Elfer(const std::string& aNummer, const Gewichte& aGewichte)
{
    int summe = 0;
    for (size_t i = 0; i < aGewichte.size(); ++i)
        summe += Ziffer(aNummer[i]) * aGewichte[i];
    const int rest = summe % 11;
    return rest == 0 ? 0 : 11 - rest;
}

// North Rhine-Westphalia: the same weighted sum, the remainder itself is the check digit (10: none).
int ElferNordrheinWestfalen(const std::string& aNummer)
{
    constexpr Gewichte gewichte{0, 3, 2, 1, 0, 7, 6, 5, 4, 3, 2, 1};
    int summe = 0;
    for (size_t i = 0; i < gewichte.size(); ++i)
        summe += Ziffer(aNummer[i]) * gewichte[i];
    return summe % 11;
}

// The 2er procedure on the office's two digits, district and serial: each digit plus its summand (9 down
// to 1), taken modulo 10, times its factor (512 down to 2), reduced to its repeated digit sum; the check
// digit completes the total to a multiple of 10.
int Zweier(const std::string& aNummer)
{
    constexpr Gewichte summanden{0, 0, 9, 8, 0, 7, 6, 5, 4, 3, 2, 1};
    constexpr Gewichte faktoren{0, 0, 512, 256, 0, 128, 64, 32, 16, 8, 4, 2};
    int summe = 0;
    for (size_t i = 0; i < faktoren.size(); ++i) {
        int wert = (Ziffer(aNummer[i]) + summanden[i]) % 10 * faktoren[i];
        if (wert != 0)
            wert = wert % 9 == 0 ? 9 : wert % 9;
        summe += wert;
    }
    return (10 - summe % 10) % 10;
}

// Rhineland-Palatinate's modified 11er procedure: weights 1 and 2 alternating over the office, district and
// serial, a two-digit product counts as its digit sum, the check digit completes to a multiple of 10.
int Quersummen(const std::string& aNummer)
{
    constexpr Gewichte gewichte{0, 0, 1, 2, 0, 1, 2, 1, 2, 1, 2, 1};
    int summe = 0;
    for (size_t i = 0; i < gewichte.size(); ++i) {
        const int produkt = Ziffer(aNummer[i]) * gewichte[i];
        summe += produkt > 9 ? produkt % 10 + 1 : produkt;
    }
    return (10 - summe % 10) % 10;
}

// Berlin weighs the office's digits (procedure B) except in the offices and districts of procedure A.
bool BerlinOhneAmt(int aAmt, int aBezirk)
{
    switch (aAmt) {
    case 27: // Körperschaften I, III, IV
    case 29:
    case 30: return true;
    case 13:
    case 14:
    case 17:
    case 20:
    case 21:
    case 23:
    case 24:
    case 25: return aBezirk < 201 || aBezirk > 693;
    case 16: // Neukölln
        return (aBezirk >= 30 && aBezirk <= 200) || (aBezirk >= 694 && aBezirk <= 874) || aBezirk >= 900;
    case 19: // Spandau
        return (aBezirk < 201 || aBezirk > 639) && aBezirk != 680 && aBezirk != 684;
    default: return false;
    }
}

struct Pruefung {
    std::string verfahren;
    bool gueltig;
};

// Checks the check digit of the 13-digit number by the procedure of the state its prefix names.
Pruefung PruefeZiffer(const Land& aLand, const std::string& aNummer)
{
    const std::string praefix = aLand.praefix;
    const int angegeben = Ziffer(aNummer.back());
    if (praefix == "28" || praefix == "26" || praefix == "21")
        return {"2er-Verfahren", Zweier(aNummer) == angegeben};
    if (praefix == "27")
        return {"modifiziertes 11er-Verfahren (Quersummen)", Quersummen(aNummer) == angegeben};
    if (praefix == "5")
        return {"11er-Verfahren Nordrhein-Westfalen", ElferNordrheinWestfalen(aNummer) == angegeben};
    if (praefix == "11") {
        const int amt = std::stoi(aNummer.substr(2, 2));
        const int bezirk = std::stoi(aNummer.substr(5, 3));
        if (BerlinOhneAmt(amt, bezirk))
            return {"11er-Verfahren Berlin A (ohne Finanzamt)",
                    Elfer(aNummer, {0, 0, 0, 0, 0, 7, 6, 5, 8, 4, 3, 2}) == angegeben};
        return {"11er-Verfahren Berlin B (mit Finanzamt)",
                Elfer(aNummer, {0, 0, 2, 9, 0, 8, 7, 6, 5, 4, 3, 2}) == angegeben};
    }
    if (praefix == "23")
        return {"11er-Verfahren (2 9 8 7 6 5 4 3 2)",
                Elfer(aNummer, {0, 0, 2, 9, 0, 8, 7, 6, 5, 4, 3, 2}) == angegeben};
    if (praefix == "22" || praefix == "24")
        return {"11er-Verfahren (4 3 2 7 6 5 4 3 2)",
                Elfer(aNummer, {0, 0, 4, 3, 0, 2, 7, 6, 5, 4, 3, 2}) == angegeben};
    // Bavaria and the states of its programming group
    return {"11er-Verfahren (5 4 3 2 7 6 5 4 3 2)", Elfer(aNummer, {0, 5, 4, 3, 0, 2, 7, 6, 5, 4, 3, 2}) == angegeben};
}

// The formal rules of the 13-digit number besides its check digit: no district 000, 998 or 999; a district
// of at least 100 in Bavaria and the states of its programming group; in North Rhine-Westphalia serial
// and check digit together above 0009.
std::string FormFehler(const Land& aLand, const std::string& aNummer)
{
    const std::string praefix = aLand.praefix;
    const bool nrw = praefix == "5";
    const std::string bezirk = aNummer.substr(5, nrw ? 4 : 3);
    const int bezirksnummer = std::stoi(bezirk);
    if (bezirksnummer == 0 || bezirksnummer == 998 || bezirksnummer == 999)
        return "Bezirk " + bezirk + " wird nicht vergeben";
    const bool bayerischerVerbund = praefix == "9" || praefix == "30" || praefix == "40" || praefix == "10"
        || praefix == "32" || praefix == "31" || praefix == "41";
    if (bayerischerVerbund && bezirksnummer < 100)
        return "Bezirk " + bezirk + " unter 100";
    if (nrw && std::stoi(aNummer.substr(9, 4)) <= 9)
        return "Unterscheidungsnummer und Prüfziffer " + aNummer.substr(9, 4) + " nicht größer als 0009";
    return {};
}

int32_t Abweisen(int32_t aFehler, const std::string& aGrund)
{
    Protokolliere("EricMakeElsterStnr abgewiesen: " + aGrund);
    return aFehler;
}

} // namespace

int32_t MacheElsterSteuernummer(const char* aSteuernummer, const char* aLand, const char* aBufa, std::string& aErgebnis)
{
    if (!aSteuernummer)
        return Abweisen(NullParameter, "keine Steuernummer übergeben");
    if (!aLand && !aBufa)
        return Abweisen(NullParameter, "weder Landesnummer noch Bundesfinanzamtsnummer übergeben");
    const std::string landNummer = aLand ? AlsUtf8(aLand) : std::string();
    const std::string bufa = aBufa ? AlsUtf8(aBufa) : std::string();
    if (landNummer.empty() && bufa.empty())
        return Abweisen(ParameterUngueltig, "weder Landesnummer noch Bundesfinanzamtsnummer angegeben");
    if (!bufa.empty() && (bufa.size() != 4 || !NurZiffern(bufa)))
        return Abweisen(ParameterUngueltig, "Bundesfinanzamtsnummer \"" + bufa + "\" ist nicht vierstellig");

    // The land number is the first two digits of the office number.
    const Land* land = FindeLand(landNummer.empty() ? bufa.substr(0, 2) : landNummer);
    if (!land)
        return Abweisen(LandUnbekannt,
                        landNummer.empty() ? "kein Land zum Finanzamt " + bufa
                                           : "Landesnummer \"" + landNummer + "\" unbekannt");
    if (!landNummer.empty() && !bufa.empty() && bufa.substr(0, 2) != landNummer)
        return Abweisen(ParameterUngueltig, "Finanzamt " + bufa + " gehört nicht zum Land " + landNummer);

    const std::string eingabe = AlsUtf8(aSteuernummer);
    std::string ziffern;
    for (const char c : eingabe) {
        if (c == '/' || c == ' ')
            continue;
        if (c < '0' || c > '9')
            return Abweisen(SteuernummerUngueltig, "\"" + eingabe + "\" enthält andere Zeichen als Ziffern");
        ziffern += c;
    }

    const std::string schema = land->schema;
    const std::string praefix = land->praefix;
    // Bavaria and Berlin also print the short form BBB/UUUUP; the office number supplies the rest.
    if ((praefix == "9" || praefix == "11") && ziffern.size() == 8) {
        if (bufa.empty())
            return Abweisen(ParameterUngueltig,
                            "Kurzform \"" + eingabe + "\" ohne Bundesfinanzamtsnummer nicht eindeutig");
        ziffern = bufa.substr(4 - (schema.size() - 8)) + ziffern;
    }
    if (ziffern.size() != schema.size())
        return Abweisen(SteuernummerUngueltig, "\"" + eingabe + "\" hat nicht die Form " + schema);

    std::string amt, rest;
    for (size_t i = 0; i < schema.size(); ++i) {
        const char s = schema[i];
        if (s >= '0' && s <= '9') {
            // the fixed leading digit of the printed form belongs to the state, not to the office
            if (ziffern[i] != s)
                return Abweisen(SteuernummerUngueltig, "\"" + eingabe + "\" beginnt nicht mit " + std::string(1, s));
        } else if (s == 'F') {
            amt += ziffern[i];
        } else {
            rest += ziffern[i];
        }
    }
    const std::string ergebnis = praefix + amt + "0" + rest;
    const std::string amtNummer = ergebnis.substr(0, 4);
    if (!bufa.empty() && amtNummer != bufa)
        return Abweisen(SteuernummerUngueltig, "\"" + eingabe + "\" gehört nicht zum Finanzamt " + bufa);
    if (amtNummer.substr(0, 2) != std::to_string(land->nummer))
        return Abweisen(SteuernummerUngueltig,
                        "\"" + eingabe + "\" gehört nicht zum Land " + std::to_string(land->nummer));
    if (!FindeAmt(amtNummer))
        return Abweisen(SteuernummerUngueltig, "Finanzamt " + amtNummer + " unbekannt");
    if (const std::string fehler = FormFehler(*land, ergebnis); !fehler.empty())
        return Abweisen(SteuernummerUngueltig, "\"" + eingabe + "\": " + fehler);
    const Pruefung pruefung = PruefeZiffer(*land, ergebnis);
    if (!pruefung.gueltig)
        return Abweisen(SteuernummerUngueltig,
                        "Prüfziffer von \"" + eingabe + "\" falsch (" + pruefung.verfahren + ")");
    aErgebnis = ergebnis;
    return Ok;
}

} // namespace ericsim
