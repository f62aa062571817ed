#pragma once
// Dialoge for batch mode: every box becomes one entry on standard error, answers come from the
// command-line options. A prompt that cannot be answered counts as cancelled.

#include "basis/Dialoge.h"

#include <QList>

#include <cstdio>
#include <optional>

class DialogeKonsole : public Dialoge {
public:
    struct Optionen {
        bool Ja = false;                    // --yes
        bool NaechstesJahr = false;         // --next-year
        bool AmtlicheVorlage = false;       // --official-form
        bool PinVonStdin = false;           // --pin-stdin
        bool ProxyPasswortVonStdin = false; // --proxy-password-stdin
        bool Nochmal = false;               // --again
    };

    explicit DialogeKonsole(const Optionen& aOptionen);

    // One line of UTF-8 text on standard output or standard error, flushed at once.
    static void SchreibeZeile(std::FILE* aZiel, const QString& aText);

    // One entry on standard error: "Fehler", "Warnung" or "Hinweis", ": " and the text. Kept for the
    // run's report.
    enum class Art { Fehler, Warnung, Hinweis };
    struct Meldung {
        Art art;
        QString Text;
    };
    void Melde(Art aArt, const QString& aText);
    // Every entry so far, in order (ERiC's findings are not among them: they are the action's).
    const QList<Meldung>& Meldungen() const { return mMeldungen; }

    void Fehler(const QString& aText) override;
    void Warnung(const QString& aText) override;
    void Hinweis(const QString& aText) override;
    void Nachricht(const QString& aText) override;
    bool FrageJaNein(const QString& aText) override;
    PasswortAntwort Passwort() override;
    PasswortAntwort ProxyPasswort() override;
    Jahrwahl JahrWahl(int aJahr) override;
    int DruckWahl(const QString& aOhneAmtlicheVorlage) override;
    // One line per finding; hints before a transmission are printed and sending goes on.
    void ZeigeBefunde(const Befundliste& aBefunde) override;
    bool HinweiseSenden(const Befundliste& aHinweise) override;
    Doppelt DoppelteAnmeldung(const QString& aText, bool aBerichtigung) override;

private:
    Optionen mOptionen;
    QList<Meldung> mMeldungen;
    bool mPinGelesen = false;
    bool mProxyPasswortGelesen = false;
    std::optional<PasswortAntwort> mPinVorab; // read before the proxy password that comes after it
};
