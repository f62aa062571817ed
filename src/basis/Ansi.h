#pragma once
// The Windows ANSI code page of German systems (Windows-1252). Own table, so the result does not
// depend on the codecs a Qt build brings along.

#include <QByteArray>
#include <QString>

// Encodes to Windows-1252; a character the code page does not hold becomes "?".
QByteArray ZuAnsi(const QString& aText);
// Decodes Windows-1252; the five bytes the code page leaves unassigned map to U+0081 and so on.
QString VonAnsi(const QByteArray& aBytes);
// The text as it comes back after a round trip through 8-bit text ("?" for what does not fit).
QString DurchAnsi(const QString& aText);
