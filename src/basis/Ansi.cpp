#include "basis/Ansi.h"

#include <QList>

namespace {
// Code points of the bytes 0x80..0x9F; the unassigned ones map to themselves.
constexpr char32_t Bereich80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char ZeichenZuAnsi(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i)
        if (Bereich80[i] == c)
            return char(0x80 + i);
    return '?';
}
} // namespace

QByteArray ZuAnsi(const QString& aText)
{
    QByteArray ergebnis;
    ergebnis.reserve(aText.size());
    for (char32_t c : aText.toUcs4())
        ergebnis.append(ZeichenZuAnsi(c));
    return ergebnis;
}

QString VonAnsi(const QByteArray& aBytes)
{
    QString ergebnis;
    ergebnis.reserve(aBytes.size());
    for (char b : aBytes) {
        const auto u = static_cast<unsigned char>(b);
        ergebnis.append(u >= 0x80 && u < 0xA0 ? QChar(char16_t(Bereich80[u - 0x80])) : QChar(char16_t(u)));
    }
    return ergebnis;
}

QString DurchAnsi(const QString& aText)
{
    return VonAnsi(ZuAnsi(aText));
}
