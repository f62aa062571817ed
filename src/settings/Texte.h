#pragma once
// User texts and log lines of the settings file.

#include <QString>

namespace TexteEinstellungen {
inline const QString LadeEinstellungen = QStringLiteral("Lade Einstellungen...");
inline const QString LadenBeendet = QStringLiteral("Einstellungen laden beendet.");
inline const QString SpeichereEinstellungen = QStringLiteral("Speichere Einstellungen...");
inline const QString SpeichernBeendet = QStringLiteral("Einstellungen speichern beendet.");

inline const QString SchluesselbundDienst = QStringLiteral("Tamrel Elster");

// Appended to the hint of AuthPasswordEdit when no keychain is available.
inline const QString PasswortNurFuerDiesenLauf = QStringLiteral(
    "\r\n\r\nAuf diesem System steht kein Schlüsselbund zur Verfügung: Ein eingegebenes Passwort gilt nur "
    "bis zum Programmende und wird beim nächsten Start erneut abgefragt.");

// The hint of the proxy password fields when no keychain is available.
inline const QString ProxyPasswortNichtGespeichert = QStringLiteral(
    "Auf diesem System steht kein Schlüsselbund zur Verfügung: Das Proxy-Passwort wird nicht gespeichert "
    "und bei jeder Übertragung abgefragt (im Stapelbetrieb mit --proxy-password-stdin).");

inline QString DateiUnlesbar(const QString& aDatei, const QString& aGrund)
{
    return QStringLiteral("Die Einstellungsdatei \r\n") + aDatei + QStringLiteral("\r\nkann nicht gelesen werden: ")
        + aGrund
        + QStringLiteral("\r\n\r\nEs werden die Standardeinstellungen geladen. Die Datei wird beim nächsten "
                         "Speichern als \"TamrelElster.XML.defekt\" aufbewahrt.");
}
inline QString XmlFehler(const QString& aBeschreibung, qint64 aPosition)
{
    return QStringLiteral("XML-Fehler an Position ") + QString::number(aPosition) + QStringLiteral(": ")
        + aBeschreibung;
}
inline const QString ZuTiefVerschachtelt = QStringLiteral("Die Datei ist zu tief verschachtelt.");
inline const QString FalscheWurzel = QStringLiteral("Das Wurzelelement ist nicht \"Configuration\".");
inline QString NichtGeoeffnet(const QString& aGrund)
{
    return QStringLiteral("Die Datei lässt sich nicht öffnen (") + aGrund + QStringLiteral(").");
}
inline QString SpeichernFehlgeschlagen(const QString& aDatei, const QString& aGrund)
{
    return QStringLiteral("Die Einstellungen konnten nicht in \r\n") + aDatei
        + QStringLiteral("\r\ngespeichert werden: ") + aGrund;
}
inline QString BeiseiteLegenFehlgeschlagen(const QString& aDatei, const QString& aZiel)
{
    return QStringLiteral("Die unlesbare Einstellungsdatei \r\n") + aDatei
        + QStringLiteral("\r\nkonnte nicht nach \r\n") + aZiel
        + QStringLiteral("\r\nverschoben werden. Die Einstellungen wurden nicht gespeichert.");
}
inline QString PasswortNichtGespeichert(const QString& aGrund)
{
    return QStringLiteral("Passwort konnte nicht im Schlüsselbund gespeichert werden: ") + aGrund;
}
} // namespace TexteEinstellungen
