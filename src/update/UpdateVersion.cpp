/*
 * Parses versions of exactly four numbers, orders two of them with unreadable text ranked lowest,
 * and builds the control file's address from a version's first two numbers.
 */
#include "update/UpdateVersion.h"

#include <QStringList>

#include <algorithm>

std::optional<tVersion> LeseVersion(const QString& aText)
{
    const QStringList teile = aText.trimmed().split(QLatin1Char('.'));
    if (teile.size() != 4)
        return std::nullopt;
    tVersion v{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const QString& t = teile[i];
        // Only digits: "+1" or " 1" would pass toInt but are no part of a file version.
        if (t.isEmpty() || t.size() > 9
            || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }))
            return std::nullopt;
        // The nine-digit limit keeps toInt from overflowing an int; ok is a second guard.
        v[i] = t.toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return v;
}

int VergleicheVersion(const QString& aLinks, const QString& aRechts)
{
    const auto l = LeseVersion(aLinks);
    const auto r = LeseVersion(aRechts);
    if (!l || !r)
        return int(bool(l)) - int(bool(r));
    for (int i = 0; i < 4; ++i) {
        if ((*l)[i] != (*r)[i])
            return (*l)[i] < (*r)[i] ? -1 : 1;
    }
    return 0;
}

QString UpdatePfad(const QString& aDateiVersion)
{
    // value() gives an empty string for a missing part, so "3" yields "/ustva/v3./ustva.INF"
    // instead of failing.
    const QStringList teile = aDateiVersion.split(QLatin1Char('.'));
    return QStringLiteral("/ustva/v") + teile.value(0) + QLatin1Char('.') + teile.value(1)
        + QStringLiteral("/ustva.INF");
}

QString UpdateAdresse(const QString& aHost, const QString& aDateiVersion)
{
    return QStringLiteral("https://") + aHost + UpdatePfad(aDateiVersion);
}
