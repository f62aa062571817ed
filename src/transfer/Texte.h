#pragma once
// User texts and log lines of a transmission.

#include <QString>

namespace TexteSenden {
inline const QString Bestaetigung = QStringLiteral(
    "Daten an ElStEr übertragen.\r\nDie Daten werden an das Finanzamt übertragen.\r\n\r\nSind Sie sicher ?");
inline const QString BeginneUebertragung = QStringLiteral("Beginne Übertragung an ElStEr");
inline const QString UebertragungAbgeschlossen = QStringLiteral("Übertragung abgeschlossen");
inline const QString BeginneTestsendung = QStringLiteral("Beginne Testsendung");
inline const QString TestsendungAbgeschlossen = QStringLiteral("Testsendung abgeschlossen");

inline const QString ProxyFehler = QStringLiteral("Fehler beim Setzen der Proxy-Einstellungen");
inline const QString ProxyGesetzt = QStringLiteral("Proxy gesetzt.");
inline const QString SchluesseldateiFehltLog = QStringLiteral("Angegebene Schlüsseldatei existiert nicht");
inline const QString SchluesseldateiFehlt = QStringLiteral("Schlüsseldatei existiert nicht !");
inline const QString UngueltigesPasswort = QStringLiteral("Ungültiges Passwort !");
inline const QString Abgebrochen = QStringLiteral("Übertragung abgebrochen.");
inline const QString AbgebrochenLog = QStringLiteral("Übertragung bei Passworteingabe abgebrochen");
inline QString Steuerzeichen(const QString& aFeld)
{
    return QStringLiteral("Das Feld \"") + aFeld
         + QStringLiteral("\" enthält ein Steuerzeichen, das in der Übertragung nicht erlaubt ist.");
}
inline QString UngueltigeKennzahl(const QString& aCode)
{
    // Shown escaped: the code may hold anything the figure file held.
    QString sichtbar;
    for (const QChar c : aCode)
        sichtbar += c.unicode() < 0x20 ? QStringLiteral("\\x%1").arg(int(c.unicode()), 2, 16, QLatin1Char('0')) : QString(c);
    return QStringLiteral("Die Kennzahl \"") + sichtbar
         + QStringLiteral("\" der Kennzahlendatei ist ungültig: erlaubt sind \"K\", zwei Ziffern und höchstens ein A oder B.");
}
inline const QString AbgebrochenProxyLog = QStringLiteral("Übertragung bei Eingabe des Proxy-Passworts abgebrochen");
inline const QString AbgebrochenJahrLog = QStringLiteral("Übertragung bei Jahresauswahl abgebrochen");
inline const QString AntwortNichtGespeichertLog =
    QStringLiteral("Übertragung erfolgreich, die Antwort des Finanzamts kann nicht gespeichert werden: ");
inline QString AntwortNichtGespeichert(const QString& aPfad, const QString& aGrund, bool aImLog)
{
    return QStringLiteral("Die Übertragung war erfolgreich, aber die Antwort des Finanzamts konnte nicht gespeichert werden.\r\n"
                          "Es fehlt die Datei :\r\n")
         + aPfad + QStringLiteral("\r\n") + aGrund
         + (aImLog ? QStringLiteral("\r\n\r\nDie Antwort steht im Programmprotokoll.")
                   : QStringLiteral("\r\n\r\nAuch das Programmprotokoll kann nicht geschrieben werden."))
         + QStringLiteral("\r\nÜbertragen Sie die Daten nicht erneut.");
}
inline const QString ZertifikatFehler = QStringLiteral("Fehler beim Öffnen des Zertifikats. Fehler-Nr. : ");
inline const QString PublicKeyFehler = QStringLiteral("Fehler beim Erfassen des Public-Key. Fehler-Nr. : ");
inline const QString XMLFehler = QStringLiteral("Fehler beim Erstellen der XML-Exportdatei");
inline const QString Erfolgreich =
    QStringLiteral("Übertragung erfolgreich.\r\nDas Übertragungsprotokoll befindet sich im Verzeichnis :\r\n");
inline const QString SimulationHinweis =
    QStringLiteral("\r\n\r\nSimulation: Die Daten wurden nicht an das Finanzamt übertragen.");
inline const QString UebertragungsfehlerLog =
    QStringLiteral("Fehler bei der Übertragung an das Finanzamt. Fehlernummer : ");
inline const QString MeldungLog = QStringLiteral("               Meldung : ");
inline const QString Uebertragungsfehler = QStringLiteral("Es ist ein Fehler bei der Übertragung aufgetreten.");
} // namespace TexteSenden
