#pragma once
// German texts of the figure list.

#include <QString>

namespace TexteKenner {
// %1 file name, %2 the system's reason.
inline const QString DateiNichtLesbar = QStringLiteral("Datei %1 kann nicht geöffnet werden. %2");
// %1 the amount text after "." became ",".
inline const QString KeineZahl = QStringLiteral("'%1' ist kein gültiger Gleitkommawert");
// %1 the missing field index.
inline const QString Listenindex = QStringLiteral("Listenindex außerhalb des gültigen Bereichs (%1)");
inline const QString SummeZuGross =
    QStringLiteral("Die Summe der Kennzahlen ist zu groß, um sie als Betrag zu führen.");
// %1 the amount as the line states it.
inline const QString K83BIgnoriert =
    QStringLiteral("Zeile K83B (%1) der Kennzahlendatei nicht übernommen: Kennzahl 83 wird berechnet");
} // namespace TexteKenner
