#include "basis/Anschrift.h"

#include "basis/Text.h"

namespace {

// The e-mail addresses of entrepreneur and adviser live under the key "Fax"; the adviser's house
// number addition is spelt "Hnr" in its control's name.
constexpr Anschriftfeld Unternehmerfelder[] = {
    {&Anschrift::Firma, "PDFirmaEdit", "Firma"},
    {&Anschrift::Name, "PDNameEdit", "Name"},
    {&Anschrift::Vorname, "PDVornameEdit", "Vorname"},
    {&Anschrift::Strasse, "PDStrasseEdit", "Strasse"},
    {&Anschrift::HNr, "PDHNrEdit", "HNr"},
    {&Anschrift::HNrZusatz, "PDHNrZusatzEdit", "HNrZusatz"},
    {&Anschrift::PLZ, "PDPLZEdit", "PLZ"},
    {&Anschrift::Ort, "PDOrtEdit", "Ort"},
    {&Anschrift::Telefon, "PDTelefonEdit", "Telefon"},
    {&Anschrift::EMail, "PDEmailEdit", "Fax"},
};

constexpr Anschriftfeld Datenlieferantfelder[] = {
    {&Anschrift::Name, "DLNameEdit", "Name"},
    {&Anschrift::Strasse, "DLStrasseEdit", "Strasse"},
    {&Anschrift::PLZ, "DLPLZEdit", "PLZ"},
    {&Anschrift::Ort, "DLOrtEdit", "Ort"},
    {&Anschrift::Telefon, "DLTelefonEdit", "Telefon"},
    {&Anschrift::EMail, "DLEMailEdit", "EMail"},
};

constexpr Anschriftfeld Beraterfelder[] = {
    {&Anschrift::Firma, "BeraterFirmaEdit", "Firma"},
    {&Anschrift::Name, "BeraterNameEdit", "Name"},
    {&Anschrift::Vorname, "BeraterVornameEdit", "Vorname"},
    {&Anschrift::Strasse, "BeraterStrasseEdit", "Strasse"},
    {&Anschrift::HNr, "BeraterHNrEdit", "HNr"},
    {&Anschrift::HNrZusatz, "BeraterHnrZusatzEdit", "HNrZusatz"},
    {&Anschrift::PLZ, "BeraterPLZEdit", "PLZ"},
    {&Anschrift::Ort, "BeraterOrtEdit", "Ort"},
    {&Anschrift::Telefon, "BeraterTelefonEdit", "Telefon"},
    {&Anschrift::EMail, "BeraterEMailEdit", "Fax"},
};

} // namespace

std::span<const Anschriftfeld> Anschriftfelder(Anschriftrolle aRolle)
{
    switch (aRolle) {
    case Anschriftrolle::Unternehmer: return Unternehmerfelder;
    case Anschriftrolle::Datenlieferant: return Datenlieferantfelder;
    case Anschriftrolle::Berater: break;
    }
    return Beraterfelder;
}

const char* Steuerelement(Anschriftrolle aRolle, QString Anschrift::*aWert)
{
    for (const Anschriftfeld& feld : Anschriftfelder(aRolle))
        if (feld.Wert == aWert)
            return feld.Steuerelement;
    return nullptr;
}

QString Einstellungsabschnitt(Anschriftrolle aRolle)
{
    switch (aRolle) {
    case Anschriftrolle::Unternehmer: return QStringLiteral("Unternehmer");
    case Anschriftrolle::Datenlieferant: return QStringLiteral("Datenlieferant");
    case Anschriftrolle::Berater: break;
    }
    return QStringLiteral("Berater");
}

QString NameVorname(const Anschrift& aAnschrift)
{
    const QString name = ElsterWert(aAnschrift.Name);
    const QString vorname = ElsterWert(aAnschrift.Vorname);
    return name.isEmpty() || vorname.isEmpty() ? QString(name + vorname)
                                               : QString(name + QStringLiteral(", ") + vorname);
}

QString StrasseMitNummer(const Anschrift& aAnschrift)
{
    return TrimmeText(ElsterWert(aAnschrift.Strasse) + QLatin1Char(' ') + ElsterWert(aAnschrift.HNr) + QLatin1Char(' ')
                      + ElsterWert(aAnschrift.HNrZusatz));
}
