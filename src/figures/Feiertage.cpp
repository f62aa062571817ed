#include "figures/Feiertage.h"

#include "figures/Texte.h"

#include <algorithm>
#include <initializer_list>

using namespace TexteFaelligkeit;
using L = Bundesland;

namespace {
bool Eines(L aLand, std::initializer_list<L> aLaender)
{
    return std::find(aLaender.begin(), aLaender.end(), aLand) != aLaender.end();
}

// The Wednesday before 23 November.
QDate BussUndBettag(int aJahr)
{
    const QDate d(aJahr, 11, 22);
    return d.addDays(-((d.dayOfWeek() - Qt::Wednesday + 7) % 7));
}
} // namespace

QDate Ostersonntag(int aJahr)
{
    // The Gregorian computus in the form of Meeus, Jones and Butcher.
    const int a = aJahr % 19;
    const int b = aJahr / 100;
    const int c = aJahr % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int monat = (h + l - 7 * m + 114) / 31;
    const int tag = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(aJahr, monat, tag);
}

QList<Feiertag> Feiertage(Bundesland aLand, int aJahr)
{
    QList<Feiertag> liste;
    auto ganz = [&](const QDate& aDatum, const QString& aName) { liste.append({aDatum, aName, false, QString()}); };
    auto teils = [&](const QDate& aDatum, const QString& aName, const QString& aGeltung) {
        liste.append({aDatum, aName, true, aGeltung});
    };
    const QDate ostern = Ostersonntag(aJahr);

    ganz(QDate(aJahr, 1, 1), FeiertagNeujahr);
    if (Eines(aLand, {L::BadenWuerttemberg, L::Bayern, L::SachsenAnhalt}))
        ganz(QDate(aJahr, 1, 6), FeiertagDreiKoenige);
    if ((aLand == L::Berlin && aJahr >= 2019) || (aLand == L::MecklenburgVorpommern && aJahr >= 2023))
        ganz(QDate(aJahr, 3, 8), FeiertagFrauentag);
    ganz(ostern.addDays(-2), FeiertagKarfreitag);
    if (aLand == L::Brandenburg)
        ganz(ostern, FeiertagOstersonntag);
    ganz(ostern.addDays(1), FeiertagOstermontag);
    ganz(QDate(aJahr, 5, 1), FeiertagArbeit);
    // Once each, for the 75th and the 80th anniversary of the end of the war in Europe.
    if (aLand == L::Berlin && (aJahr == 2020 || aJahr == 2025))
        ganz(QDate(aJahr, 5, 8), FeiertagBefreiung);
    ganz(ostern.addDays(39), FeiertagHimmelfahrt);
    if (aLand == L::Brandenburg)
        ganz(ostern.addDays(49), FeiertagPfingstsonntag);
    ganz(ostern.addDays(50), FeiertagPfingstmontag);
    if (Eines(aLand,
              {L::BadenWuerttemberg, L::Bayern, L::Hessen, L::NordrheinWestfalen, L::RheinlandPfalz, L::Saarland}))
        ganz(ostern.addDays(60), FeiertagFronleichnam);
    else if (Eines(aLand, {L::Sachsen, L::Thueringen}))
        teils(ostern.addDays(60), FeiertagFronleichnam, GeltungTeile.arg(LandesnameGenitiv(aLand)));
    if (aLand == L::Bayern)
        teils(QDate(aJahr, 8, 8), FeiertagFriedensfest, GeltungAugsburg);
    if (aLand == L::Saarland)
        ganz(QDate(aJahr, 8, 15), FeiertagMariae);
    else if (aLand == L::Bayern)
        teils(QDate(aJahr, 8, 15), FeiertagMariae, GeltungTeile.arg(LandesnameGenitiv(aLand)));
    if (aLand == L::Thueringen && aJahr >= 2019)
        ganz(QDate(aJahr, 9, 20), FeiertagKindertag);
    if (aJahr >= 1990)
        ganz(QDate(aJahr, 10, 3), FeiertagEinheit);
    // In the eastern states since 1990, in the northern ones since 2018, and everywhere in 2017 (the
    // 500th anniversary of the Reformation).
    if (aJahr == 2017
        || (aJahr >= 1990
            && Eines(aLand, {L::Brandenburg, L::MecklenburgVorpommern, L::Sachsen, L::SachsenAnhalt, L::Thueringen}))
        || (aJahr >= 2018 && Eines(aLand, {L::Bremen, L::Hamburg, L::Niedersachsen, L::SchleswigHolstein})))
        ganz(QDate(aJahr, 10, 31), FeiertagReformation);
    if (Eines(aLand, {L::BadenWuerttemberg, L::Bayern, L::NordrheinWestfalen, L::RheinlandPfalz, L::Saarland}))
        ganz(QDate(aJahr, 11, 1), FeiertagAllerheiligen);
    if (aLand == L::Sachsen)
        ganz(BussUndBettag(aJahr), FeiertagBussUndBettag);
    ganz(QDate(aJahr, 12, 25), FeiertagWeihnachten1);
    ganz(QDate(aJahr, 12, 26), FeiertagWeihnachten2);

    std::stable_sort(liste.begin(), liste.end(),
                     [](const Feiertag& a, const Feiertag& b) { return a.Datum < b.Datum; });
    return liste;
}

std::optional<Feiertag> FeiertagAm(Bundesland aLand, const QDate& aTag)
{
    if (!aTag.isValid())
        return std::nullopt;
    for (const Feiertag& f : Feiertage(aLand, aTag.year()))
        if (f.Datum == aTag)
            return f;
    return std::nullopt;
}

std::optional<Bundesland> LandDesFinanzamts(int aBufaNummer)
{
    if (aBufaNummer < 1000 || aBufaNummer > 9999)
        return std::nullopt;
    if (aBufaNummer / 1000 == 5)
        return L::NordrheinWestfalen;
    if (aBufaNummer / 1000 == 9)
        return L::Bayern;
    switch (aBufaNummer / 100) {
    case 10: return L::Saarland;
    case 11: return L::Berlin;
    case 21: return L::SchleswigHolstein;
    case 22: return L::Hamburg;
    case 23: return L::Niedersachsen;
    case 24: return L::Bremen;
    case 26: return L::Hessen;
    case 27: return L::RheinlandPfalz;
    case 28: return L::BadenWuerttemberg;
    case 30: return L::Brandenburg;
    case 31: return L::SachsenAnhalt;
    case 32: return L::Sachsen;
    case 40: return L::MecklenburgVorpommern;
    case 41: return L::Thueringen;
    default: return std::nullopt;
    }
}

QString Landesname(Bundesland aLand)
{
    switch (aLand) {
    case L::BadenWuerttemberg: return QStringLiteral("Baden-Württemberg");
    case L::Bayern: return QStringLiteral("Bayern");
    case L::Berlin: return QStringLiteral("Berlin");
    case L::Brandenburg: return QStringLiteral("Brandenburg");
    case L::Bremen: return QStringLiteral("Bremen");
    case L::Hamburg: return QStringLiteral("Hamburg");
    case L::Hessen: return QStringLiteral("Hessen");
    case L::MecklenburgVorpommern: return QStringLiteral("Mecklenburg-Vorpommern");
    case L::Niedersachsen: return QStringLiteral("Niedersachsen");
    case L::NordrheinWestfalen: return QStringLiteral("Nordrhein-Westfalen");
    case L::RheinlandPfalz: return QStringLiteral("Rheinland-Pfalz");
    case L::Saarland: return QStringLiteral("Saarland");
    case L::Sachsen: return QStringLiteral("Sachsen");
    case L::SachsenAnhalt: return QStringLiteral("Sachsen-Anhalt");
    case L::SchleswigHolstein: return QStringLiteral("Schleswig-Holstein");
    case L::Thueringen: return QStringLiteral("Thüringen");
    }
    return QString();
}

QString LandesnameGenitiv(Bundesland aLand)
{
    switch (aLand) {
    case L::Bayern: return QStringLiteral("Bayerns");
    case L::Sachsen: return QStringLiteral("Sachsens");
    case L::Thueringen: return QStringLiteral("Thüringens");
    case L::Saarland: return QStringLiteral("des Saarlands");
    case L::RheinlandPfalz: return QStringLiteral("von Rheinland-Pfalz");
    default: return Landesname(aLand) + QLatin1Char('s');
    }
}
