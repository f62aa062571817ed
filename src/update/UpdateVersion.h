#pragma once
// Four-number versions ("3.10.3.0") and the address of the update control file built from them.

#include <QString>

#include <array>
#include <optional>

using tVersion = std::array<int, 4>;

// Exactly four dot-separated whole numbers, none negative; anything else is no version.
std::optional<tVersion> LeseVersion(const QString& aText);

// <0, 0 or >0 as aLinks is older than, equal to or newer than aRechts. A text that is no version counts
// as older than every version, so an unreadable version on the server never offers an update.
int VergleicheVersion(const QString& aLinks, const QString& aRechts);

// "/ustva/v" + major + "." + minor + "/ustva.INF"; every major.minor line has its own control file.
QString UpdatePfad(const QString& aDateiVersion);
QString UpdateAdresse(const QString& aHost, const QString& aDateiVersion);
