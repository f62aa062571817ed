#pragma once
// The running program with its window: the main window, the data module and the update module in
// their fixed order, and the subsystems connected to the window's seams and the module's actions.

#include "app/Anbindung.h"
#include "app/PR_DMod.h"
#include "app/fenster/PR_Main.h"
#include "figures/Kenner.h"
#include "print/Bericht.h"
#include "settings/Einstellungen.h"
#include "update/PR_WebUpdate.h"

#include <functional>
#include <memory>

class MailVersand;

class Programmverbund {
public:
    struct Optionen {
        // Runs before FormCreate, after everything is connected (tests put their Dialoge in place).
        std::function<void(TMain&)> VorDemStart;
        // The keychain; the system's own when none is given.
        std::unique_ptr<Schluesselbund> Schluessel;
        // Whether the silent update check runs at the first show.
        bool UpdatePruefen = true;
    };

    Programmverbund(const Umgebung& aUmgebung, const QStringList& aKommandozeile, Optionen aOptionen);
    ~Programmverbund();

    TMain& Fenster() { return *mFenster; }
    TPRDMod* Datenmodul() { return mDMod.get(); }
    // False when the start already ended (restart parameters missing).
    bool Erstellt() const { return mFenster->Erstellt(); }

private:
    void Anschliessen(TMain& aFenster);
    void VerbindeAktionen();

    Umgebung mUmgebung;
    Optionen mOptionen;
    std::unique_ptr<Anbindung> mAnbindung;
    std::unique_ptr<MailVersand> mMail;
    KennerArray mKenner;
    Bericht mBericht;
    std::unique_ptr<TMain> mFenster;
    std::unique_ptr<TPRDMod> mDMod;
    std::unique_ptr<TWebUpdateDMod> mUpdate;
};
