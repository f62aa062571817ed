#include "figures/Waehrung.h"

#include <QByteArray>

#include <algorithm>
#include <limits>

namespace {
constexpr std::uint64_t Grenze = std::numeric_limits<std::int64_t>::max();

bool IstZiffer(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Magnitude in text form with two decimals; q counts cents.
QString CentText(std::uint64_t q)
{
    const QString rest = QString::number(q % 100).rightJustified(2, QLatin1Char('0'));
    return QString::number(q / 100) + QLatin1Char('.') + rest;
}
} // namespace

std::optional<Waehrung> Waehrung::LiesDezimal(QStringView aText, QChar aDezimalzeichen, bool* aIstNull)
{
    QStringView t = aText;
    while (!t.isEmpty() && t.front() == QLatin1Char(' '))
        t = t.mid(1);
    while (!t.isEmpty() && t.back() == QLatin1Char(' '))
        t.chop(1);

    qsizetype i = 0;
    bool negativ = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negativ = t[i++] == QLatin1Char('-');

    // All digits in order, and the power of ten of the last one.
    QByteArray ziffern;
    std::int64_t exponent = 0;
    while (i < t.size() && IstZiffer(t[i]))
        ziffern.append(char(t[i++].unicode()));
    if (i < t.size() && t[i] == aDezimalzeichen) {
        ++i;
        while (i < t.size() && IstZiffer(t[i])) {
            ziffern.append(char(t[i++].unicode()));
            --exponent;
        }
    }
    if (ziffern.isEmpty())
        return std::nullopt;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        bool expNegativ = false;
        if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
            expNegativ = t[i++] == QLatin1Char('-');
        std::int64_t e = 0;
        int expZiffern = 0;
        while (i < t.size() && IstZiffer(t[i])) {
            if (e < 100000) // far beyond any amount; keeps the arithmetic small
                e = e * 10 + (t[i].unicode() - '0');
            ++i;
            ++expZiffern;
        }
        if (expZiffern == 0)
            return std::nullopt;
        exponent += expNegativ ? -e : e;
    }
    if (i != t.size())
        return std::nullopt;

    qsizetype erste = 0;
    while (erste < ziffern.size() && ziffern[erste] == '0')
        ++erste;
    ziffern = ziffern.mid(erste);
    if (aIstNull)
        *aIstNull = ziffern.isEmpty();
    if (ziffern.isEmpty())
        return Waehrung();

    // Ten-thousandths: the digits shifted left by exponent + 4 places; ganz of them lie before the point.
    const std::int64_t ganz = ziffern.size() + exponent + 4;
    std::uint64_t betrag = 0;
    for (std::int64_t k = 0; k < ganz; ++k) {
        const int z = k < ziffern.size() ? ziffern[qsizetype(k)] - '0' : 0;
        if (betrag > (Grenze - z) / 10)
            return std::nullopt;
        betrag = betrag * 10 + z;
    }
    if (ganz < ziffern.size()) {
        // The digits below the fourth decimal place decide the rounding, halves to even.
        const QByteArray weg = ganz >= 0 ? ziffern.mid(ganz) : QByteArray(-ganz, '0') + ziffern;
        const bool restNull = std::all_of(weg.begin() + 1, weg.end(), [](char c) { return c == '0'; });
        if (weg[0] > '5' || (weg[0] == '5' && (!restNull || betrag % 2 == 1))) {
            if (betrag == Grenze)
                return std::nullopt;
            ++betrag;
        }
    }
    const std::int64_t wert = std::int64_t(betrag);
    return Waehrung(negativ ? -wert : wert);
}

QString Waehrung::AlsGanzeEuro() const
{
    return QString::number(GanzeEuro());
}

QString Waehrung::AlsCent() const
{
    const bool negativ = mWert < 0;
    const std::uint64_t betrag = negativ ? 0 - std::uint64_t(mWert) : std::uint64_t(mWert);
    const std::uint64_t q = betrag / 100 + (betrag % 100 >= 50 ? 1 : 0);
    const QString text = CentText(q);
    return negativ && q != 0 ? QLatin1Char('-') + text : text;
}

std::optional<Waehrung> Waehrung::AusGeldfeld(const QString& aText)
{
    QString text = aText;
    if (text.contains(QLatin1Char(',')))
        text.remove(QLatin1Char('.'));
    return LiesDezimal(text, QLatin1Char(','));
}
