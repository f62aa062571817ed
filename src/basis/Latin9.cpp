#include "basis/Latin9.h"

#include <QList>

#include <utility>

namespace {
// The eight places where ISO 8859-15 differs from ISO 8859-1: byte and character.
constexpr std::pair<unsigned char, char16_t> Abweichungen[] = {{0xA4, u'\u20AC'}, {0xA6, u'\u0160'}, {0xA8, u'\u0161'},
                                                               {0xB4, u'\u017D'}, {0xB8, u'\u017E'}, {0xBC, u'\u0152'},
                                                               {0xBD, u'\u0153'}, {0xBE, u'\u0178'}};

std::optional<char> ZeichenZuLatin9(char32_t c)
{
    for (const auto& [byte, zeichen] : Abweichungen) {
        if (c == zeichen)
            return char(byte);
        if (c == byte) // the Latin-1 character that gave its place away
            return std::nullopt;
    }
    if (c <= 0xFF)
        return char(c);
    return std::nullopt;
}
} // namespace

std::optional<QByteArray> ZuLatin9(const QString& aText)
{
    QByteArray ergebnis;
    ergebnis.reserve(aText.size());
    for (const char32_t c : aText.toUcs4()) {
        const std::optional<char> b = ZeichenZuLatin9(c);
        if (!b)
            return std::nullopt;
        ergebnis.append(*b);
    }
    return ergebnis;
}

QString VonLatin9(const QByteArray& aBytes)
{
    QString ergebnis;
    ergebnis.reserve(aBytes.size());
    for (const char b : aBytes) {
        const auto u = static_cast<unsigned char>(b);
        QChar zeichen(char16_t{u});
        for (const auto& [byte, ersatz] : Abweichungen)
            if (byte == u)
                zeichen = QChar(ersatz);
        ergebnis.append(zeichen);
    }
    return ergebnis;
}
