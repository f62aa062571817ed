#pragma once
// The 80-bit extended floating-point form in which the settings file keeps amounts.

#include <QString>

#include <optional>

// Amounts as the 80-bit extended form, 10 bytes least significant first, 20 upper-case hex digits.
QString ExtendedHex(double aWert);
// None when the text has fewer than 20 hex digits at its start.
std::optional<double> AusExtendedHex(const QString& aText);
