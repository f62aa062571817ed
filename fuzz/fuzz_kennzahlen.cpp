// The figure file reader: any bytes as the host's figure file.
#include "FuzzHilfe.h"

#include "basis/Felder.h"
#include "figures/Kenner.h"
#include "basis/ElsterFehler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aDaten, size_t aGroesse)
{
    static const QString pfad = FuzzOrdner().filePath(QStringLiteral("Kennzahlen.txt"));
    SchreibeEingabe(pfad, Eingabe(aDaten, aGroesse));
    Felder felder;
    felder.PfadFNEdit = pfad;
    // Year end, so that K39B is read too.
    felder.PeriodeCombo = QStringLiteral("12");
    felder.JahrSE = 2025;
    KennerArray kenner;
    try {
        LadeKennerArray(kenner, felder);
        SortKennerArray(kenner);
    } catch (const ElsterFehler&) {
        // A bad line is an ordinary answer for this reader.
    }
    return 0;
}
