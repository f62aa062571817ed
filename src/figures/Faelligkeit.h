#pragma once
// When a return must be filed and its tax paid.
//
// What the rules rest on (UStG, UStDV, AO as in force for 2017 to 2026):
// - § 18 Abs. 1 UStG: the advance return is due on the 10th day after the end of its period (month or
//   calendar quarter), and the advance payment on the same day.
// - § 18 Abs. 6 UStG with §§ 46 to 48 UStDV: a permanent extension (Dauerfristverlängerung) moves both
//   by one month; once granted it stays in force for the following years until withdrawn. Monthly
//   filers get it only with the special advance payment (Sondervorauszahlung) of each year, filed and
//   paid by 10 February; the application (and for monthly filers that payment) is due by the day the
//   first return it covers would be due without it: 10 February for monthly, 10 April for quarterly
//   filers, who pay no special advance payment.
// - § 108 Abs. 3 AO: a deadline ending on a Saturday, a Sunday or a public holiday ends on the next
//   working day; the finance courts apply it to the due day of the advance payment as well. The
//   holidays are those at the tax office's seat (see Feiertage.h).
// - § 224 Abs. 2 Nr. 2 AO: a transfer counts as paid on the day it is credited to the office's account.
// The three-day grace period of § 240 Abs. 3 AO only spares the late-payment surcharge; it moves no due
// date and is not counted here.
//
// Nothing here shows a date later than the real one: missing knowledge (no state, no extension on
// record, a holiday that holds only in part of the state) gives the earlier date and a remark.

#include "figures/Feiertage.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// What is known of the permanent extension for the year of a return.
struct Dauerfrist {
    bool Gewaehrt = false;
    QString Grundlage;          // why: "laut Einstellungen", "Antrag vom 05.02.2025 angenommen"
    bool SVZAngenommen = false; // the year's special advance payment is on record as accepted

    bool operator==(const Dauerfrist&) const = default;
};

struct Faelligkeit {
    bool Bekannt = false;        // false: the filing has no due date (period 13, 14, no year)
    QDate Regeltermin;           // the 10th the law names, extension applied
    QDate Datum;                 // the day it is due: past weekends and the full holidays at the seat
    QStringList Verschoben;      // the days passed over, in order: "Samstag, 10.05.2025", "Ostermontag, 13.04.2020"
    bool Verlaengert = false;    // moved by the permanent extension
    QString Dauerfristgrundlage; // why the extension is taken to be in force
    bool SVZFehlt = false;       // monthly filer with an extension but no special advance payment on record
    bool LandUnbekannt = false;  // no state known: only weekends moved the date
    QDate OertlichBis;           // valid: where a holiday of part of the state holds, it ends then
    QString OertlicherFeiertag;  // that holiday and where it holds: "Fronleichnam in Teilen Sachsens"

    bool operator==(const Faelligkeit&) const = default;
};

// The first day from aTag on (aTag itself when it is one) that is no Saturday, no Sunday and no holiday
// of aLand; with aTeilweise, holidays of part of the state count as well. aUebersprungen receives the
// days passed over as "Samstag, 10.05.2025" or the holiday's name and date.
QDate NaechsterWerktag(const QDate& aTag, std::optional<Bundesland> aLand, bool aTeilweise = false,
                       QStringList* aUebersprungen = nullptr);

// The advance return of period aZeitraum ("01" to "12", "41" to "44") of aJahr.
Faelligkeit FaelligkeitDerVoranmeldung(const QString& aZeitraum, int aJahr, std::optional<Bundesland> aLand,
                                       const Dauerfrist& aDauerfrist);

// The application for the extension and the special advance payment for aJahr: by the unextended due
// day of the first return of the year, of January (monthly filers) or of the first quarter.
Faelligkeit FaelligkeitDesAntrags(bool aVierteljahr, int aJahr, std::optional<Bundesland> aLand);

// "Donnerstag, 10.04.2025".
QString DatumMitWochentag(const QDate& aDatum);

// The due date as lines of text: the date with what moved it, and the remarks.
QStringList FaelligkeitAlsText(const Faelligkeit& aFaelligkeit);
