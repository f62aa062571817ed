#pragma once
// Dialoge for tests: records every call in order and answers from queues the test fills beforehand.
// An empty queue answers No / cancelled.

#include "basis/Dialoge.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>

class DialogeSkript : public Dialoge {
public:
    struct Aufruf {
        // "Fehler", "Warnung", "Hinweis", "Nachricht", "Frage", "Passwort", "ProxyPasswort", "Jahr", "Druck",
        // "Befunde", "Hinweise" (asked whether to send), "Doppelt", "Datei" (the file-save dialog, with
        // its suggestion); findings as their lines joined by "\n"
        QString Art;
        QString Text;
        bool operator==(const Aufruf&) const = default;
    };

    QList<Aufruf> Aufrufe;
    QQueue<bool> JaNeinAntworten;
    QQueue<PasswortAntwort> PasswortAntworten;
    QQueue<PasswortAntwort> ProxyPasswortAntworten;
    QQueue<Jahrwahl> JahrAntworten; // empty: Abgebrochen
    QQueue<int> DruckAntworten;
    QQueue<bool> HinweisAntworten;    // empty: do not send
    QQueue<Doppelt> DoppeltAntworten; // empty: Abbrechen
    QList<Befundliste> Befundlisten;  // every list shown or asked about, in order
    QQueue<QString> DateiAntworten;   // empty: cancelled
    QStringList Codes;                // the payment code of every information box that had one
    // Runs at every call once it is recorded, before it is answered (a test can act meanwhile).
    std::function<void(const Aufruf&)> BeimAufruf;

    void Fehler(const QString& aText) override;
    void Warnung(const QString& aText) override;
    void Hinweis(const QString& aText) override;
    void Nachricht(const QString& aText) override;
    // Recorded as a "Hinweis" with its text; the code goes to Codes.
    void HinweisMitCode(const QString& aText, const QString& aCode) override;
    bool FrageJaNein(const QString& aText) override;
    PasswortAntwort Passwort() override;
    PasswortAntwort ProxyPasswort() override;
    Jahrwahl JahrWahl(int aJahr) override;
    int DruckWahl(const QString& aOhneAmtlicheVorlage) override;
    void ZeigeBefunde(const Befundliste& aBefunde) override;
    bool HinweiseSenden(const Befundliste& aHinweise) override;
    Doppelt DoppelteAnmeldung(const QString& aText, bool aBerichtigung) override;
    QString WaehleSpeicherdatei(const QString& aTitel, const QString& aVorschlag, const QString& aFilter) override;

private:
    void Merke(const Aufruf& aAufruf);
};
