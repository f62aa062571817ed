#pragma once
// The one way operations talk to the user. The window shows real boxes, batch mode writes to standard
// error and answers from its options, tests record every call and answer from a script.

#include "basis/Befund.h"

#include <QString>

class Dialoge {
public:
    virtual ~Dialoge();

    virtual void Fehler(const QString& aText) = 0;    // error box, one OK button
    virtual void Warnung(const QString& aText) = 0;   // warning box, one OK button
    virtual void Hinweis(const QString& aText) = 0;   // information box, one OK button
    virtual void Nachricht(const QString& aText) = 0; // plain message without icon
    // An information box with a payment code (aCode: the GiroCode's text) beside the text; the default
    // shows the text alone, as does every dialog without pictures.
    virtual void HinweisMitCode(const QString& aText, const QString& aCode);

    // Warning box with the buttons Yes and No; true on Yes.
    virtual bool FrageJaNein(const QString& aText) = 0;

    // Password prompt PasswortDlg. Ergebnis 1: confirmed (Pin holds DlgPasswortEdit), 2: cancelled.
    struct PasswortAntwort {
        int Ergebnis = 2;
        QString Pin;
    };
    virtual PasswortAntwort Passwort() = 0;
    // The same prompt for the proxy password, asked when no keychain keeps it.
    virtual PasswortAntwort ProxyPasswort() = 0;
    // The password prompt once more, after the PIN given was wrong: aGrund says so and how many tries
    // are left. The default shows aGrund as an error box, then the prompt.
    virtual PasswortAntwort PasswortErneut(const QString& aGrund);

    // DFV_SVZ_JahrDlg for year aJahr: "für dieses Jahr", "für nächstes Jahr", or cancelled (Abbrechen,
    // Esc, the window closed).
    enum class Jahrwahl { DiesesJahr, NaechstesJahr, Abgebrochen };
    virtual Jahrwahl JahrWahl(int aJahr) = 0;

    // Print choice: 100 = "amtl. Vorlage", 101 = "leeres Papier", anything else cancelled. A reason in
    // aOhneAmtlicheVorlage: the official form is not offered for this return, and that says why.
    virtual int DruckWahl(const QString& aOhneAmtlicheVorlage) = 0;

    // ERiC's findings as a list; activating an entry shows its field. The default shows one box with
    // one line per finding, for dialogs that have no list of their own.
    virtual void ZeigeBefunde(const Befundliste& aBefunde);

    // The check before a transmission found hints only: shows them and asks whether to send anyway.
    // True: send. The default asks with the yes/no box.
    virtual bool HinweiseSenden(const Befundliste& aHinweise);

    // The period was already filed and accepted; aText names the earlier filing. aBerichtigung: the
    // filing has Kz10, so "Als berichtigte Anmeldung senden" is offered. The default asks with the
    // yes/no box (Yes: send anyway).
    enum class Doppelt { Berichtigt, Trotzdem, Abbrechen };
    virtual Doppelt DoppelteAnmeldung(const QString& aText, bool aBerichtigung);

    // File-save dialog with the title aTitel, the suggested path aVorschlag and the filter aFilter; the
    // chosen path, empty when cancelled. It does not ask about a file that exists: the caller asks with
    // FrageJaNein. The default cancels: batch mode names its files on the command line.
    virtual QString WaehleSpeicherdatei(const QString& aTitel, const QString& aVorschlag, const QString& aFilter);
};

// Hands every call on to another Dialoge, which can be exchanged at any time (tests put their script
// in place of the window's boxes).
class DialogeWeiche : public Dialoge {
public:
    explicit DialogeWeiche(Dialoge* aZiel) : mZiel(aZiel) { }
    void setzeZiel(Dialoge* aZiel) { mZiel = aZiel; }

    void Fehler(const QString& aText) override { mZiel->Fehler(aText); }
    void Warnung(const QString& aText) override { mZiel->Warnung(aText); }
    void Hinweis(const QString& aText) override { mZiel->Hinweis(aText); }
    void Nachricht(const QString& aText) override { mZiel->Nachricht(aText); }
    void HinweisMitCode(const QString& aText, const QString& aCode) override { mZiel->HinweisMitCode(aText, aCode); }
    bool FrageJaNein(const QString& aText) override { return mZiel->FrageJaNein(aText); }
    PasswortAntwort Passwort() override { return mZiel->Passwort(); }
    PasswortAntwort ProxyPasswort() override { return mZiel->ProxyPasswort(); }
    PasswortAntwort PasswortErneut(const QString& aGrund) override { return mZiel->PasswortErneut(aGrund); }
    Jahrwahl JahrWahl(int aJahr) override { return mZiel->JahrWahl(aJahr); }
    int DruckWahl(const QString& aOhneAmtlicheVorlage) override { return mZiel->DruckWahl(aOhneAmtlicheVorlage); }
    void ZeigeBefunde(const Befundliste& aBefunde) override { mZiel->ZeigeBefunde(aBefunde); }
    bool HinweiseSenden(const Befundliste& aHinweise) override { return mZiel->HinweiseSenden(aHinweise); }
    Doppelt DoppelteAnmeldung(const QString& aText, bool aBerichtigung) override
    {
        return mZiel->DoppelteAnmeldung(aText, aBerichtigung);
    }
    QString WaehleSpeicherdatei(const QString& aTitel, const QString& aVorschlag, const QString& aFilter) override
    {
        return mZiel->WaehleSpeicherdatei(aTitel, aVorschlag, aFilter);
    }

private:
    Dialoge* mZiel;
};
