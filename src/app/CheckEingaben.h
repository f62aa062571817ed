#pragma once
// The readiness check as a pure function: from the window's values to what may be printed and sent,
// which fields need attention and how the filing options must be set. The window (or batch mode)
// applies the result; nothing here touches a widget, writes a log line or shows a message.

#include "basis/Felder.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Background tints of the checked fields.
enum class Farbe { PflichtLeer, Hinweis, Normal };

struct Farbwert {
    int Rot;
    int Gruen;
    int Blau;
    bool operator==(const Farbwert&) const = default;
};

inline constexpr Farbwert FarbePflichtLeer{255, 210, 210}; // a required value is missing or wrong
inline constexpr Farbwert FarbeHinweis{255, 255, 200};     // optional value missing, or password stored
inline constexpr Farbwert FarbeNormal{255, 255, 255};      // in order

constexpr Farbwert FarbwertVon(Farbe aFarbe)
{
    return aFarbe == Farbe::PflichtLeer ? FarbePflichtLeer : aFarbe == Farbe::Hinweis ? FarbeHinweis : FarbeNormal;
}

struct Toenung {
    QString Name; // objectName of the control
    Farbe Wert;
    QString Hinweis; // why a filled field is marked: shown at the field and in batch mode's verdict
    bool operator==(const Toenung&) const = default;
};

struct CheckErgebnis {
    bool DruckBereit = true;
    bool SendeBereit = true;

    // Tinted controls in the order they are checked; a control not listed keeps its tint.
    QList<Toenung> Toenungen;

    // Filing options.
    bool OptSVZRBEnabled = true;
    bool NachUStVAVerschoben = false;                 // the selection moved from OptSVZRB to OptUStVARB
    Felder::Anmeldung Art = Felder::Anmeldung::UStVA; // kind of filing after the check
    bool OptSVZEditEnabled = true;

    bool K10CBEnabled = true, K10CB = false;
    bool K22CBEnabled = true, K22CB = false;
    bool K26CBEnabled = true, K26CB = false;
    bool K29CBEnabled = true, K29CB = false;
    bool K23CBEnabled = true, K23CB = false;
    bool Kz70EditEnabled = true; // a UStVA whose year's form has Kz70

    bool PrintUStVAActionEnabled = false;
    bool ElsterSendenActionEnabled = false;
    bool ElsterTestsendungActionEnabled = false;

    // Why sending and checking are not possible whatever the fields hold (ERiC could not start, or cannot
    // check the year): German sentences, in check order.
    QStringList Sperrgruende;

    // The tint given to a control, none when it keeps its tint.
    std::optional<Farbe> FarbeVon(const QString& aName) const;
    // Names of the controls tinted FarbePflichtLeer, in check order.
    QStringList PflichtLeerFelder() const;
    // The hints of the marked controls, in check order.
    QStringList Hinweise() const;
    // Sets the option, check-box and enabled values of the result in aFelder (tints and actions
    // have no place there).
    void Anwenden(Felder& aFelder) const;
};

// Whether a certificate file of that name exists; the file system unless a test hands in its own.
using DateiPruefung = std::function<bool(const QString& aPfad)>;

CheckErgebnis CheckEingaben(const Felder& aFelder, const DateiPruefung& aDateiExistiert = {});

// The controls that, left empty, keep printing from being possible (the tax number and the required
// fields of the entrepreneur's and the adviser's address); every other required field keeps sending only.
QStringList DruckPflichtfelder();

// The special advance payment goes in whole euros (Kz38), cents dropped: for a money field text with
// cents the whole euros sent ("1.234 €"), empty when it has none (or is no amount).
QString SVZInVollenEuro(const QString& aGeldfeld);

// Where the loaded ERiC lists its check modules and the year of aFelder (JahrSE) is not among them: the
// German reason, naming the year and that an ERiC release that carries it must be installed
// (aEricVersion, when known, names the installed one). Empty otherwise.
QString FehlendeDatenartversion(const Felder& aFelder, const QString& aEricVersion = {});
