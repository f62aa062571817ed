#pragma once
// The application: it owns the core of one run (the settings snapshot Felder, the program log, the seam
// to the user, the start-up steps, ERiC and the settings file, the figure list, the update module) and
// hands it by reference to the window, or runs it without one in batch mode. It composes every action
// on a return once: the window and batch mode call it and present the outcome.

#include "app/Aktionsergebnis.h"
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
#include "transfer/Senden.h"

#include <QStringList>

#include <functional>
#include <memory>

class Bericht;
class DruckAnzeige;
class TWebUpdateDMod;

// What the caller knows before an action and what it adds to it.
struct Aktionsauftrag {
    // The year a DFV or SVZ is filed for when it was chosen beforehand (batch mode's --next-year);
    // 0: asked on the way.
    int Jahr = 0;
    // A real filing for a period already filed goes again (batch mode's --again). Otherwise, with
    // the year known beforehand, the earlier filing is named before the PIN is asked for.
    bool Nochmal = false;
    // Opens a transmission's protocol; empty: the success box says where it is.
    std::function<void(const QString&)> ShowPDF;
    // Follows the steps of a transmission or a check; called from the thread the action runs on.
    std::function<void(const QString&)> Fortschritt;
};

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
    // Runs one action. An error it raises ends it and is shown as an error box (in batch mode on
    // standard error), after aVorDerMeldung ran (the window restores its cursor first); the result is
    // then false and aFehlertext, when given, receives the error's text.
    bool FuehreAus(const std::function<void()>& aAktion, const std::function<void()>& aVorDerMeldung = {},
                   QString* aFehlertext = nullptr);

    // What the caller knows before an action and what it adds to it.
    using Auftrag = Aktionsauftrag;

    // The surroundings of a transmission, a check and the file for Mein ELSTER.
    SendeKontext Sendekontext(const Auftrag& aAuftrag = {});

    // Whether an action may run on the current Felder, and what keeps it from running: the one rule
    // per action that enables the window's buttons and admits batch mode's actions.
    Bereitschaft Freigabe(Aktion aAktion) const;
    // The same for several actions at once; those that rest on the same check share one run of it.
    QMap<Aktion, Bereitschaft> Freigaben(const QList<Aktion>& aAktionen) const;

    // The return of Felder as it will be sent for aJahr (0: the year of the window, with the note that
    // a DFV or SVZ asks for it), with the due date and the payment from the folder's history.
    Anmeldungsansicht Anmeldung(int aJahr = 0) const;

    // The actions. None looks at its readiness (Freigabe) itself: the window offers only what is enabled,
    // batch mode asks first. An error a step raises passes to the caller (FuehreAus).
    // The readiness check: printing and sending.
    Aktionsergebnis Check() const;
    // The return as it will be sent; a figure file that cannot be read is the step's error.
    Aktionsergebnis ZeigeAn(const Auftrag& aAuftrag = {});
    // ERiC checks the return without sending it.
    Aktionsergebnis Pruefe(const Auftrag& aAuftrag = {});
    // A test transmission (Aktion::Testsendung) or a real one (Aktion::Senden), which asks first.
    Aktionsergebnis Sende(Aktion aArt, const Auftrag& aAuftrag = {});
    // The window's printout: saves the settings, asks for the paper and shows the report in aAnzeige.
    Aktionsergebnis Drucke(Bericht& aBericht, DruckAnzeige& aAnzeige);
    // Batch mode's printout into the PDF file aDatei, for the official form or blank paper.
    enum class Papier { Leer, AmtlicheVorlage };
    Aktionsergebnis DruckeAlsPdf(const QString& aDatei, Papier aPapier);
    // The file for Mein ELSTER into aDatei, which is never replaced (batch mode).
    Aktionsergebnis SpeichereFuerMeinElster(const QString& aDatei);
    // The same with the file asked for, aVorschlag suggested (the window).
    Aktionsergebnis WaehleUndSpeichereFuerMeinElster(const QString& aVorschlag);
    // The folder's transmissions, newest first.
    Aktionsergebnis ListeHistorie() const;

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
};
