#include "support/DialogeSkript.h"

void DialogeSkript::Fehler(const QString& aText) { Aufrufe.append({QStringLiteral("Fehler"), aText}); }
void DialogeSkript::Warnung(const QString& aText) { Aufrufe.append({QStringLiteral("Warnung"), aText}); }
void DialogeSkript::Hinweis(const QString& aText) { Aufrufe.append({QStringLiteral("Hinweis"), aText}); }
void DialogeSkript::Nachricht(const QString& aText) { Aufrufe.append({QStringLiteral("Nachricht"), aText}); }

bool DialogeSkript::FrageJaNein(const QString& aText)
{
    Aufrufe.append({QStringLiteral("Frage"), aText});
    return JaNeinAntworten.isEmpty() ? false : JaNeinAntworten.dequeue();
}

Dialoge::PasswortAntwort DialogeSkript::Passwort()
{
    Aufrufe.append({QStringLiteral("Passwort"), QString()});
    return PasswortAntworten.isEmpty() ? PasswortAntwort{} : PasswortAntworten.dequeue();
}

Dialoge::PasswortAntwort DialogeSkript::ProxyPasswort()
{
    Aufrufe.append({QStringLiteral("ProxyPasswort"), QString()});
    return ProxyPasswortAntworten.isEmpty() ? PasswortAntwort{} : ProxyPasswortAntworten.dequeue();
}

int DialogeSkript::JahrWahl(int aJahr)
{
    Aufrufe.append({QStringLiteral("Jahr"), QString::number(aJahr)});
    return JahrAntworten.isEmpty() ? 0 : JahrAntworten.dequeue();
}

int DialogeSkript::DruckWahl()
{
    Aufrufe.append({QStringLiteral("Druck"), QString()});
    return DruckAntworten.isEmpty() ? 0 : DruckAntworten.dequeue();
}
