#pragma once
// What goes into a document must be representable there: no character XML 1.0 forbids (control
// characters, NUL, which would also cut an 8-bit text short) and only figure codes that make valid
// element names.

#include "basis/Felder.h"
#include "figures/Kenner.h"

#include <QString>

// The name of the first field of aFelder that goes into the document and holds a character XML 1.0
// does not allow; empty when there is none.
QString FeldMitSteuerzeichen(const Felder& aFelder);

// A figure code as the document takes it: "K", two digits, at most one letter A or B.
bool IstKennzahlcode(const QString& aCode);

// The German error text for the first value of aFelder or aKenner the document cannot take; empty
// when everything can go in.
QString PruefeDokumentwerte(const Felder& aFelder, const KennerArray& aKenner);
