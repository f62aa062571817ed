#pragma once
// The running program with its window: the application, then the main window, the data module and the
// update module's window parts in their fixed order, and the subsystems connected to the window's seams
// and the module's actions.

#include "app/Anwendung.h"
#include "app/Aktionen.h"
#include "app/fenster/Hauptfenster.h"
#include "print/Bericht.h"
#include "transfer/Historie.h"

#include <QUrl>

#include <functional>
#include <memory>

class AnmeldungSeite;
class MailVersand;
class UebermittlungenSeite;

class Programmverbund {
public:
    struct Optionen {
        // Runs before the program's creation, after everything is connected (tests put their Dialoge
        // in place).
        std::function<void(TMain&)> VorDemStart;
        // The keychain; the system's own when none is given.
        std::unique_ptr<Schluesselbund> Schluessel;
        // Whether the silent update check runs at the first show.
        bool UpdatePruefen = true;
        // Where the update module keeps its downloads; the all-users data folder when empty.
        QString Updatedatenordner;
        // Opens a protocol PDF and tells whether a program took it; the desktop's opener when empty.
        std::function<bool(const QUrl&)> OeffnePdf;
    };

    Programmverbund(const Umgebung& aUmgebung, const QStringList& aKommandozeile, Optionen aOptionen);
    // Names the application. No display name is set: the platform would append it to every window
    // caption, and the main window's caption is complete as it is.
    static void BenenneAnwendung();
    ~Programmverbund();

    Anwendung& anwendung() { return mAnwendung; }
    TMain& Fenster() { return *mFenster; }
    TPRDMod* Datenmodul() { return mDMod.get(); }
    // False when the start already ended (restart parameters missing).
    bool Erstellt() const { return mErstellt; }

private:
    void Anschliessen(TMain& aFenster);
    void VerbindeAktionen();
    void VerbindeUpdate();
    // The pages "Anmeldung" and "Übermittlungen" and the button "Prüfen".
    void VerbindeAnmeldung();
    // The folder's transmissions as the page "Übermittlungen" last read them.
    QList<Uebermittlung> Historie() const;
    // What the window adds to an action: its progress goes to the window's dialog.
    Anwendung::Auftrag Auftrag();

    Optionen mOptionen;
    Anwendung mAnwendung;
    std::unique_ptr<MailVersand> mMail;
    Bericht mBericht;
    std::unique_ptr<TMain> mFenster;
    std::unique_ptr<TPRDMod> mDMod;
    bool mErstellt = false;
    QString mGemeldeteAblehnung;                      // the refusal of the return last written to the log
    AnmeldungSeite* mAnmeldung = nullptr;             // owned by the pager
    UebermittlungenSeite* mUebermittlungen = nullptr; // owned by the pager
};
