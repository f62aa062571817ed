#include "app/Anbindung.h"

#include "app/CheckEingaben.h"
#include "app/FinanzamtAktionen.h"
#include "eric/Texte.h"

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
    : Eric(Geladen(Bibliothek, aUmgebung.Programmordner), aLog, aDialoge, aUmgebung), mUmgebung(aUmgebung), mLog(aLog),
      mDialoge(aDialoge), mFelder(aFelder), mSchluesselbund(aSchluesselbund)
{ }

void Anbindung::Anschliessen(Programmstart& aStart)
{
    Programmstart::Anschluesse& a = aStart.anschluesse;
    a.InitialisiereEric = [this] {
        if (!Bibliothek.Geladen()) {
            mFelder.EricStartfehler = Bibliothek.Status();
            return;
        }
        // The log has no header yet: a failed start is reported after it (NachLogHeader).
        mStartfehler = Eric.InitialisiereEric();
        if (mStartfehler != 0)
            return;
        // A library too old for the interface spoken here is ended and dropped; the status line after
        // the log header and the box of OhneBibliothek say why. Its version and check modules are read
        // once, here.
        QString version;
        QStringList module;
        Eric.HoleVersion(version, &module);
        if (!Bibliothek.NimmVersion(version)) {
            Eric.BeendeEric();
            Bibliothek.Verwerfen();
            mFelder.EricStartfehler = Bibliothek.Status();
            return;
        }
        Bibliothek.NimmDatenartversionen(module);
        mFelder.EricDatenartversionen = module;
    };
    a.NachLogHeader = [this] {
        mLog.SchreibeLog(Bibliothek.Status(), true, LogOk);
        if (mStartfehler == 0)
            return;
        QString text = Eric.HoleFehlerText(mStartfehler);
        if (text == TexteEric::FehlerbezeichnungUnbekannt && !TexteEric::Startfehlertext(mStartfehler).isEmpty())
            text = TexteEric::Startfehlertext(mStartfehler);
        mFelder.EricStartfehler = TexteEric::StartFehlgeschlagen(mStartfehler, text);
        mLog.SchreibeLog(mFelder.EricStartfehler, true, LogFehler);
    };
    a.GetLaenderAction = [this] {
        if (mStartfehler != 0)
            mDialoge.Fehler(mFelder.EricStartfehler);
        else if (Bibliothek.Geladen())
            GetLaenderAction(Eric, mFelder);
        else if (OhneBibliothek)
            OhneBibliothek();
    };
    a.LoadAction = [this, &aStart] {
        Einstellungsdatei = std::make_unique<Einstellungen>(aStart.IniDir, mUmgebung, mLog, mSchluesselbund, mDialoge);
        if (Bibliothek.Geladen() && mStartfehler == 0) {
            Einstellungsdatei->FALandComboClick = [this](Felder& f) { GetAemterAction(Eric, f); };
            Einstellungsdatei->FAFinanzamtComboClick = [this](Felder& f) { GetFinanzamtAction(Eric, f); };
        }
        Einstellungsdatei->LoadAction(mFelder);
        // A year the installed library cannot check is said once at the start; the readiness check
        // keeps the actions that need it disabled.
        if (const QString fehlt = FehlendeDatenartversion(mFelder, Bibliothek.Version()); !fehlt.isEmpty())
            mLog.SchreibeLog(fehlt, true, LogFehler);
        if (NachLoadAction)
            NachLoadAction();
    };
    a.SaveAction = [this] {
        if (Einstellungsdatei)
            Einstellungsdatei->SaveAction(mFelder);
    };
    a.BeendeEric = [this] { Eric.BeendeEric(); };
}
