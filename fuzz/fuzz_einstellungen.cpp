// The settings reader: any bytes as TamrelElster.XML, read by the store and by LoadAction.
#include "FuzzHilfe.h"

#include "support/DialogeSkript.h"
#include "basis/ElsterFehler.h"
#include "log/ProgrammLog.h"
#include "settings/Einstellungen.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aDaten, size_t aGroesse)
{
    static const QString ordner = FuzzOrdner().path();
    static const QString datei = ordner + QLatin1Char('/') + EinstellungenDateiname;
    const QByteArray eingabe = Eingabe(aDaten, aGroesse);
    SchreibeEingabe(datei, eingabe);

    XMLStorage speicher;
    speicher.setzeDateiname(datei);
    (void)speicher.Neuladen();
    (void)speicher.Text();

    Umgebung umgebung;
    umgebung.Programmordner = ordner;
    umgebung.Programmdatei = ordner + QStringLiteral("/tamrel-elster");
    umgebung.Jetzt = [] { return QDateTime(QDate(2025, 2, 10), QTime(9, 0)); };
    ProgrammLog log(umgebung);
    log.setzeFName(QStringLiteral("fuzz"));
    SpeicherSchluesselbund schluesselbund;
    DialogeSkript dialoge;
    Einstellungen einstellungen(ordner + QLatin1Char('/'), umgebung, log, schluesselbund, dialoge);
    Felder felder;
    try {
        einstellungen.LoadAction(felder);
    } catch (const ElsterFehler&) {
        // The log folder is the only file this can fail on; not what is fuzzed here.
    }
    // The log would grow with every input.
    QFile::remove(log.Logdatei());
    return 0;
}
