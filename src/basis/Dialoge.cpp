#include "basis/Dialoge.h"

#include "basis/Texte.h"

#include <QStringList>

Dialoge::~Dialoge() = default;

namespace {
QString Zeilen(const Befundliste& aBefunde)
{
    QStringList zeilen;
    for (const Befund& b : aBefunde)
        zeilen << b.AlsZeile();
    return zeilen.join(QStringLiteral("\r\n"));
}
} // namespace

void Dialoge::HinweisMitCode(const QString& aText, const QString&)
{
    Hinweis(aText);
}

Dialoge::PasswortAntwort Dialoge::PasswortErneut(const QString& aGrund)
{
    Fehler(aGrund);
    return Passwort();
}

void Dialoge::ZeigeBefunde(const Befundliste& aBefunde)
{
    if (aBefunde.isEmpty())
        return;
    const QString text = TexteBasis::BefundeTitel + QStringLiteral("\r\n\r\n") + Zeilen(aBefunde);
    bool fehler = false;
    for (const Befund& b : aBefunde)
        fehler |= b.istFehler();
    if (fehler)
        Fehler(text);
    else
        Hinweis(text);
}

bool Dialoge::HinweiseSenden(const Befundliste& aHinweise)
{
    return FrageJaNein(TexteBasis::HinweiseFrage + QStringLiteral("\r\n\r\n") + Zeilen(aHinweise)
                       + QStringLiteral("\r\n\r\n") + TexteBasis::TrotzdemSenden);
}

Dialoge::Doppelt Dialoge::DoppelteAnmeldung(const QString& aText, bool)
{
    return FrageJaNein(aText + QStringLiteral("\r\n\r\n") + TexteBasis::DoppeltFrage) ? Doppelt::Trotzdem
                                                                                      : Doppelt::Abbrechen;
}

QString Dialoge::WaehleSpeicherdatei(const QString&, const QString&, const QString&)
{
    return QString();
}
