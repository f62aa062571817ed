#include "support/DialogeSkript.h"

#include <QStringList>

void DialogeSkript::Merke(const Aufruf& aAufruf)
{
    Aufrufe.append(aAufruf);
    if (BeimAufruf)
        BeimAufruf(aAufruf);
}

void DialogeSkript::Fehler(const QString& aText)
{
    Merke({QStringLiteral("Fehler"), aText});
}
void DialogeSkript::Warnung(const QString& aText)
{
    Merke({QStringLiteral("Warnung"), aText});
}
void DialogeSkript::Hinweis(const QString& aText)
{
    Merke({QStringLiteral("Hinweis"), aText});
}
void DialogeSkript::HinweisMitCode(const QString& aText, const QString& aCode)
{
    Codes << aCode;
    Hinweis(aText);
}
void DialogeSkript::Nachricht(const QString& aText)
{
    Merke({QStringLiteral("Nachricht"), aText});
}

bool DialogeSkript::FrageJaNein(const QString& aText)
{
    Merke({QStringLiteral("Frage"), aText});
    return JaNeinAntworten.isEmpty() ? false : JaNeinAntworten.dequeue();
}

Dialoge::PasswortAntwort DialogeSkript::Passwort()
{
    Merke({QStringLiteral("Passwort"), QString()});
    return PasswortAntworten.isEmpty() ? PasswortAntwort{} : PasswortAntworten.dequeue();
}

Dialoge::PasswortAntwort DialogeSkript::ProxyPasswort()
{
    Merke({QStringLiteral("ProxyPasswort"), QString()});
    return ProxyPasswortAntworten.isEmpty() ? PasswortAntwort{} : ProxyPasswortAntworten.dequeue();
}

Dialoge::Jahrwahl DialogeSkript::JahrWahl(int aJahr)
{
    Merke({QStringLiteral("Jahr"), QString::number(aJahr)});
    return JahrAntworten.isEmpty() ? Jahrwahl::Abgebrochen : JahrAntworten.dequeue();
}

int DialogeSkript::DruckWahl(const QString& aOhneAmtlicheVorlage)
{
    Merke({QStringLiteral("Druck"), aOhneAmtlicheVorlage});
    return DruckAntworten.isEmpty() ? 0 : DruckAntworten.dequeue();
}

namespace {
QString Zeilen(const Befundliste& aBefunde)
{
    QStringList zeilen;
    for (const Befund& b : aBefunde)
        zeilen << b.AlsZeile();
    return zeilen.join(QLatin1Char('\n'));
}
} // namespace

void DialogeSkript::ZeigeBefunde(const Befundliste& aBefunde)
{
    Merke({QStringLiteral("Befunde"), Zeilen(aBefunde)});
    Befundlisten.append(aBefunde);
}

bool DialogeSkript::HinweiseSenden(const Befundliste& aHinweise)
{
    Merke({QStringLiteral("Hinweise"), Zeilen(aHinweise)});
    Befundlisten.append(aHinweise);
    return HinweisAntworten.isEmpty() ? false : HinweisAntworten.dequeue();
}

Dialoge::Doppelt DialogeSkript::DoppelteAnmeldung(const QString& aText, bool aBerichtigung)
{
    Merke({QStringLiteral("Doppelt"), aText + (aBerichtigung ? QStringLiteral(" [berichtigt]") : QString())});
    return DoppeltAntworten.isEmpty() ? Doppelt::Abbrechen : DoppeltAntworten.dequeue();
}

QString DialogeSkript::WaehleSpeicherdatei(const QString&, const QString& aVorschlag, const QString&)
{
    Merke({QStringLiteral("Datei"), aVorschlag});
    return DateiAntworten.isEmpty() ? QString() : DateiAntworten.dequeue();
}
