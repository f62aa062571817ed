// 80-bit extended amounts, converted by hand: long double is 80 bits only on some compilers.

#include "settings/Extended80.h"

#include <QByteArray>

#include <bit>
#include <cctype>
#include <cstdint>

QString ExtendedHex(double aWert)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(aWert);
    const std::uint16_t vorzeichen = (bits >> 63) ? 0x8000 : 0;
    const int exponent = int((bits >> 52) & 0x7FF);
    const std::uint64_t bruch = bits & ((std::uint64_t(1) << 52) - 1);

    std::uint64_t mantisse = 0;
    int exponent15 = 0;
    if (exponent == 0x7FF) { // infinity and NaN
        exponent15 = 0x7FFF;
        mantisse = (std::uint64_t(1) << 63) | (bruch << 11);
    } else if (exponent == 0 && bruch == 0) {
        exponent15 = 0;
    } else if (exponent == 0) { // subnormal double: normal in the wider exponent range
        const int hoechstesBit = 63 - std::countl_zero(bruch);
        mantisse = bruch << (63 - hoechstesBit);
        exponent15 = hoechstesBit - 1074 + 16383;
    } else {
        exponent15 = exponent - 1023 + 16383;
        mantisse = (std::uint64_t(1) << 63) | (bruch << 11);
    }
    const std::uint16_t oben = std::uint16_t(exponent15) | vorzeichen;

    QByteArray bytes(10, '\0');
    for (int i = 0; i < 8; ++i)
        bytes[i] = char((mantisse >> (8 * i)) & 0xFF);
    bytes[8] = char(oben & 0xFF);
    bytes[9] = char(oben >> 8);
    return QString::fromLatin1(bytes.toHex().toUpper());
}

namespace {

// aWert / 2^aStellen, rounded half to even.
std::uint64_t RundeRechts(std::uint64_t aWert, int aStellen)
{
    if (aStellen <= 0)
        return aWert;
    if (aStellen > 64)
        return 0;
    const std::uint64_t q = aStellen == 64 ? 0 : aWert >> aStellen;
    const std::uint64_t rest = aStellen == 64 ? aWert : aWert & ((std::uint64_t(1) << aStellen) - 1);
    const std::uint64_t halb = std::uint64_t(1) << (aStellen - 1);
    return (rest > halb || (rest == halb && (q & 1))) ? q + 1 : q;
}

} // namespace

std::optional<double> AusExtendedHex(const QString& aText)
{
    if (aText.size() < 20)
        return std::nullopt;
    const QByteArray hex = aText.left(20).toLatin1();
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    const QByteArray bytes = QByteArray::fromHex(hex);

    std::uint64_t mantisse = 0;
    for (int i = 7; i >= 0; --i)
        mantisse = (mantisse << 8) | std::uint8_t(bytes[i]);
    const std::uint16_t oben = std::uint16_t(std::uint8_t(bytes[8]) | (std::uint8_t(bytes[9]) << 8));
    const std::uint64_t vorzeichen = (oben & 0x8000) ? (std::uint64_t(1) << 63) : 0;
    const int exponent15 = oben & 0x7FFF;

    const std::uint64_t unendlich = std::uint64_t(0x7FF) << 52;
    if (exponent15 == 0x7FFF) {
        const bool nan = (mantisse & ~(std::uint64_t(1) << 63)) != 0;
        return std::bit_cast<double>(vorzeichen | unendlich | (nan ? (std::uint64_t(1) << 51) : 0));
    }
    if (mantisse == 0)
        return std::bit_cast<double>(vorzeichen);

    // Value = mantisse * 2^(e - 63); bring the leading bit to position 63.
    int e = (exponent15 == 0 ? 1 : exponent15) - 16383;
    const int fuehrend = std::countl_zero(mantisse);
    mantisse <<= fuehrend;
    e -= fuehrend;

    std::uint64_t bits = 0;
    if (e >= -1022) {
        std::uint64_t q = RundeRechts(mantisse, 11);
        if (q == (std::uint64_t(1) << 53)) {
            q >>= 1;
            ++e;
        }
        if (e > 1023)
            return std::bit_cast<double>(vorzeichen | unendlich);
        bits = (std::uint64_t(e + 1023) << 52) | (q & ((std::uint64_t(1) << 52) - 1));
    } else {
        // Subnormal result in units of 2^-1074; rounding up to the smallest normal gives the same
        // bit pattern as that number.
        bits = RundeRechts(mantisse, -1011 - e);
    }
    return std::bit_cast<double>(vorzeichen | bits);
}
