#include "Simulator.h"

#include <pugixml.hpp>

#include <sstream>

namespace ericsim {

namespace {

struct Amt {
    int land;
    const char* bufa;
    const char* name;
    const char* strasse;
    const char* plz;
    const char* ort;
    const char* vorwahl;
};

// Made up but plausible offices; the offices of the documented tax number examples are among them.
const Amt Aemter[] = {
    {28, "2893", "Finanzamt Stuttgart I", "Rotebühlplatz 30", "70173", "Stuttgart", "0711"},
    {28, "2830", "Finanzamt Karlsruhe-Stadt", "Schlossplatz 14", "76131", "Karlsruhe", "0721"},
    {28, "2847", "Finanzamt Mannheim-Neckarstadt", "L 3, 10", "68161", "Mannheim", "0621"},
    {28, "2870", "Finanzamt Freiburg-Stadt", "Sautierstraße 24", "79104", "Freiburg im Breisgau", "0761"},
    {91, "9181", "Finanzamt München", "Deroystraße 18", "80335", "München", "089"},
    {91, "9143", "Finanzamt Ingolstadt", "Esplanade 38", "85049", "Ingolstadt", "0841"},
    {91, "9151", "Finanzamt Rosenheim", "Wittelsbacherstraße 25", "83022", "Rosenheim", "08031"},
    {91, "9117", "Finanzamt Augsburg-Stadt", "Prinzregentenstraße 11", "86150", "Augsburg", "0821"},
    {92, "9241", "Finanzamt Nürnberg-Nord", "Kirchenweg 10", "90419", "Nürnberg", "0911"},
    {92, "9249", "Finanzamt Erlangen", "Schubertstraße 10", "91052", "Erlangen", "09131"},
    {92, "9257", "Finanzamt Würzburg", "Ludwigstraße 25", "97070", "Würzburg", "0931"},
    {92, "9205", "Finanzamt Regensburg", "Landshuter Straße 4", "93047", "Regensburg", "0941"},
    {11, "1121", "Finanzamt Charlottenburg", "Bismarckstraße 48", "10627", "Berlin", "030"},
    {11, "1127", "Finanzamt Friedrichshain-Kreuzberg", "Mehringdamm 22", "10961", "Berlin", "030"},
    {11, "1116", "Finanzamt Neukölln", "Thiemannstraße 1", "12059", "Berlin", "030"},
    {11, "1130", "Finanzamt Steglitz", "Schloßstraße 58", "12165", "Berlin", "030"},
    {30, "3046", "Finanzamt Potsdam", "Steinstraße 104", "14480", "Potsdam", "0331"},
    {30, "3056", "Finanzamt Cottbus", "Vom-Stein-Straße 29", "03050", "Cottbus", "0355"},
    {30, "3048", "Finanzamt Frankfurt (Oder)", "Müllroser Chaussee 53", "15236", "Frankfurt (Oder)", "0335"},
    {24, "2457", "Finanzamt Bremen", "Rudolf-Hilferding-Platz 1", "28195", "Bremen", "0421"},
    {24, "2460", "Finanzamt Bremen-Nord", "Gerhard-Rohlfs-Straße 32", "28757", "Bremen", "0421"},
    {24, "2475", "Finanzamt Bremerhaven", "Schifferstraße 2", "27568", "Bremerhaven", "0471"},
    {22, "2217", "Finanzamt Hamburg-Altona", "Große Bergstraße 264", "22767", "Hamburg", "040"},
    {22, "2227", "Finanzamt Hamburg-Nord", "Borsteler Chaussee 45", "22453", "Hamburg", "040"},
    {22, "2241", "Finanzamt Hamburg-Mitte", "Steinstraße 10", "20095", "Hamburg", "040"},
    {26, "2613", "Finanzamt Frankfurt am Main III", "Gutleutstraße 118", "60327", "Frankfurt am Main", "069"},
    {26, "2647", "Finanzamt Kassel", "Goethestraße 43", "34119", "Kassel", "0561"},
    {26, "2640", "Finanzamt Wiesbaden I", "Dostojewskistraße 8", "65187", "Wiesbaden", "0611"},
    {26, "2635", "Finanzamt Darmstadt", "Soderstraße 30", "64283", "Darmstadt", "06151"},
    {40, "4079", "Finanzamt Rostock", "Möllner Straße 13", "18109", "Rostock", "0381"},
    {40, "4090", "Finanzamt Schwerin", "Johannes-Stelling-Straße 9", "19053", "Schwerin", "0385"},
    {40, "4081", "Finanzamt Stralsund", "Lindenstraße 136", "18435", "Stralsund", "03831"},
    {23, "2324", "Finanzamt Hannover-Nord", "Vahrenwalder Straße 206", "30165", "Hannover", "0511"},
    {23, "2351", "Finanzamt Braunschweig-Altewiekring", "Altewiekring 20", "38102", "Braunschweig", "0531"},
    {23, "2363", "Finanzamt Göttingen", "Godehardstraße 6", "37081", "Göttingen", "0551"},
    {23, "2341", "Finanzamt Oldenburg", "91er Straße 4", "26121", "Oldenburg", "0441"},
    {5, "5133", "Finanzamt Düsseldorf-Mitte", "Kruppstraße 110", "40227", "Düsseldorf", "0211"},
    {5, "5215", "Finanzamt Köln-Altstadt", "Am Weidenbach 2", "50676", "Köln", "0221"},
    {5, "5315", "Finanzamt Dortmund-Ost", "Nußbaumweg 210", "44143", "Dortmund", "0231"},
    {5, "5117", "Finanzamt Münster-Innenstadt", "Münzstraße 10", "48143", "Münster", "0251"},
    {27, "2722", "Finanzamt Mainz", "Schillerstraße 13", "55116", "Mainz", "06131"},
    {27, "2750", "Finanzamt Koblenz", "Ferdinand-Sauerbruch-Straße 19", "56073", "Koblenz", "0261"},
    {27, "2727", "Finanzamt Trier", "Hubert-Neuerburg-Straße 1", "54290", "Trier", "0651"},
    {10, "1010", "Finanzamt Saarbrücken Am Stadtgraben", "Am Stadtgraben 2", "66111", "Saarbrücken", "0681"},
    {10, "1040", "Finanzamt Neunkirchen", "Uhlandstraße 4", "66538", "Neunkirchen", "06821"},
    {10, "1055", "Finanzamt Saarlouis", "Gaswerkweg 25", "66740", "Saarlouis", "06831"},
    {32, "3201", "Finanzamt Dresden-Nord", "Rabenerstraße 1", "01069", "Dresden", "0351"},
    {32, "3231", "Finanzamt Leipzig I", "Wilhelm-Liebknecht-Platz 3", "04105", "Leipzig", "0341"},
    {32, "3215", "Finanzamt Chemnitz-Süd", "Paul-Bertz-Straße 1", "09120", "Chemnitz", "0371"},
    {31, "3101", "Finanzamt Magdeburg", "Tessenowstraße 10", "39114", "Magdeburg", "0391"},
    {31, "3110", "Finanzamt Halle (Saale)", "Blücherstraße 1", "06122", "Halle (Saale)", "0345"},
    {31, "3119", "Finanzamt Dessau-Roßlau", "Kühnauer Straße 166", "06846", "Dessau-Roßlau", "0340"},
    {21, "2115", "Finanzamt Kiel", "Feldstraße 23", "24105", "Kiel", "0431"},
    {21, "2126", "Finanzamt Lübeck", "Possehlstraße 4", "23560", "Lübeck", "0451"},
    {21, "2111", "Finanzamt Flensburg", "Duburger Straße 58", "24939", "Flensburg", "0461"},
    {41, "4151", "Finanzamt Erfurt", "Mittelhäuser Straße 64f", "99091", "Erfurt", "0361"},
    {41, "4157", "Finanzamt Jena", "Leutragraben 8", "07743", "Jena", "03641"},
    {41, "4162", "Finanzamt Gera", "Hermann-Drechsler-Straße 1", "07548", "Gera", "0365"},
};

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

pugi::xml_node Wurzel(pugi::xml_document& aDokument, const char* aName)
{
    auto deklaration = aDokument.append_child(pugi::node_declaration);
    deklaration.append_attribute("version") = "1.0";
    deklaration.append_attribute("encoding") = "UTF-8";
    return aDokument.append_child(aName);
}

void Element(pugi::xml_node aEltern, const char* aName, const std::string& aWert)
{
    aEltern.append_child(aName).text().set(aWert.c_str());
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

}  // namespace

const std::vector<Land>& Laender()
{
    static const std::vector<Land> laender = {
        {28, "Baden-Württemberg", "28", "FFBBBUUUUP"},
        {91, "Bayern (Zuständigkeit LfSt - Dienststelle München)", "9", "FFFBBBUUUUP"},
        {92, "Bayern (Zuständigkeit LfSt - Dienststelle Nürnberg)", "9", "FFFBBBUUUUP"},
        {11, "Berlin", "11", "FFBBBUUUUP"},
        {30, "Brandenburg", "30", "0FFBBBUUUUP"},
        {24, "Bremen", "24", "FFBBBUUUUP"},
        {22, "Hamburg", "22", "FFBBBUUUUP"},
        {26, "Hessen", "26", "0FFBBBUUUUP"},
        {40, "Mecklenburg-Vorpommern", "40", "0FFBBBUUUUP"},
        {23, "Niedersachsen", "23", "FFBBBUUUUP"},
        {5, "Nordrhein-Westfalen", "5", "FFFBBBBUUUP"},
        {27, "Rheinland-Pfalz", "27", "FFBBBUUUUP"},
        {10, "Saarland", "10", "0FFBBBUUUUP"},
        {32, "Sachsen", "32", "2FFBBBUUUUP"},
        {31, "Sachsen-Anhalt", "31", "1FFBBBUUUUP"},
        {21, "Schleswig-Holstein", "21", "FFBBBUUUUP"},
        {41, "Thüringen", "41", "1FFBBBUUUUP"},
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
        auto eintrag = wurzel.append_child("FinanzamtLand");
        Element(eintrag, "FinanzamtLandNummer", std::to_string(land.nummer));
        Element(eintrag, "Name", land.name);
    }
    aAntwort = Text(dokument);
    return Ok;
}

int32_t FinanzaemterXml(const std::string& aLand, std::string& aAntwort)
{
    const Land* land = FindeLand(aLand);
    if (!land)
        return LandUnbekannt;
    pugi::xml_document dokument;
    auto wurzel = Wurzel(dokument, "EricHoleFinanzaemter");
    for (const Amt& amt : Aemter) {
        if (amt.land != land->nummer)
            continue;
        auto eintrag = wurzel.append_child("Finanzamt");
        Element(eintrag, "BuFaNummer", amt.bufa);
        Element(eintrag, "Name", amt.name);
    }
    aAntwort = Text(dokument);
    return Ok;
}

std::string FinanzamtName(const std::string& aBufa)
{
    const Amt* amt = FindeAmt(aBufa);
    return amt ? amt->name : "";
}

int32_t FinanzamtsdatenXml(const std::string& aBufa, std::string& aAntwort)
{
    const Amt* amt = FindeAmt(aBufa);
    if (!amt)
        return FinanzamtUnbekannt;
    const std::string bufa = amt->bufa;
    const std::string plz = amt->plz;

    pugi::xml_document dokument;
    auto wurzel = Wurzel(dokument, "EricHoleFinanzamtsdaten");
    wurzel.append_attribute("version") = "1";
    auto daten = wurzel.append_child("Finanzamtsdaten");
    Element(daten, "BuFaNr", bufa);
    Element(daten, "Name", amt->name);

    auto adressen = daten.append_child("AdresseListe");
    auto haus = adressen.append_child("Adresse");
    haus.append_attribute("typ") = "Hausanschrift";
    Element(haus, "Strasse", amt->strasse);
    Element(haus, "PLZ", plz);
    Element(haus, "Ort", amt->ort);
    auto postfach = adressen.append_child("Adresse");
    postfach.append_attribute("typ") = "Postfachadresse";
    Element(postfach, "PLZ", plz.substr(0, 3) + "0" + bufa.substr(3, 1));
    Element(postfach, "Ort", amt->ort);
    Element(postfach, "Postfachnummer", "10 " + bufa.substr(0, 2) + " " + bufa.substr(2, 2));

    auto kontakte = daten.append_child("KontaktListe");
    const std::string durchwahl = std::string(amt->vorwahl) + " " + bufa.substr(1) + "0";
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
        Element(bank, "Kontoinhaber", amt->name);
        Element(bank, "Finanzinstitut", b.institut);
        Element(bank, "IBAN", Iban(b.blz, b.konto));
        Element(bank, "BIC", b.bic);
    }

    auto zeiten = daten.append_child("OeffnungszeitListe");
    Element(zeiten, "Oeffnungszeit", "Mo - Fr 08:00 - 12:00 Uhr");
    Element(zeiten, "Oeffnungszeit", "Do 13:30 - 18:00 Uhr");
    Element(zeiten, "Oeffnungszeit",
            "Servicezentrum: Mo - Mi 07:30 - 15:00 Uhr; Do 07:30 - 18:00 Uhr; Fr 07:30 - 12:00 Uhr");

    aAntwort = Text(dokument);
    return Ok;
}

int32_t MacheElsterSteuernummer(const std::string& aSteuernummer, const std::string& aLand,
                                const std::string& aBufa, std::string& aErgebnis)
{
    const Land* land = FindeLand(aLand);
    if (!land)
        return LandUnbekannt;
    std::string ziffern;
    for (const char c : aSteuernummer) {
        if (c == '/' || c == ' ')
            continue;
        if (c < '0' || c > '9')
            return SteuernummerUngueltig;
        ziffern += c;
    }
    const std::string schema = land->schema;
    if (ziffern.size() != schema.size())
        return SteuernummerUngueltig;
    std::string amt, rest;
    for (size_t i = 0; i < schema.size(); ++i) {
        const char s = schema[i];
        if (s >= '0' && s <= '9') {
            // the fixed leading digit of the printed form belongs to the state, not to the office
            if (ziffern[i] != s)
                return SteuernummerUngueltig;
        } else if (s == 'F') {
            amt += ziffern[i];
        } else {
            rest += ziffern[i];
        }
    }
    const std::string ergebnis = land->praefix + amt + "0" + rest;
    if (!aBufa.empty() && ergebnis.compare(0, aBufa.size(), aBufa) != 0)
        return SteuernummerUngueltig;
    aErgebnis = ergebnis;
    return Ok;
}

}  // namespace ericsim
