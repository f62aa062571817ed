#include "app/Batchlauf.h"

#include "app/Anwendung.h"
#include "app/CheckEingaben.h"
#include "app/DialogeKonsole.h"
#include "app/JsonBericht.h"
#include "app/Texte.h"
#include "basis/Feldbezeichnung.h"
#include "figures/Formular.h"
#include "transfer/Anmeldungsansicht.h"
#include "transfer/Historie.h"
#include "transfer/Senden.h"
#include "transfer/Texte.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <memory>
#include <optional>

namespace {
using Art = DialogeKonsole::Art;

void Schreibe(std::FILE* aZiel, const QString& aText)
{
    DialogeKonsole::SchreibeZeile(aZiel, aText);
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
    if (aK.Wechseldatum)
        aFelder.Kz70Edit = *aK.Wechseldatum;
}

Aktion AktionVon(Kommandozeile::Aktion aAktion)
{
    switch (aAktion) {
    case Kommandozeile::Aktion::Fenster:
    case Kommandozeile::Aktion::Check: return Aktion::Check;
    case Kommandozeile::Aktion::Testsendung: return Aktion::Testsendung;
    case Kommandozeile::Aktion::Senden: return Aktion::Senden;
    case Kommandozeile::Aktion::Drucken: return Aktion::Drucken;
    case Kommandozeile::Aktion::Anzeigen: return Aktion::Anzeigen;
    case Kommandozeile::Aktion::Pruefen: return Aktion::Pruefen;
    case Kommandozeile::Aktion::Historie: return Aktion::Historie;
    case Kommandozeile::Aktion::MeinElster: return Aktion::MeinElster;
    }
    return Aktion::Check;
}

// The labels of the fields the check marked.
QStringList Bezeichnungen(const QStringList& aNamen)
{
    QStringList bezeichnungen;
    for (const QString& name : aNamen)
        bezeichnungen << Feldbezeichnung(name);
    return bezeichnungen;
}

// Standard error names what keeps the action from running.
void ZeigeNichtFreigegeben(DialogeKonsole& aDialoge, Aktion aAktion, const Bereitschaft& aFreigabe)
{
    if (aAktion == Aktion::MeinElster) {
        aDialoge.Melde(Art::Fehler,
                       !aFreigabe.Gruende.isEmpty()
                           ? aFreigabe.Gruende.first()
                           : TexteApp::MeinElsterNichtFreigegeben + aFreigabe.Felder.join(QStringLiteral(", ")));
    } else {
        const QStringList felder = Bezeichnungen(aFreigabe.Felder);
        // A reason beyond the fields (ERiC not started, a year it cannot check) is named instead of "keine".
        for (const QString& grund : aFreigabe.Gruende)
            aDialoge.Melde(Art::Fehler, TexteApp::NichtFreigegeben + grund);
        if (!felder.isEmpty() || aFreigabe.Gruende.isEmpty())
            aDialoge.Melde(Art::Fehler,
                           TexteApp::NichtFreigegeben + TexteApp::UnvollstaendigeFelder
                               + (felder.isEmpty() ? TexteApp::KeineFelder : felder.join(QStringLiteral(", "))));
    }
    for (const QString& hinweis : aFreigabe.Hinweise)
        aDialoge.Melde(Art::Hinweis, hinweis);
}

// What batch mode prints on standard output for an action done.
void ZeigeAusgabe(const Aktionsergebnis& aErgebnis)
{
    switch (aErgebnis.aktion) {
    case Aktion::Check: {
        const Bereitschaft druck = aErgebnis.Freigaben.value(Aktion::Drucken);
        const Bereitschaft senden = aErgebnis.Freigaben.value(Aktion::Senden);
        const auto janein = [](bool aJa) { return aJa ? QStringLiteral("ja") : QStringLiteral("nein"); };
        Schreibe(stdout, QStringLiteral("Drucken: ") + janein(druck.Freigegeben));
        Schreibe(stdout, QStringLiteral("Senden: ") + janein(senden.Freigegeben));
        for (const QString& name : Bezeichnungen(senden.Felder))
            Schreibe(stdout, name);
        for (const QString& hinweis : senden.Hinweise)
            Schreibe(stdout, hinweis);
        for (const QString& grund : senden.Gruende)
            Schreibe(stdout, grund);
        break;
    }
    case Aktion::Anzeigen:
        if (aErgebnis.Anmeldung && aErgebnis.Erfolgreich())
            Schreibe(stdout, AnmeldungsansichtAlsText(*aErgebnis.Anmeldung));
        break;
    case Aktion::Historie: Schreibe(stdout, HistorieAlsText(aErgebnis.Historie)); break;
    case Aktion::MeinElster:
        // What came of it: the file and ERiC's verdict.
        if (aErgebnis.Erfolgreich()) {
            int fehler = 0;
            for (const Befund& b : aErgebnis.Befunde)
                fehler += b.istFehler() ? 1 : 0;
            Schreibe(stdout, TexteApp::MeinElsterStapelDatei + QDir::toNativeSeparators(aErgebnis.Dateien.value(0)));
            Schreibe(stdout,
                     TexteApp::MeinElsterStapelPruefung
                         + (aErgebnis.Geprueft
                                ? TexteApp::MeinElsterStapelBefunde.arg(fehler).arg(aErgebnis.Befunde.size() - fehler)
                                : TexteApp::MeinElsterStapelOhnePruefung));
        }
        break;
    case Aktion::Pruefen:
    case Aktion::Testsendung:
    case Aktion::Senden:
    case Aktion::Drucken: break;
    }
}

// The process exit code of an outcome.
int Exitcode(const Aktionsergebnis& aErgebnis)
{
    switch (aErgebnis.ausgang) {
    case Aktionsergebnis::Ausgang::NichtFreigegeben: return 14;
    case Aktionsergebnis::Ausgang::Schrittfehler: return 15;
    case Aktionsergebnis::Ausgang::BereitsUebermittelt: return SendenBereitsUebermittelt;
    default: break;
    }
    switch (aErgebnis.aktion) {
    case Aktion::Check:
        return aErgebnis.Freigaben.value(Aktion::Senden).Freigegeben ? 0
            : aErgebnis.Freigaben.value(Aktion::Drucken).Freigegeben ? 20
                                                                     : 21;
    case Aktion::Testsendung:
    case Aktion::Senden:
    case Aktion::Pruefen: return aErgebnis.Ergebnis;
    case Aktion::Anzeigen:
    case Aktion::Drucken:
    case Aktion::MeinElster:
    case Aktion::Historie: break;
    }
    return aErgebnis.Erfolgreich() ? 0 : 15;
}

// The year a DFV or SVZ is filed for: batch mode knows it from the start.
int Anmeldejahr(const Kommandozeile& aK, const Felder& aFelder)
{
    return aFelder.JahrSE + (!aFelder.OptUStVARB() && aK.Antworten.NaechstesJahr ? 1 : 0);
}

// --next-year names a year before anything is built: one without a form stops like a call parameter.
bool JahrOhneFormular(DialogeKonsole& aDialoge, int aJahr)
{
    if (HatFormular(aJahr))
        return false;
    aDialoge.Melde(Art::Fehler, TexteSenden::KeinFormular(aJahr, AeltestesFormularjahr(), NeuestesFormularjahr()));
    return true;
}

// Runs the action of the command line, readiness first.
Aktionsergebnis FuehreAktionAus(Anwendung& aApp, DialogeKonsole& aDialoge, const Kommandozeile& aK,
                                const QString& aDatei, int aJahr)
{
    const Aktion aktion = AktionVon(aK.aktion);
    const Bereitschaft freigabe = aApp.Freigabe(aktion);
    if (!freigabe.Freigegeben) {
        ZeigeNichtFreigegeben(aDialoge, aktion, freigabe);
        Aktionsergebnis e;
        e.aktion = aktion;
        e.ausgang = Aktionsergebnis::Ausgang::NichtFreigegeben;
        e.Jahr = aJahr;
        e.Freigaben.insert(aktion, freigabe);
        return e;
    }
    Anwendung::Auftrag auftrag;
    auftrag.Jahr = aJahr;
    auftrag.Nochmal = aK.Antworten.Nochmal;
    Aktionsergebnis e;
    switch (aktion) {
    case Aktion::Check: e = aApp.Check(); break;
    case Aktion::Anzeigen: e = aApp.ZeigeAn(auftrag); break;
    case Aktion::Pruefen: e = aApp.Pruefe(auftrag); break;
    case Aktion::Testsendung:
    case Aktion::Senden: e = aApp.Sende(aktion, auftrag); break;
    case Aktion::Drucken:
        e = aApp.DruckeAlsPdf(
            aDatei, aK.Antworten.AmtlicheVorlage ? Anwendung::Papier::AmtlicheVorlage : Anwendung::Papier::Leer);
        break;
    case Aktion::MeinElster: e = aApp.SpeichereFuerMeinElster(aDatei); break;
    case Aktion::Historie: e = aApp.ListeHistorie(); break;
    }
    // Showing and listing need nothing: they report no readiness of their own.
    if (aktion != Aktion::Check && aktion != Aktion::Anzeigen && aktion != Aktion::Historie)
        e.Freigaben.insert(aktion, freigabe);
    if (e.ausgang == Aktionsergebnis::Ausgang::Schrittfehler && !e.Fehler.isEmpty())
        aDialoge.Melde(Art::Fehler, e.Fehler);
    return e;
}
} // namespace

int FuehreBatchAus(const Umgebung& aUmgebung, const Kommandozeile& aKommandozeile)
{
    DialogeKonsole dialoge(aKommandozeile.Antworten);
    Laufbericht bericht;
    bericht.aktion = AktionVon(aKommandozeile.aktion);
    // With --json standard output carries the report alone, written once the run has ended.
    const auto ende = [&](int aCode) {
        if (aKommandozeile.Json) {
            bericht.Exitcode = aCode;
            bericht.Meldungen = dialoge.Meldungen();
            SchreibeJsonBericht(bericht);
        }
        return aCode;
    };
    if (aKommandozeile.aktion == Kommandozeile::Aktion::Senden && !aKommandozeile.Antworten.Ja) {
        dialoge.Melde(Art::Fehler, TexteApp::SendenBrauchtJa);
        return ende(64);
    }

    // Taken before start-up makes the program folder the current one.
    const QString datei =
        QFileInfo(aKommandozeile.aktion == Kommandozeile::Aktion::Drucken ? aKommandozeile.Druckdatei
                                                                          : aKommandozeile.Exportdatei)
            .absoluteFilePath();

    Anwendung::Optionen optionen;
    optionen.MitUpdate = false;
    Anwendung app(aUmgebung, std::move(optionen));
    app.setzeDialoge(&dialoge);
    Felder& felder = app.felder();
    app.anbindung().NachLoadAction = [&] {
        WendeOptionenAn(aKommandozeile, felder);
        CheckEingaben(felder).Anwenden(felder);
    };

    int code = 15;
    bool gestartet = false;
    bool angenommen = false; // ERiC accepted a transmission
    std::optional<Aktionsergebnis> ergebnis;
    QString fehler;
    const bool fehlerfrei = app.FuehreAus(
        [&] {
            if (!app.Erstelle(aKommandozeile.Parameter)) {
                code = int(Startergebnis::Parameteranzahl);
                return;
            }
            // What the data module's creation does that batch mode needs: the run's file base name. The
            // module itself holds the window's actions, which need the GUI libraries.
            app.start().LegeDateinamenFest();
            const Startergebnis start = app.start().FormShow();
            if (start != Startergebnis::Bereit) {
                code = int(start);
                return;
            }
            gestartet = true;
            bericht.felder = &felder;
            const ElsterERiC& bibliothek = app.anbindung().Bibliothek;
            bericht.EricRelease = bibliothek.Simulation() ? QStringLiteral("simulator") : bibliothek.Version();

            const int jahr = Anmeldejahr(aKommandozeile, felder);
            const bool mitJahr = aKommandozeile.aktion == Kommandozeile::Aktion::Testsendung
                || aKommandozeile.aktion == Kommandozeile::Aktion::Senden
                || aKommandozeile.aktion == Kommandozeile::Aktion::Anzeigen
                || aKommandozeile.aktion == Kommandozeile::Aktion::Pruefen;
            if (mitJahr && JahrOhneFormular(dialoge, jahr)) {
                code = int(Startergebnis::Zeitraum);
                return;
            }
            ergebnis = FuehreAktionAus(app, dialoge, aKommandozeile, datei, jahr);
            // Assigned only when the action returns: an error it raises leaves the step's 15.
            code = Exitcode(*ergebnis);
            angenommen = (ergebnis->aktion == Aktion::Testsendung || ergebnis->aktion == Aktion::Senden)
                && ergebnis->Erfolgreich();
            if (!aKommandozeile.Json)
                ZeigeAusgabe(*ergebnis);
        },
        {}, &fehler);
    if (!fehlerfrei && gestartet) {
        // The step's error ends the action; what it had done before is not known here.
        if (!ergebnis) {
            ergebnis.emplace();
            ergebnis->aktion = AktionVon(aKommandozeile.aktion);
        }
        ergebnis->ausgang = Aktionsergebnis::Ausgang::Schrittfehler;
        ergebnis->Fehler = fehler;
    }
    // Closed like the window on every way out, an error included: the log's last line and ERiC's
    // shutdown. Batch mode never writes the settings file. After an accepted transmission, or an
    // action that already failed, a log that cannot take its last line changes nothing: the outcome
    // is reported already.
    if (gestartet) {
        std::optional<ProgrammLog::Nachsicht> nachsicht;
        if (angenommen || code != 0)
            nachsicht.emplace(app.Log());
        if (!app.FuehreAus([&] { app.start().FormClose(false); }) && code == 0)
            code = 15;
    }
    if (ergebnis)
        bericht.ergebnis = &*ergebnis;
    return ende(code);
}
