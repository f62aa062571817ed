#pragma once
// The command line: our options first, then the host's call parameters, which go to ParamSL untouched.

#include "app/DialogeKonsole.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct Kommandozeile {
    enum class Aktion { Fenster, Check, Testsendung, Senden, Drucken, Anzeigen, Pruefen, Historie, MeinElster };
    Aktion aktion = Aktion::Fenster;
    QString Druckdatei;                          // --batch print=FILE.pdf
    QString Exportdatei;                         // --batch export=FILE.xml, the file for Mein ELSTER
    DialogeKonsole::Optionen Antworten;          // --yes, --next-year, --official-form, --pin-stdin, --again
    QString Anmeldung = QStringLiteral("ustva"); // --filing ustva|dfv|svz
    QList<int> Kennzeichen;                      // --flags 10,22,23,26,29
    std::optional<QString> Begruendung;          // --reason TEXT
    std::optional<QString> Wechseldatum;         // --switch-date TT.MM.JJJJ (Kz70)
    bool BeendenWennBereit = false;              // --quit-when-ready: close the window right after its first show
    bool Json = false;                           // --json: standard output carries one JSON document
    QStringList Parameter;                       // the call parameters

    bool Batch() const { return aktion != Aktion::Fenster; }

    // Parses the arguments after the program name; on a usage error aFehler gets a German text.
    static std::optional<Kommandozeile> Lese(const QStringList& aArgumente, QString& aFehler);
    static QString Aufruf();
    // Whether the options ask for the JSON document, also when they cannot be read: a host that asked
    // for it gets it for a usage error too.
    static bool JsonVerlangt(const QStringList& aArgumente);
};
