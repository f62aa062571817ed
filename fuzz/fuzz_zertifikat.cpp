// The certificate properties reader: any bytes as ERiC's answer to EricHoleZertifikatEigenschaften,
// through the verdict of "Zertifikat prüfen".
#include "FakeAntwort.h"
#include "FuzzHilfe.h"

#include "support/DialogeSkript.h"
#include "eric/EricAdapter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aDaten, size_t aGroesse)
{
    static const EricFunktionen tabelle = FakeAntwort::Tabelle();
    static const QString ordner = FuzzOrdner().path();
    FakeAntwort::Text = Eingabe(aDaten, aGroesse);
    FakeAntwort::Fehler = 0;

    Umgebung umgebung;
    umgebung.Programmordner = ordner;
    umgebung.Jetzt = [] { return QDateTime(QDate(2025, 2, 10), QTime(9, 0)); };
    ProgrammLog log(umgebung);
    log.setzeFName(QStringLiteral("fuzz"));
    DialogeSkript dialoge;
    EricAdapter adapter(tabelle, log, dialoge, umgebung);
    const QString zertifikat = ordner + QStringLiteral("/Zertifikat.pfx");
    QDateTime gueltigBis;
    QString beschreibung;
    adapter.HoleZertifikatEigenschaften(zertifikat, QStringLiteral("123456"), gueltigBis, beschreibung);
    (void)adapter.CheckZertifikat(zertifikat, QStringLiteral("123456"));
    QFile::remove(log.Logdatei());
    if (FakeAntwort::OffenePuffer != 0 || FakeAntwort::OffeneHandles != 0)
        std::abort(); // a buffer not freed or a handle not closed
    return 0;
}
