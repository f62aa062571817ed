#pragma once
// Where the two passwords live instead of the settings file: the system's keychain, or for tests a
// table in memory. A missing keychain backend is an ordinary answer, not an error: the passwords then
// last for the current run only.

#include <QHash>
#include <QString>

class Schluesselbund {
public:
    enum class Status {
        Ok,
        NichtGefunden,      // no entry under that name
        KeinSchluesselbund, // no backend answers (no secret service, locked down system)
        Fehler              // the backend answered with an error
    };
    struct Antwort {
        Status Ergebnis = Status::Fehler;
        QString Wert;       // the secret, with Ok from Lies
        QString Fehlertext; // the backend's reason otherwise
    };

    virtual ~Schluesselbund();
    virtual Antwort Lies(const QString& aEintrag) = 0;
    virtual Antwort Schreibe(const QString& aEintrag, const QString& aWert) = 0;
    virtual Antwort Loesche(const QString& aEintrag) = 0;
};

// The system keychain through QtKeychain, under the service "Tamrel Elster". The jobs are
// asynchronous; each call waits for its job in a local event loop.
class SystemSchluesselbund : public Schluesselbund {
public:
    Antwort Lies(const QString& aEintrag) override;
    Antwort Schreibe(const QString& aEintrag, const QString& aWert) override;
    Antwort Loesche(const QString& aEintrag) override;
};

// A keychain in memory for tests; with Verfuegbar false it behaves like a system without backend.
class SpeicherSchluesselbund : public Schluesselbund {
public:
    Antwort Lies(const QString& aEintrag) override;
    Antwort Schreibe(const QString& aEintrag, const QString& aWert) override;
    Antwort Loesche(const QString& aEintrag) override;

    bool Verfuegbar = true;
    QHash<QString, QString> Eintraege;
};
