#pragma once
// Batch mode's report for host programs: one JSON document on standard output that says what the run
// did, in the shape of docs/tamrel-elster.schema.json. Its "version" changes only when a field is
// removed or changes its meaning.

#include "app/Aktionsergebnis.h"
#include "app/DialogeKonsole.h"
#include "basis/Felder.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

inline constexpr int JsonBerichtVersion = 1;

struct Laufbericht {
    std::optional<Aktion> aktion; // none when the call was not understood
    int Exitcode = 0;
    QList<DialogeKonsole::Meldung> Meldungen;  // what went to standard error
    QString EricRelease;                       // the library's version, "simulator"; empty: none loaded
    const Felder* felder = nullptr;            // the return's fields, once the start passed its checks
    const Aktionsergebnis* ergebnis = nullptr; // the action's outcome, when it ran
};

// The document's name of an action: "check", "show", "validate", "test-send", "send", "print", "export",
// "history".
QString JsonName(Aktion aAktion);

QJsonObject ErstelleJsonBericht(const Laufbericht& aBericht);

// The document, indented UTF-8 with a final line break, on standard output.
void SchreibeJsonBericht(const Laufbericht& aBericht);

// For a run that ends before the program's folder is known or the call is understood: the exit code
// and the German message alone.
void SchreibeJsonFehler(int aExitcode, const QString& aText);
