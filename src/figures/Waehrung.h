#pragma once
// Money as the returns need it: a signed 64-bit count of ten-thousandths of a euro (1.00 EUR is 10000).
// Every conversion is decimal and exact, so no amount is ever touched by binary floating point.

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

class Waehrung {
public:
    constexpr Waehrung() = default;
    static constexpr Waehrung ausZehntausendstel(std::int64_t aWert) { return Waehrung(aWert); }
    constexpr std::int64_t Zehntausendstel() const { return mWert; }

    // Reads a decimal number such as "-1000,50", "12,345" or "1,5E3" exactly and rounds it to four
    // decimals, halves to the even neighbour. aDezimalzeichen is the only decimal point accepted;
    // blanks around the number are allowed, thousands separators are not. Empty result: no number,
    // or one whose ten-thousandths do not fit the type. aIstNull tells whether the text itself is
    // zero (0,00001 is not, though it rounds to 0).
    static std::optional<Waehrung> LiesDezimal(QStringView aText, QChar aDezimalzeichen = QLatin1Char(','),
                                               bool* aIstNull = nullptr);
    // The text of a money field such as the SVZ amount ("1.234,56"): with a decimal comma, points are
    // thousands separators; otherwise as LiesDezimal, so "1.234" is refused rather than misread.
    static std::optional<Waehrung> AusGeldfeld(const QString& aText);

    // Whole euros, truncated toward zero (1234.99 -> 1234, -1234.99 -> -1234).
    constexpr std::int64_t GanzeEuro() const { return mWert / 10000; }
    // Whole euros as decimal text with "-" when negative: "1234", "-1234", "0".
    QString AlsGanzeEuro() const;
    // Euros with exactly two decimals and "." as decimal point, halves away from zero:
    // "1234.56", "-0.50", "0.00"; an amount that rounds to zero has no sign.
    QString AlsCent() const;

    constexpr Waehrung operator-() const { return Waehrung(-mWert); }
    constexpr auto operator<=>(const Waehrung&) const = default;

private:
    constexpr explicit Waehrung(std::int64_t aWert) : mWert(aWert) { }
    std::int64_t mWert = 0;
};
