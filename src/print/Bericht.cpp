// The report itself: its variables, the text a box shows, the prepared pages.

#include "print/Bericht.h"

#include "figures/Waehrung.h"

#include <QDir>

namespace {
// Digits in groups of three with "." between, as German forms print amounts.
QString MitTausendern(QString aZiffern)
{
    const bool negativ = aZiffern.startsWith(QLatin1Char('-'));
    if (negativ)
        aZiffern.remove(0, 1);
    for (qsizetype i = aZiffern.size() - 3; i > 0; i -= 3)
        aZiffern.insert(i, QLatin1Char('.'));
    return negativ ? QStringLiteral("-") + aZiffern : aZiffern;
}
} // namespace

QString VorlagenPfad(const QString& aProgrammordner, int aJahr)
{
    return QDir::cleanPath(aProgrammordner + QStringLiteral("/Vorlagen/") + QString::number(aJahr)
                           + QStringLiteral(".FR3"));
}

int Bericht::FindeVariable(const QString& aName) const
{
    for (qsizetype i = 0; i < mVariablen.size(); ++i)
        if (mVariablen[i].Name == aName)
            return int(i);
    return -1;
}

void Bericht::SetzeVariable(int aIndex, const QString& aWert)
{
    mVariablen[aIndex].Wert = aWert;
}

bool Bericht::SetzeVariable(const QString& aName, const QString& aWert)
{
    const int i = FindeVariable(aName);
    if (i < 0)
        return false;
    SetzeVariable(i, aWert);
    return true;
}

QString Bericht::Variablenwert(const QString& aName) const
{
    const int i = FindeVariable(aName);
    return i < 0 ? QString() : mVariablen[i].Wert;
}

QString Bericht::Anzeigetext(const BerichtFeld& aFeld, const QString& aWert)
{
    QString text = aWert;
    if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\'')))
        text = text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    std::optional<Waehrung> zahl = Waehrung::LiesDezimal(text, QLatin1Char('.'));
    if (zahl && aFeld.Teiler > 1)
        zahl = Waehrung::ausZehntausendstel(zahl->Zehntausendstel() / aFeld.Teiler);
    if (!aFeld.Gleich.isEmpty()) {
        const std::optional<Waehrung> gleich = Waehrung::LiesDezimal(aFeld.Gleich, QLatin1Char('.'));
        return zahl && gleich && *zahl == *gleich ? QStringLiteral("X") : QString();
    }
    if (zahl && aFeld.Format == QStringLiteral("euro"))
        return MitTausendern(zahl->AlsGanzeEuro());
    if (zahl && aFeld.Format == QStringLiteral("cent")) {
        const QString cent = zahl->AlsCent();
        const qsizetype punkt = cent.indexOf(QLatin1Char('.'));
        return MitTausendern(cent.left(punkt)) + QLatin1Char(',') + cent.mid(punkt + 1);
    }
    if (aFeld.Format == QStringLiteral("kreuz"))
        return zahl && zahl->Zehntausendstel() != 0 ? QStringLiteral("X") : QString();
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void Bericht::Vorbereiten()
{
    mVorbereitet.clear();
    for (const BerichtSeite& s : mSeiten) {
        if (!s.Sichtbar)
            continue;
        VorbereiteteSeite v;
        v.Name = s.Name;
        v.GroesseMm = s.GroesseMm;
        v.RandMm = s.RandMm;
        if (s.HintergrundDrucken) {
            v.Hintergrund = s.Hintergrund;
            v.Codes = s.Codes;
        }
        for (const BerichtFeld& f : s.Felder)
            v.Texte.append({f, Anzeigetext(f, Variablenwert(f.Variable))});
        mVorbereitet.append(v);
    }
}
