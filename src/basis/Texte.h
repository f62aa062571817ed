#pragma once
// User texts of the question seam's own boxes and the reasons of the file helpers.

#include <QString>

namespace TexteBasis {
// Every window title names the program last: message boxes carry its name alone, every other window
// "<what it shows> - Tamrel Elster"; the main window its name with the version.
inline const QString Programmname = QStringLiteral("Tamrel Elster");
inline QString Fenstertitel(const QString& aZweck)
{
    return aZweck + QStringLiteral(" - ") + Programmname;
}
inline const QString BefundeTitel = QStringLiteral("ELSTER hat die Anmeldung geprüft:");
inline const QString HinweiseFrage = QStringLiteral("ELSTER meldet Hinweise zu dieser Anmeldung:");
inline const QString TrotzdemSenden = QStringLiteral("Soll die Anmeldung trotzdem gesendet werden ?");
inline const QString DoppeltFrage = QStringLiteral("Soll die Anmeldung trotzdem gesendet werden ?");
inline const QString AlsBerichtigt = QStringLiteral("Als berichtigte Anmeldung senden");
inline const QString Trotzdem = QStringLiteral("Trotzdem senden");
inline const QString Abbrechen = QStringLiteral("Abbrechen");
} // namespace TexteBasis

// Why a file could not be read or written; the caller names the file.
namespace TexteDatei {
inline const QString KeinName = QStringLiteral("Es ist kein Dateiname angegeben.");
inline const QString Fehlt = QStringLiteral("Die Datei existiert nicht.");
inline const QString ToterLink = QStringLiteral("Die Verknüpfung zeigt auf eine Datei, die es nicht gibt.");
inline const QString KeineDatei = QStringLiteral("Das ist keine gewöhnliche Datei.");
inline const QString ZielKeineDatei = QStringLiteral("Das Ziel ist keine gewöhnliche Datei.");
inline const QString ZielIstLink =
    QStringLiteral("Das Ziel ist eine Verknüpfung; durch eine Verknüpfung wird nicht geschrieben.");
inline const QString KeinRecht = QStringLiteral("Dafür fehlt die Berechtigung.");
inline const QString NichtGeschrieben =
    QStringLiteral("Die Daten konnten nicht vollständig geschrieben werden; vermutlich ist der Datenträger voll.");
inline QString ZuGross(qint64 aGrenze)
{
    return aGrenze >= 1024 * 1024 ? QStringLiteral("Die Datei ist größer als %1 MB.").arg(aGrenze / (1024 * 1024))
                                  : QStringLiteral("Die Datei ist größer als %1 KB.").arg(aGrenze / 1024);
}
} // namespace TexteDatei
