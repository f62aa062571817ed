#include "app/DialogeKonsole.h"

#include "app/Texte.h"
#include "basis/Text.h"

#include <cstdio>
#include <string>
#include <utility>

DialogeKonsole::DialogeKonsole(const Optionen& aOptionen) : mOptionen(aOptionen) { }

void DialogeKonsole::SchreibeZeile(std::FILE* aZiel, const QString& aText)
{
    // A message's own line breaks stay; any other control character from a file name or a file's
    // text is shown, never handed to the terminal.
    const QByteArray zeile = MaskiereSteuerzeichen(aText, true).toUtf8();
    std::fwrite(zeile.constData(), 1, size_t(zeile.size()), aZiel);
    std::fputc('\n', aZiel);
    std::fflush(aZiel);
}

void DialogeKonsole::Melde(Art aArt, const QString& aText)
{
    const QString art = aArt == Art::Fehler ? QStringLiteral("Fehler")
        : aArt == Art::Warnung              ? QStringLiteral("Warnung")
                                            : QStringLiteral("Hinweis");
    mMeldungen.append({aArt, aText});
    SchreibeZeile(stderr, art + QStringLiteral(": ") + aText);
}

void DialogeKonsole::Fehler(const QString& aText)
{
    Melde(Art::Fehler, aText);
}
void DialogeKonsole::Warnung(const QString& aText)
{
    Melde(Art::Warnung, aText);
}
void DialogeKonsole::Hinweis(const QString& aText)
{
    Melde(Art::Hinweis, aText);
}
void DialogeKonsole::Nachricht(const QString& aText)
{
    Melde(Art::Fehler, aText);
}

bool DialogeKonsole::FrageJaNein(const QString& aText)
{
    Melde(Art::Warnung, aText);
    return mOptionen.Ja;
}

namespace {
// Far above any PIN or password; standard input may be a device that never ends a line.
constexpr std::size_t ZeilenGrenze = 4096;

// One line of standard input; cancelled at its end or when the line is longer than the limit.
Dialoge::PasswortAntwort LiesZeile()
{
    std::string zeile;
    for (;;) {
        const int c = std::fgetc(stdin);
        if (c == EOF) {
            if (zeile.empty())
                return {2, QString()};
            break;
        }
        if (c == '\n')
            break;
        if (zeile.size() >= ZeilenGrenze) {
            DialogeKonsole::SchreibeZeile(stderr,
                                          QStringLiteral("Fehler: ") + TexteApp::EingabezeileZuLang(int(ZeilenGrenze)));
            return {2, QString()};
        }
        zeile.push_back(char(c));
    }
    if (!zeile.empty() && zeile.back() == '\r')
        zeile.pop_back();
    return {1, QString::fromStdString(zeile)};
}
} // namespace

Dialoge::PasswortAntwort DialogeKonsole::Passwort()
{
    // The PIN is read once: a second prompt in the same run has nobody to answer it.
    if (!mOptionen.PinVonStdin || mPinGelesen)
        return {2, QString()};
    mPinGelesen = true;
    if (mPinVorab)
        return *std::exchange(mPinVorab, std::nullopt);
    return LiesZeile();
}

Dialoge::PasswortAntwort DialogeKonsole::ProxyPasswort()
{
    if (!mOptionen.ProxyPasswortVonStdin || mProxyPasswortGelesen)
        return {2, QString()};
    mProxyPasswortGelesen = true;
    // The PIN comes first on standard input, though the proxy is asked for first.
    if (mOptionen.PinVonStdin && !mPinGelesen && !mPinVorab)
        mPinVorab = LiesZeile();
    return LiesZeile();
}

Dialoge::Jahrwahl DialogeKonsole::JahrWahl(int)
{
    return mOptionen.NaechstesJahr ? Jahrwahl::NaechstesJahr : Jahrwahl::DiesesJahr;
}

// --official-form for a year without a template for that form goes on to the printout, whose error
// names the year.
int DialogeKonsole::DruckWahl(const QString&)
{
    return mOptionen.AmtlicheVorlage ? 100 : 101;
}

void DialogeKonsole::ZeigeBefunde(const Befundliste& aBefunde)
{
    for (const Befund& b : aBefunde)
        SchreibeZeile(stderr, b.AlsZeile());
}

bool DialogeKonsole::HinweiseSenden(const Befundliste& aHinweise)
{
    ZeigeBefunde(aHinweise);
    return true;
}

Dialoge::Doppelt DialogeKonsole::DoppelteAnmeldung(const QString& aText, bool aBerichtigung)
{
    if (mOptionen.Nochmal) {
        Melde(Art::Warnung, aText);
        return Doppelt::Trotzdem;
    }
    // The DFV has no Kz10: it can only be sent again.
    Melde(Art::Fehler, aText + (aBerichtigung ? TexteApp::DoppeltBerichtigen : TexteApp::DoppeltNochmal));
    return Doppelt::Abbrechen;
}
