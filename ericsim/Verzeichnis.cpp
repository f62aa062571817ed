#include "Simulator.h"

#include <pugixml.hpp>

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
    {28, "70", "0711"}, {91, "80", "089"},  {92, "90", "0911"}, {11, "10", "030"},  {30, "14", "0331"},
    {24, "28", "0421"}, {22, "20", "040"},  {26, "65", "0611"}, {40, "19", "0385"}, {23, "30", "0511"},
    {5, "40", "0211"},  {27, "55", "06131"}, {10, "66", "0681"}, {32, "01", "0351"}, {31, "39", "0391"},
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
    // Test offices have a list of their own in ERiC; the state's list holds the real offices only.
    for (const Amt& amt : Aemter) {
        if (amt.land != land->nummer || amt.test)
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
    if (amt->test)
        return KeineDaten;  // ERiC has no office data for test offices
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
    Element(haus, "Strasse", "Finanzamtsplatz " + std::to_string(hausnummer));
    Element(haus, "PLZ", plz);
    Element(haus, "Ort", amt->ort);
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

namespace {

int Ziffer(char aZeichen)
{
    return aZeichen - '0';
}

// Modulus 11 with weights from the left; the check digit is 11 minus the remainder, 0 for remainder 0.
// A remainder of 1 would need the check digit 10: no tax number is issued with such digits.
int Elfer(const std::string& aZiffern, std::initializer_list<int> aGewichte)
{
    int summe = 0;
    size_t i = 0;
    for (const int gewicht : aGewichte)
        if (i < aZiffern.size())
            summe += Ziffer(aZiffern[i++]) * gewicht;
    const int rest = summe % 11;
    return rest == 0 ? 0 : rest == 1 ? -1 : 11 - rest;
}

// Modulus 11 over the digits and the check digit together: valid when the weighted sum divides by 11.
bool ElferMitPruefziffer(const std::string& aZiffern, std::initializer_list<int> aGewichte)
{
    int summe = 0;
    size_t i = 0;
    for (const int gewicht : aGewichte)
        if (i < aZiffern.size())
            summe += Ziffer(aZiffern[i++]) * gewicht;
    return summe % 11 == 0;
}

// The "2er" procedure: the n digits from the left get the summands n..1 and the factors 2^n..2^1. The sum
// of the digit and its summand is taken modulo 10; unless that is 0 it is multiplied by the factor and
// taken modulo 9, where 9 stands for 0. The check digit completes the sum of these to a multiple of 10.
int Zweier(const std::string& aZiffern)
{
    const int n = static_cast<int>(aZiffern.size());
    int summe = 0;
    for (int i = 0; i < n; ++i) {
        const int stelle = n - i;
        int wert = (Ziffer(aZiffern[i]) + stelle) % 10;
        if (wert != 0) {
            int faktor = 1;
            for (int k = 0; k < stelle; ++k)
                faktor = faktor * 2 % 9;
            wert = wert * faktor % 9;
            if (wert == 0)
                wert = 9;
        }
        summe += wert;
    }
    return (10 - summe % 10) % 10;
}

// Weights 1 and 2 alternating from the left; the digit sums of the products are added up and the check
// digit completes the total to a multiple of 10.
int Quersummen(const std::string& aZiffern)
{
    int summe = 0;
    for (size_t i = 0; i < aZiffern.size(); ++i) {
        const int produkt = Ziffer(aZiffern[i]) * (i % 2 == 0 ? 1 : 2);
        summe += produkt / 10 + produkt % 10;
    }
    return (10 - summe % 10) % 10;
}

// Berlin computes the check digit with the office's two digits in some districts and without them in
// the others.
bool BerlinMitAmt(int aAmt, int aBezirk)
{
    if (aAmt == 18 || (aAmt >= 31 && aAmt <= 37))
        return true;
    if (aAmt == 19)
        return (aBezirk >= 201 && aBezirk <= 639) || aBezirk == 680 || aBezirk == 684;
    for (const int amt : {13, 14, 15, 16, 17, 20, 21, 23, 24, 25})
        if (aAmt == amt)
            return aBezirk >= 201 && aBezirk <= 693;
    return false;
}

struct Pruefung {
    const char* verfahren;
    bool gueltig;
};

// Checks the printed tax number's digits (separators removed, Bavaria's and Berlin's short form
// completed) by the procedure of its state.
Pruefung PruefeZiffer(int aLand, const std::string& aZiffern)
{
    const std::string rumpf = aZiffern.substr(0, aZiffern.size() - 1);
    const int angegeben = Ziffer(aZiffern.back());
    // The printed office digits of these states begin with a fixed digit that is not weighted.
    const std::string ohneFest = rumpf.size() == 10 && aLand != 5 && aLand != 91 && aLand != 92
                                     ? rumpf.substr(1) : rumpf;
    switch (aLand) {
    case 91:  // Bayern
    case 92:
    case 30:  // Brandenburg
    case 40:  // Mecklenburg-Vorpommern
    case 10:  // Saarland
    case 32:  // Sachsen
    case 31:  // Sachsen-Anhalt
    case 41:  // Thüringen
        return {"11er-Verfahren (5 4 3 2 7 6 5 4 3 2)", Elfer(rumpf, {5, 4, 3, 2, 7, 6, 5, 4, 3, 2}) == angegeben};
    case 24:  // Bremen
    case 22:  // Hamburg
        return {"11er-Verfahren (4 3 2 7 6 5 4 3 2)", Elfer(ohneFest, {4, 3, 2, 7, 6, 5, 4, 3, 2}) == angegeben};
    case 23:  // Niedersachsen
        return {"11er-Verfahren (2 9 8 7 6 5 4 3 2)", Elfer(ohneFest, {2, 9, 8, 7, 6, 5, 4, 3, 2}) == angegeben};
    case 11: {  // Berlin
        const int amt = std::stoi(aZiffern.substr(0, 2));
        const int bezirk = std::stoi(aZiffern.substr(2, 3));
        if (BerlinMitAmt(amt, bezirk))
            return {"11er-Verfahren Berlin mit Finanzamt (2 9 8 7 6 5 4 3 2)",
                    Elfer(rumpf, {2, 9, 8, 7, 6, 5, 4, 3, 2}) == angegeben};
        return {"11er-Verfahren Berlin ohne Finanzamt (7 6 5 8 4 3 2 1)",
                ElferMitPruefziffer(aZiffern.substr(2), {7, 6, 5, 8, 4, 3, 2, 1})};
    }
    case 27:  // Rheinland-Pfalz
        return {"Quersummenverfahren (1 2 1 2 ...)", Quersummen(ohneFest) == angegeben};
    default:  // Baden-Württemberg, Hessen, Nordrhein-Westfalen, Schleswig-Holstein
        return {"2er-Verfahren", Zweier(ohneFest) == angegeben};
    }
}

int32_t Abweisen(int32_t aFehler, const std::string& aGrund)
{
    Protokolliere("EricMakeElsterStnr abgewiesen: " + aGrund);
    return aFehler;
}

// The state an office number belongs to: from the directory, else from its leading digits.
const Land* LandDesAmts(const std::string& aBufa)
{
    if (const Amt* amt = FindeAmt(aBufa))
        return FindeLand(std::to_string(amt->land));
    return FindeLand(aBufa[0] == '5' ? std::string("5") : aBufa.substr(0, 2));
}

bool NurZiffern(const std::string& aText)
{
    return !aText.empty() && aText.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

int32_t MacheElsterSteuernummer(const char* aSteuernummer, const char* aLand, const char* aBufa,
                                std::string& aErgebnis)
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

    const Land* land = nullptr;
    if (!landNummer.empty()) {
        land = FindeLand(landNummer);
        if (!land)
            return Abweisen(LandUnbekannt, "Landesnummer \"" + landNummer + "\" unbekannt");
        if (!bufa.empty()) {
            const Land* landDesAmts = LandDesAmts(bufa);
            if (landDesAmts != land)
                return Abweisen(ParameterUngueltig,
                                "Finanzamt " + bufa + " gehört nicht zum Land " + landNummer);
        }
    } else {
        land = LandDesAmts(bufa);
        if (!land)
            return Abweisen(LandUnbekannt, "kein Land zum Finanzamt " + bufa);
    }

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
    // Bavaria and Berlin also print the short form BBB/UUUUP; the office number supplies the rest.
    const bool kurzform = (land->nummer == 91 || land->nummer == 92 || land->nummer == 11) && ziffern.size() == 8;
    if (kurzform) {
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
                return Abweisen(SteuernummerUngueltig,
                                "\"" + eingabe + "\" beginnt nicht mit " + std::string(1, s));
        } else if (s == 'F') {
            amt += ziffern[i];
        } else {
            rest += ziffern[i];
        }
    }
    const std::string ergebnis = land->praefix + amt + "0" + rest;
    const std::string amtNummer = ergebnis.substr(0, 4);
    if (!bufa.empty() && amtNummer != bufa)
        return Abweisen(SteuernummerUngueltig, "\"" + eingabe + "\" gehört nicht zum Finanzamt " + bufa);
    if (!FindeAmt(amtNummer))
        return Abweisen(SteuernummerUngueltig, "Finanzamt " + amtNummer + " unbekannt");
    const Pruefung pruefung = PruefeZiffer(land->nummer, ziffern);
    if (!pruefung.gueltig)
        return Abweisen(SteuernummerUngueltig,
                        "Prüfziffer von \"" + eingabe + "\" falsch (" + pruefung.verfahren + ")");
    aErgebnis = ergebnis;
    return Ok;
}

}  // namespace ericsim
