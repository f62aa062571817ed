#pragma once
// Dialoge for tests: records every call in order and answers from queues the test fills beforehand.
// An empty queue answers No / cancelled.

#include "basis/Dialoge.h"

#include <QList>
#include <QQueue>
#include <QString>

class DialogeSkript : public Dialoge {
public:
    struct Aufruf {
        QString Art;  // "Fehler", "Warnung", "Hinweis", "Nachricht", "Frage", "Passwort", "ProxyPasswort", "Jahr",
                      // "Druck"
        QString Text;
        bool operator==(const Aufruf&) const = default;
    };

    QList<Aufruf> Aufrufe;
    QQueue<bool> JaNeinAntworten;
    QQueue<PasswortAntwort> PasswortAntworten;
    QQueue<PasswortAntwort> ProxyPasswortAntworten;
    QQueue<int> JahrAntworten;
    QQueue<int> DruckAntworten;

    void Fehler(const QString& aText) override;
    void Warnung(const QString& aText) override;
    void Hinweis(const QString& aText) override;
    void Nachricht(const QString& aText) override;
    bool FrageJaNein(const QString& aText) override;
    PasswortAntwort Passwort() override;
    PasswortAntwort ProxyPasswort() override;
    int JahrWahl(int aJahr) override;
    int DruckWahl() override;
};
