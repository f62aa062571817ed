#pragma once
// User texts of the question seam's own boxes.

#include <QString>

namespace TexteBasis {
inline const QString BefundeTitel = QStringLiteral("ELSTER hat die Anmeldung geprüft:");
inline const QString HinweiseFrage = QStringLiteral("ELSTER meldet Hinweise zu dieser Anmeldung:");
inline const QString TrotzdemSenden = QStringLiteral("Soll die Anmeldung trotzdem gesendet werden ?");
inline const QString DoppeltFrage = QStringLiteral("Soll die Anmeldung trotzdem gesendet werden ?");
inline const QString AlsBerichtigt = QStringLiteral("Als berichtigte Anmeldung senden");
inline const QString Trotzdem = QStringLiteral("Trotzdem senden");
inline const QString Abbrechen = QStringLiteral("Abbrechen");
} // namespace TexteBasis
