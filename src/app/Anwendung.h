#pragma once
// The application: it owns the core of one run (the settings snapshot Felder, the program log, the seam
// to the user, the start-up steps, ERiC and the settings file, the figure list, the update module) and
// hands it by reference to the window, or runs it without one in batch mode.

#include "app/Anbindung.h"
#include "app/DialogeKonsole.h"
#include "app/Programmstart.h"
#include "basis/Dialoge.h"
#include "basis/Felder.h"
#include "basis/Umgebung.h"
#include "figures/Kenner.h"
#include "log/ProgrammLog.h"
#include "settings/Schluesselbund.h"
#include "transfer/Dateiname.h"

#include <QStringList>

#include <functional>
#include <memory>

class TWebUpdateDMod;

class Anwendung {
public:
    struct Optionen {
        // The keychain; the system's own when none is given.
        std::unique_ptr<Schluesselbund> Schluessel;
        // The update module with its silent check at the first show. Batch mode runs without it and
        // never contacts the update server.
        bool MitUpdate = true;
        // Where the update module keeps its downloads; the all-users data folder when empty.
        QString Updatedatenordner;
    };

    // Loads ERiC from the program folder (it is started by Erstelle).
    Anwendung(const Umgebung& aUmgebung, Optionen aOptionen);
    ~Anwendung();
    Anwendung(const Anwendung&) = delete;
    Anwendung& operator=(const Anwendung&) = delete;

    const Umgebung& umgebung() const { return mUmgebung; }
    Felder& felder() { return mFelder; }
    ProgrammLog& Log() { return mLog; }
    Programmstart& start() { return mStart; }
    Anbindung& anbindung() { return *mAnbindung; }
    KennerArray& Kenner() { return mKenner; }
    // The update module; null in batch mode.
    TWebUpdateDMod* Update() { return mUpdate.get(); }

    // Every box and prompt goes through here; the window puts its own boxes in place, tests their
    // script. Until then (and with nullptr) they go to standard error and prompts count as cancelled.
    Dialoge& dialoge() { return mWeiche; }
    void setzeDialoge(Dialoge* aZiel) { mWeiche.setzeZiel(aZiel ? aZiel : &mKonsole); }

    // The program's creation: takes the call parameters (or those of the parameter file after an
    // update), sets period and year and starts ERiC. False when the run must end at once.
    bool Erstelle(const QStringList& aKommandozeile);
    // Fixes and reserves this run's file base name FName, which also names the log file; a run at the
    // same time gets another one.
    void LegeDateinamenFest();

    // Runs one action. An error it raises ends it and is shown as an error box (in batch mode on
    // standard error), after aVorDerMeldung ran (the window restores its cursor first); the result is
    // then false.
    bool FuehreAus(const std::function<void()>& aAktion, const std::function<void()>& aVorDerMeldung = {});

    // The update module started the updater: this run ends now, without the closing steps and without
    // saving the settings, and the updater starts the program again.
    bool NeustartVerlangt() const;

private:
    Umgebung mUmgebung;
    Optionen mOptionen;
    Felder mFelder;
    ProgrammLog mLog;
    DialogeKonsole mKonsole{DialogeKonsole::Optionen{}};
    DialogeWeiche mWeiche{&mKonsole};
    Programmstart mStart;
    std::unique_ptr<Anbindung> mAnbindung;
    KennerArray mKenner;
    std::unique_ptr<TWebUpdateDMod> mUpdate;
    Namensreservierung mNamensreservierung;
};
