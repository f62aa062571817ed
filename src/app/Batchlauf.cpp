#include "app/Batchlauf.h"

#include "app/Anbindung.h"
#include "app/CheckEingaben.h"
#include "app/DialogeKonsole.h"
#include "app/Programmstart.h"
#include "eric/Elster_EricUtils.h"
#include "basis/ElsterFehler.h"
#include "print/Druck.h"
#include "settings/Einstellungen.h"
#include "transfer/Dateiname.h"
#include "transfer/Senden.h"

#include <QFileInfo>

#include <cstdio>
#include <memory>

namespace {
void Schreibe(FILE* aZiel, const QString& aText)
{
    const QByteArray zeile = (aText + QLatin1Char('\n')).toUtf8();
    std::fwrite(zeile.constData(), 1, size_t(zeile.size()), aZiel);
    std::fflush(aZiel);
}

// The choices a user makes in the window after the settings were loaded.
void WendeOptionenAn(const Kommandozeile& aK, Felder& aFelder)
{
    if (aK.Anmeldung == QStringLiteral("dfv"))
        aFelder.Art = Felder::Anmeldung::DFV;
    else if (aK.Anmeldung == QStringLiteral("svz"))
        aFelder.Art = Felder::Anmeldung::SVZ;
    for (int kz : aK.Kennzeichen) {
        switch (kz) {
        case 10: aFelder.K10CB = true; break;
        case 22: aFelder.K22CB = true; break;
        case 23: aFelder.K23CB = true; break;
        case 26: aFelder.K26CB = true; break;
        case 29: aFelder.K29CB = true; break;
        default: break;
        }
    }
    if (aK.Begruendung)
        aFelder.Kz23_BegruendungEdit = *aK.Begruendung;
}

int NichtFreigegeben(const CheckErgebnis& aCheck)
{
    const QStringList felder = aCheck.PflichtLeerFelder();
    Schreibe(stderr, QStringLiteral("Fehler: Die Aktion ist nicht freigegeben. Unvollständige Felder: ")
                         + (felder.isEmpty() ? QStringLiteral("keine") : felder.join(QStringLiteral(", "))));
    return 14;
}
} // namespace

int FuehreBatchAus(const Umgebung& aUmgebung, const Kommandozeile& aKommandozeile)
{
    if (aKommandozeile.aktion == Kommandozeile::Aktion::Senden && !aKommandozeile.Antworten.Ja) {
        Schreibe(stderr, QStringLiteral("Fehler: Eine echte Übertragung im Stapelbetrieb braucht --yes."));
        return 64;
    }

    // Taken before start-up makes the program folder the current one.
    const QString druckdatei = QFileInfo(aKommandozeile.Druckdatei).absoluteFilePath();

    Felder felder;
    DialogeKonsole dialoge(aKommandozeile.Antworten);
    ProgrammLog log(aUmgebung);
    Programmstart start(log, dialoge, felder);
    SystemSchluesselbund schluesselbund;
    Anbindung anbindung(log, dialoge, felder, schluesselbund);
    CheckErgebnis check;
    anbindung.Anschliessen(start);
    anbindung.NachLoadAction = [&] {
        WendeOptionenAn(aKommandozeile, felder);
        check = CheckEingaben(felder);
        check.Anwenden(felder);
    };

    try {
        if (!start.FormCreate(aKommandozeile.Parameter))
            return int(Startergebnis::Parameteranzahl);
        // What the data module's creation does that batch mode needs: the run's file base name. The
        // module itself holds the window's actions, which need the GUI libraries.
        log.setzeFName(GetActiveFileName(aUmgebung, felder.JahrSE, felder.PeriodeCombo));
        const Startergebnis ergebnis = start.FormShow();
        if (ergebnis != Startergebnis::Bereit)
            return int(ergebnis);

        int code = 0;
        KennerArray kenner;
        SendeKontext kontext{felder, log, dialoge, anbindung.Eric, kenner, {}, anbindung.Bibliothek.Simulation()};
        switch (aKommandozeile.aktion) {
        case Kommandozeile::Aktion::Check:
        case Kommandozeile::Aktion::Fenster:
            Schreibe(stdout, QStringLiteral("Drucken: ") + (check.PrintUStVAActionEnabled ? QStringLiteral("ja") : QStringLiteral("nein")));
            Schreibe(stdout, QStringLiteral("Senden: ") + (check.ElsterSendenActionEnabled ? QStringLiteral("ja") : QStringLiteral("nein")));
            for (const QString& name : check.PflichtLeerFelder())
                Schreibe(stdout, name);
            code = check.ElsterSendenActionEnabled ? 0 : check.PrintUStVAActionEnabled ? 20 : 21;
            break;
        case Kommandozeile::Aktion::Testsendung:
            code = check.ElsterTestsendungActionEnabled ? ElsterTestsendungActionExecute(kontext) : NichtFreigegeben(check);
            break;
        case Kommandozeile::Aktion::Senden:
            code = check.ElsterSendenActionEnabled ? ElsterSendenActionExecute(kontext) : NichtFreigegeben(check);
            break;
        case Kommandozeile::Aktion::Drucken:
            if (!check.PrintUStVAActionEnabled) {
                code = NichtFreigegeben(check);
                break;
            }
            DruckeUStVAalsPDF(felder, dialoge, log, druckdatei, aKommandozeile.Antworten.AmtlicheVorlage);
            code = 0;
            break;
        }
        start.FormClose(false);
        return code;
    } catch (const ElsterFehler& e) {
        Schreibe(stderr, QStringLiteral("Fehler: ") + e.Text());
        return 15;
    } catch (const std::exception& e) {
        Schreibe(stderr, QStringLiteral("Fehler: ") + QString::fromLocal8Bit(e.what()));
        return 15;
    }
}
