#pragma once
// What the window's small handlers compute, without any widget.

#include "basis/Felder.h"
#include "basis/Text.h"

#include <QString>
#include <QUrl>

// Subject and body (lines ended by CR LF) of the mail to the tax office.
QString MailBetreff(const Felder& aFelder);
QString MailText(const Felder& aFelder);

// Search text of the map search: street, postcode and city, percent-encoded (the comma stays).
// Empty when street or city is empty: then nothing is searched.
QString KartenSuchtext(const QString& aStrasse, const QString& aPLZ, const QString& aOrt);
// The map service's address with the search text as the value of the key "q".
QUrl KartenAdresse(const QUrl& aDienst, const QString& aSuchtext);

// The address in the web-address field as an http or https URL; invalid for anything else.
QUrl WebAdresse(const QString& aText);
