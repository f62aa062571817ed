#include "app/Anbindung.h"

#include "app/FinanzamtAktionen.h"

namespace {
// The table must exist before the adapter that keeps a reference to it.
const EricFunktionen& Geladen(ElsterERiC& aBibliothek, const QString& aProgrammordner)
{
    aBibliothek.Lade(aProgrammordner);
    return aBibliothek.Funktionen();
}
} // namespace

Anbindung::Anbindung(const Umgebung& aUmgebung, ProgrammLog& aLog, Dialoge& aDialoge, Felder& aFelder,
                     Schluesselbund& aSchluesselbund)
    : Eric(Geladen(Bibliothek, aUmgebung.Programmordner), aLog, aDialoge, aUmgebung)
    , mUmgebung(aUmgebung)
    , mLog(aLog)
    , mDialoge(aDialoge)
    , mFelder(aFelder)
    , mSchluesselbund(aSchluesselbund)
{
}

void Anbindung::Anschliessen(Programmstart& aStart)
{
    Programmstart::Anschluesse& a = aStart.anschluesse;
    a.InitialisiereEric = [this] {
        if (Eric.InitialisiereEric() != 0)
            return;
        // A library too old for the interface spoken here is ended and dropped; the status line after
        // the log header and the box of OhneBibliothek say why.
        QString version;
        Eric.HoleVersion(version);
        if (!Bibliothek.NimmVersion(version)) {
            Eric.BeendeEric();
            Bibliothek.Verwerfen();
        }
    };
    a.NachLogHeader = [this] { mLog.SchreibeLog(Bibliothek.Status(), true, LogOk); };
    a.GetLaenderAction = [this] {
        if (Bibliothek.Geladen())
            GetLaenderAction(Eric, mFelder);
        else if (OhneBibliothek)
            OhneBibliothek();
    };
    a.LoadAction = [this, &aStart] {
        Einstellungsdatei = std::make_unique<Einstellungen>(aStart.IniDir, mUmgebung, mLog, mSchluesselbund, mDialoge);
        if (Bibliothek.Geladen()) {
            Einstellungsdatei->FALandComboClick = [this](Felder& f) { GetAemterAction(Eric, f); };
            Einstellungsdatei->FAFinanzamtComboClick = [this](Felder& f) { GetFinanzamtAction(Eric, f); };
        }
        Einstellungsdatei->LoadAction(mFelder);
        if (NachLoadAction)
            NachLoadAction();
    };
    a.SaveAction = [this] {
        if (Einstellungsdatei)
            Einstellungsdatei->SaveAction(mFelder);
    };
    a.BeendeEric = [this] { Eric.BeendeEric(); };
}
