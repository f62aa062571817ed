#include "app/Batchlauf.h"

#include "app/DialogeKonsole.h"
#include "app/PR_DMod.h"
#include "app/Programmstart.h"
#include "log/ElsterFehler.h"

#include <cstdio>

namespace {
void SchreibeStderr(const QString& aText)
{
    const QByteArray zeile = (aText + QLatin1Char('\n')).toUtf8();
    std::fwrite(zeile.constData(), 1, size_t(zeile.size()), stderr);
}
} // namespace

int FuehreBatchAus(const Umgebung& aUmgebung, const Kommandozeile& aKommandozeile)
{
    Felder felder;
    DialogeKonsole dialoge(aKommandozeile.Antworten);
    ProgrammLog log(aUmgebung);
    Programmstart start(log, dialoge, felder);
    try {
        if (!start.FormCreate(aKommandozeile.Parameter))
            return int(Startergebnis::Parameteranzahl);
        TPRDMod dmod(log, dialoge, felder);
        const Startergebnis ergebnis = start.FormShow();
        if (ergebnis != Startergebnis::Bereit)
            return int(ergebnis);

        int code = 0;
        switch (aKommandozeile.aktion) {
        case Kommandozeile::Aktion::Check:
        case Kommandozeile::Aktion::Fenster:
            code = 0;
            break;
        case Kommandozeile::Aktion::Testsendung:
        case Kommandozeile::Aktion::Senden:
        case Kommandozeile::Aktion::Drucken:
            SchreibeStderr(QStringLiteral("Fehler: Diese Aktion steht im Stapelbetrieb noch nicht zur Verfügung."));
            code = 64;
            break;
        }
        start.FormClose(false);
        return code;
    } catch (const ElsterFehler& e) {
        SchreibeStderr(QStringLiteral("Fehler: ") + e.Text());
        return 15;
    }
}
