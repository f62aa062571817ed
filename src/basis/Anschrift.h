#pragma once
// An address as the main window asks for it three times: for the entrepreneur (page "Pers. Daten",
// "Unternehmen"), for a data supplier of its own and for the adviser. The three roles keep the control
// names and settings keys they always had; Anschriftfelder says which belongs to which member.

#include <QString>

#include <span>

struct Anschrift {
    QString Firma;
    QString Name;
    QString Vorname;
    QString Strasse;
    QString HNr;
    QString HNrZusatz;
    QString PLZ;
    QString Ort;
    QString Telefon;
    QString EMail;

    bool operator==(const Anschrift&) const = default;
};

enum class Anschriftrolle { Unternehmer, Datenlieferant, Berater };

// The three roles in the order of the window's pages.
inline constexpr Anschriftrolle Anschriftrollen[] = {Anschriftrolle::Unternehmer, Anschriftrolle::Datenlieferant,
                                                     Anschriftrolle::Berater};

// One member of a role's address: the control that shows it and the key below the role's section of
// the settings file.
struct Anschriftfeld {
    QString Anschrift::*Wert;
    const char* Steuerelement;
    const char* Schluessel;
};

// The members the role asks for, in the order of its page; a data supplier has no company, first name
// or house number.
std::span<const Anschriftfeld> Anschriftfelder(Anschriftrolle aRolle);

// The control of aWert in aRolle ("BeraterHnrZusatzEdit"); nullptr when the role lacks that member.
const char* Steuerelement(Anschriftrolle aRolle, QString Anschrift::*aWert);

// The section of the settings file that holds the role's address ("Unternehmer").
QString Einstellungsabschnitt(Anschriftrolle aRolle);

// The one-line forms the data supplier's block takes of an address, each part cleaned like every value
// of the document: "Name, Vorname" (without the comma when a part is missing) and "Straße 12 a".
QString NameVorname(const Anschrift& aAnschrift);
QString StrasseMitNummer(const Anschrift& aAnschrift);
