// The office data reader: any bytes as ERiC's answer to EricHoleFinanzamtsdaten, read into the
// record and shown as the tax office page would show it.
#include "FakeAntwort.h"
#include "FuzzHilfe.h"

#include "support/DialogeSkript.h"
#include "app/FinanzamtAktionen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aDaten, size_t aGroesse)
{
    static const EricFunktionen tabelle = FakeAntwort::Tabelle();
    static const QString ordner = FuzzOrdner().path();
    FakeAntwort::Text = Eingabe(aDaten, aGroesse);
    FakeAntwort::Fehler = 0;

    Umgebung umgebung;
    umgebung.Programmordner = ordner;
    ProgrammLog log(umgebung);
    log.setzeFName(QStringLiteral("fuzz"));
    DialogeSkript dialoge;
    EricAdapter adapter(tabelle, log, dialoge, umgebung);
    tFinanzamtsdatenstruktur daten;
    adapter.HoleFinanzamtsdaten(QStringLiteral("9181"), daten);
    Felder felder;
    SchreibeFinanzamtsdaten(daten, felder);
    QFile::remove(log.Logdatei());
    if (FakeAntwort::OffenePuffer != 0)
        std::abort(); // a buffer not freed
    return 0;
}
