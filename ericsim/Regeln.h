#pragma once
// The checks ERiC makes before it sends a VAT filing: the schema of the payload `Anmeldungssteuern`, the
// formal checks of every value and the plausibility rules of the tax year. The tables are in Regeln.cpp,
// one row per element and one row per rule, so that the changes of a new year stay in one place.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace ericsim {

// Flag of EricBearbeiteVorgang: report hints as well. The program never passes it, so its header lacks it.
constexpr uint32_t PruefeHinweise = 128u;

enum class Befundart { Fehler, Hinweis };

struct Befund {
    Befundart art;
    std::string feld;  // the field's context path with indices, as ERiC names it in Feldidentifikator
    std::string regel; // the rule's name, or the id of the formal check
    std::string code;  // the rule's code; empty for a formal check and for the simulator's own check
    std::string text;
};

struct Pruefergebnis {
    std::vector<std::string> schemafehler; // not empty: the document breaks the schema and no rule ran
    std::vector<Befund> befunde;
    std::string nutzdatenticket;
};

// The tax years whose form and rules the simulator knows.
bool JahrBekannt(int aJahr);

// Checks the payload of the ELSTER document aXml for the tax year aJahr (the year of the data kind
// version); aHeute is the day the period rules compare with.
Pruefergebnis PruefeDokument(const std::string& aXml, int aJahr, const std::tm& aHeute);

// Turns a check into ERiC's answer: writes the schema errors to ERIC.Log, fills aRueckgabe and returns
// 610301200, 610001002 (errors), 610001003 (only hints, asked for with PruefeHinweise) or 0.
int32_t BewertePruefung(const Pruefergebnis& aPruefung, uint32_t aFlags, std::string& aRueckgabe);

} // namespace ericsim
