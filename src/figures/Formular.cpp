#include "figures/Formular.h"

#include <iterator>
#include <span>

namespace {

struct Zeile {
    const char* Name;
    Wertart Art;
    bool NieNegativ = false;
};

constexpr auto T = Wertart::Text;
constexpr auto M = Wertart::Merker;
constexpr auto E = Wertart::Euro;
constexpr auto C = Wertart::Cent;
constexpr auto D = Wertart::Datum;
constexpr bool NN = true; // never below zero

// ---------------------------------------------------------------------------------------------------
// The element lists, written from each year's schema (UStVA-<year>.xsd, Anmeldungssteuern). A year whose
// schema has the elements of an earlier one names that year's lists in its table below.
// ---------------------------------------------------------------------------------------------------

// 2021 (the schema of 2022 has the same elements): no Kz87, no Kz90.
constexpr Zeile UStVA2021[] = {
    {"Jahr", T},     {"Zeitraum", T}, {"Steuernummer", T},
    {"Kz09", T},     {"Kz10", M},     {"Kz21", E},
    {"Kz22", M},     {"Kz23", M},     {"Kz23_Begruendung", T},
    {"Kz26", M},     {"Kz29", M},     {"Kz35", E},
    {"Kz36", C},     {"Kz37", C, NN}, {"Kz39", C, NN},
    {"Kz41", E},     {"Kz42", E},     {"Kz43", E},
    {"Kz44", E},     {"Kz45", E},     {"Kz46", E},
    {"Kz47", C},     {"Kz48", E},     {"Kz49", E},
    {"Kz50", E, NN}, {"Kz59", C},     {"Kz60", E},
    {"Kz61", C},     {"Kz62", C},     {"Kz63", C},
    {"Kz64", C},     {"Kz65", C},     {"Kz66", C},
    {"Kz67", C},     {"Kz69", C},     {"Kz73", E},
    {"Kz74", C},     {"Kz76", E},     {"Kz77", E},
    {"Kz80", C},     {"Kz81", E},     {"Kz83", C},
    {"Kz84", E},     {"Kz85", C},     {"Kz86", E},
    {"Kz89", E},     {"Kz91", E},     {"Kz93", E},
    {"Kz94", E},     {"Kz95", E},     {"Kz96", C},
    {"Kz98", C},
};
constexpr Zeile DFV2021[] = {
    {"Jahr", T}, {"Steuernummer", T}, {"Kz09", T}, {"Kz23", M}, {"Kz23_Begruendung", T},
};
constexpr Zeile SVZ2021[] = {
    {"Jahr", T}, {"Steuernummer", T}, {"Kz09", T},     {"Kz10", M}, {"Kz23", M}, {"Kz23_Begruendung", T},
    {"Kz26", M}, {"Kz29", M},         {"Kz38", E, NN},
};

// 2023 (the schema of 2024 has the same elements): Kz87 after Kz86 and Kz90 after Kz93, both 0 %.
constexpr Zeile UStVA2023[] = {
    {"Jahr", T},     {"Zeitraum", T}, {"Steuernummer", T},
    {"Kz09", T},     {"Kz10", M},     {"Kz21", E},
    {"Kz22", M},     {"Kz23", M},     {"Kz23_Begruendung", T},
    {"Kz26", M},     {"Kz29", M},     {"Kz35", E},
    {"Kz36", C},     {"Kz37", C, NN}, {"Kz39", C, NN},
    {"Kz41", E},     {"Kz42", E},     {"Kz43", E},
    {"Kz44", E},     {"Kz45", E},     {"Kz46", E},
    {"Kz47", C},     {"Kz48", E},     {"Kz49", E},
    {"Kz50", E, NN}, {"Kz59", C},     {"Kz60", E},
    {"Kz61", C},     {"Kz62", C},     {"Kz63", C},
    {"Kz64", C},     {"Kz65", C},     {"Kz66", C},
    {"Kz67", C},     {"Kz69", C},     {"Kz73", E},
    {"Kz74", C},     {"Kz76", E},     {"Kz77", E},
    {"Kz80", C},     {"Kz81", E},     {"Kz83", C},
    {"Kz84", E},     {"Kz85", C},     {"Kz86", E},
    {"Kz87", E},     {"Kz89", E},     {"Kz91", E},
    {"Kz93", E},     {"Kz90", E},     {"Kz94", E},
    {"Kz95", E},     {"Kz96", C},     {"Kz98", C},
};

// 2025: WIdNr after Steuernummer in every filing, Kz70 (date of the switch to regular taxation) after Kz69.
constexpr Zeile UStVA2025[] = {
    {"Jahr", T},     {"Zeitraum", T}, {"Steuernummer", T}, {"WIdNr", T}, {"Kz09", T},
    {"Kz10", M},     {"Kz21", E},     {"Kz22", M},         {"Kz23", M},  {"Kz23_Begruendung", T},
    {"Kz26", M},     {"Kz29", M},     {"Kz35", E},         {"Kz36", C},  {"Kz37", C, NN},
    {"Kz39", C, NN}, {"Kz41", E},     {"Kz42", E},         {"Kz43", E},  {"Kz44", E},
    {"Kz45", E},     {"Kz46", E},     {"Kz47", C},         {"Kz48", E},  {"Kz49", E},
    {"Kz50", E, NN}, {"Kz59", C},     {"Kz60", E},         {"Kz61", C},  {"Kz62", C},
    {"Kz63", C},     {"Kz64", C},     {"Kz65", C},         {"Kz66", C},  {"Kz67", C},
    {"Kz69", C},     {"Kz70", D},     {"Kz73", E},         {"Kz74", C},  {"Kz76", E},
    {"Kz77", E},     {"Kz80", C},     {"Kz81", E},         {"Kz83", C},  {"Kz84", E},
    {"Kz85", C},     {"Kz86", E},     {"Kz87", E},         {"Kz89", E},  {"Kz91", E},
    {"Kz93", E},     {"Kz90", E},     {"Kz94", E},         {"Kz95", E},  {"Kz96", C},
    {"Kz98", C},
};
constexpr Zeile DFV2025[] = {
    {"Jahr", T}, {"Steuernummer", T}, {"WIdNr", T}, {"Kz09", T}, {"Kz23", M}, {"Kz23_Begruendung", T},
};
constexpr Zeile SVZ2025[] = {
    {"Jahr", T}, {"Steuernummer", T},     {"WIdNr", T}, {"Kz09", T}, {"Kz10", M},
    {"Kz23", M}, {"Kz23_Begruendung", T}, {"Kz26", M},  {"Kz29", M}, {"Kz38", E, NN},
};

// ---------------------------------------------------------------------------------------------------
// The years, oldest first and without gaps.
// ---------------------------------------------------------------------------------------------------

struct Jahrestabelle {
    int Jahr;
    const char* Namensraum;
    const char* Version;
    std::span<const Zeile> UStVA, DFV, SVZ;
};

constexpr Jahrestabelle Jahre[] = {
    {2021, "http://finkonsens.de/elster/elsteranmeldung/ustva/v2021", "2021", UStVA2021, DFV2021, SVZ2021},
    {2022, "http://finkonsens.de/elster/elsteranmeldung/ustva/v2022", "2022", UStVA2021, DFV2021, SVZ2021},
    {2023, "http://finkonsens.de/elster/elsteranmeldung/ustva/v2023", "2023", UStVA2023, DFV2021, SVZ2021},
    {2024, "http://finkonsens.de/elster/elsteranmeldung/ustva/v2024", "2024", UStVA2023, DFV2021, SVZ2021},
    {2025, "http://finkonsens.de/elster/elsteranmeldung/ustva/v2025", "2025", UStVA2025, DFV2025, SVZ2025},
    // The form of 2026 has the figures of 2025 (the tax administration's letter on the 2026 forms adds
    // none) under the namespace and version of 2026.
    {2026, "http://finkonsens.de/elster/elsteranmeldung/ustva/v2026", "2026", UStVA2025, DFV2025, SVZ2025},
};

constexpr bool Lueckenlos()
{
    for (std::size_t i = 1; i < std::size(Jahre); ++i)
        if (Jahre[i].Jahr != Jahre[i - 1].Jahr + 1)
            return false;
    return true;
}
static_assert(Lueckenlos(), "every year from the oldest to the newest form has its table");

Formular::Liste Liste(std::span<const Zeile> aZeilen)
{
    Formular::Liste liste;
    for (const Zeile& z : aZeilen) {
        liste.Stelle.insert(QLatin1String(z.Name), liste.Elemente.size());
        liste.Elemente.append({QLatin1String(z.Name), z.Art, z.NieNegativ});
    }
    return liste;
}

const QList<Formular>& Formulare()
{
    static const QList<Formular> formulare = [] {
        QList<Formular> liste;
        for (const Jahrestabelle& j : Jahre)
            liste.append(Formular(j.Jahr, QLatin1String(j.Namensraum), QLatin1String(j.Version), Liste(j.UStVA),
                                  Liste(j.DFV), Liste(j.SVZ)));
        return liste;
    }();
    return formulare;
}

} // namespace

Formular::Formular(int aJahr, QString aNamensraum, QString aVersion, Liste aUStVA, Liste aDFV, Liste aSVZ)
    : mJahr(aJahr), mNamensraum(std::move(aNamensraum)), mVersion(std::move(aVersion)), mUStVA(std::move(aUStVA)),
      mDFV(std::move(aDFV)), mSVZ(std::move(aSVZ))
{ }

const Formular::Liste& Formular::ListeVon(Felder::Anmeldung aArt) const
{
    return aArt == Felder::Anmeldung::UStVA ? mUStVA : aArt == Felder::Anmeldung::DFV ? mDFV : mSVZ;
}

const QList<Formularelement>& Formular::Elemente(Felder::Anmeldung aArt) const
{
    return ListeVon(aArt).Elemente;
}

qsizetype Formular::Position(Felder::Anmeldung aArt, const QString& aName) const
{
    return ListeVon(aArt).Stelle.value(aName, -1);
}

const Formularelement* Formular::Element(Felder::Anmeldung aArt, const QString& aName) const
{
    const qsizetype i = Position(aArt, aName);
    return i < 0 ? nullptr : &ListeVon(aArt).Elemente[i];
}

QList<int> Formular::Merker(Felder::Anmeldung aArt) const
{
    QList<int> merker;
    for (const Formularelement& e : Elemente(aArt))
        if (e.Art == Wertart::Merker)
            merker.append(e.Name.mid(2).toInt());
    return merker;
}

const Formular* FormularFuer(int aJahr)
{
    const QList<Formular>& formulare = Formulare();
    const qsizetype i = qsizetype(aJahr) - formulare.first().Jahr();
    return i >= 0 && i < formulare.size() ? &formulare[i] : nullptr;
}

int AeltestesFormularjahr()
{
    return std::begin(Jahre)->Jahr;
}

int NeuestesFormularjahr()
{
    return std::prev(std::end(Jahre))->Jahr;
}

bool HatFormular(int aJahr)
{
    return FormularFuer(aJahr) != nullptr;
}

int ErstesFormularjahrMit(Felder::Anmeldung aArt, const QString& aElement)
{
    for (const Formular& formular : Formulare())
        if (formular.Hat(aArt, aElement))
            return formular.Jahr();
    return 0;
}
