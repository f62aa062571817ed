#pragma once
// Reading the files the protocol pages show. Nothing here writes.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The log and the host's figure file are Windows-1252, XML is UTF-8; ERiC's own log is taken as
// UTF-8 when it is valid UTF-8 and as Windows-1252 otherwise, since its encoding varies by release.
enum class Kodierung { Ansi, Utf8, Erkennen };

QString DekodiereText(const QByteArray& aBytes, Kodierung aKodierung);

// Lines at CR LF, CR or LF; a final line break adds no empty line.
QStringList TeileZeilen(const QString& aText);

// The file's lines, or nothing when it cannot be opened.
std::optional<QStringList> LeseDatei(const QString& aPfad, Kodierung aKodierung);

// Reads a file that another process may hold open for reading or writing. Empties aZeilen first;
// a file that cannot be opened leaves them empty.
void LadeDateiGeteilt(const QString& aDateiname, QStringList& aZeilen, Kodierung aKodierung = Kodierung::Erkennen);

// aPfad if it exists; else a file of the same name in another letter case in the same folder
// (ERiC names its log in its own spelling, which matters on case-sensitive file systems).
QString FindeDatei(const QString& aPfad);
