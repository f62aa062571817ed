#include "basis/Text.h"

#include <QList>

QString TrimmeText(const QString& aText)
{
    qsizetype anfang = 0;
    qsizetype ende = aText.size();
    while (anfang < ende && aText[anfang].unicode() <= 0x20)
        ++anfang;
    while (ende > anfang && aText[ende - 1].unicode() <= 0x20)
        --ende;
    return aText.mid(anfang, ende - anfang);
}

QString MaskiereSteuerzeichen(const QString& aText, bool aUmbruecheLassen)
{
    const auto steuerzeichen = [aUmbruecheLassen](char16_t u) {
        if (aUmbruecheLassen && (u == u'\r' || u == u'\n' || u == u'\t'))
            return false;
        return u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0);
    };
    qsizetype i = 0;
    while (i < aText.size() && !steuerzeichen(aText[i].unicode()))
        ++i;
    if (i == aText.size())
        return aText;
    QString ergebnis = aText.left(i);
    ergebnis.reserve(aText.size() + 16);
    for (; i < aText.size(); ++i) {
        const char16_t u = aText[i].unicode();
        if (steuerzeichen(u))
            ergebnis += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            ergebnis += aText[i];
    }
    return ergebnis;
}

QString AmtlicheZeichen(const QString& aText)
{
    QString ergebnis;
    ergebnis.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const char16_t z = aText[i].unicode();
        switch (z) {
        case u'\u2018':
        case u'\u2019':
        case u'\u201A':
        case u'\u201B':
        case u'\u2032':
        case u'\u00B4': ergebnis += QLatin1Char('\''); break;
        case u'\u201C':
        case u'\u201D':
        case u'\u201E':
        case u'\u201F':
        case u'\u2033': ergebnis += QLatin1Char('"'); break;
        case u'\u2010':
        case u'\u2011':
        case u'\u2012':
        case u'\u2013':
        case u'\u2014':
        case u'\u2015':
        case u'\u2212': ergebnis += QLatin1Char('-'); break;
        case u'\u00AD': // the soft hyphen only marks where a word may break
            break;
        case u'\u2026': ergebnis += QStringLiteral("..."); break;
        case u'\u00A0':
        case u'\u2007':
        case u'\u202F':
        case u'\u2009':
        case u'\u200A':
        case u'\u2002':
        case u'\u2003': ergebnis += QLatin1Char(' '); break;
        case u'\r':
            if (i + 1 < aText.size() && aText[i + 1] == QLatin1Char('\n'))
                ++i;
            ergebnis += QLatin1Char(' ');
            break;
        case u'\n': ergebnis += QLatin1Char(' '); break;
        default: ergebnis += QChar(z);
        }
    }
    return ergebnis;
}

QString ElsterWert(const QString& aText)
{
    return TrimmeText(AmtlicheZeichen(aText));
}

namespace {
bool ImZeichensatz(char32_t z)
{
    return z == 0x0A || z == 0x0D || (z >= 0x20 && z <= 0x7E) || (z >= 0xA1 && z <= 0xA3) || z == 0xA5 || z == 0xA7
        || (z >= 0xAA && z <= 0xAC) || (z >= 0xAE && z <= 0xB3) || z == 0xB5 || (z >= 0xB9 && z <= 0xBB)
        || (z >= 0xBF && z <= 0xFF) || z == 0x152 || z == 0x153 || z == 0x160 || z == 0x161 || z == 0x178 || z == 0x17D
        || z == 0x17E || z == 0x20AC;
}
} // namespace

std::optional<char32_t> FremdesZeichen(const QString& aText)
{
    for (const char32_t z : aText.toUcs4())
        if (!ImZeichensatz(z))
            return z;
    return std::nullopt;
}

QString ZeichenAnzeige(char32_t aZeichen)
{
    const QString code = QString::number(quint32(aZeichen), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    const bool sichtbar = aZeichen > 0x20 && aZeichen != 0x7F && !(aZeichen >= 0x80 && aZeichen < 0xA0);
    QString text;
    if (sichtbar)
        text = QLatin1Char('"') + QString::fromUcs4(&aZeichen, 1) + QStringLiteral("\" ");
    return text + QStringLiteral("(U+") + code + QLatin1Char(')');
}

Hausnummer TeileHausnummer(const QString& aNummer, const QString& aZusatz)
{
    const QString nummer = TrimmeText(aNummer);
    qsizetype ziffern = 0;
    while (ziffern < nummer.size() && nummer[ziffern] >= QLatin1Char('0') && nummer[ziffern] <= QLatin1Char('9'))
        ++ziffern;
    Hausnummer h;
    h.Gueltig = ziffern > 0;
    h.Nummer = nummer.left(ziffern);
    const QString rest = TrimmeText(nummer.mid(ziffern));
    const QString zusatz = TrimmeText(aZusatz);
    h.Zusatz = rest.isEmpty() || zusatz.isEmpty() ? QString(rest + zusatz) : QString(rest + QLatin1Char(' ') + zusatz);
    return h;
}
