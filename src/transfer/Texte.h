#pragma once
// User texts and log lines of a transmission.

#include <QString>
#include <QStringList>

namespace TexteSenden {
// The question before a real filing: what is filed (aTitel), what it comes to (aBetrag, may be empty),
// to which office; under the simulator that nothing is transmitted.
inline QString Bestaetigung(const QString& aTitel, const QString& aBetrag, const QString& aFinanzamt, bool aSimulation)
{
    return QStringLiteral("Daten an ElStEr übertragen.\r\n\r\n") + aTitel
        + (aBetrag.isEmpty() ? QString() : QStringLiteral(", ") + aBetrag)
        + (aFinanzamt.isEmpty() ? QString() : QStringLiteral("\r\nan das Finanzamt ") + aFinanzamt)
        + (aSimulation ? QStringLiteral("\r\n\r\nSimulation: Es wird nichts an das Finanzamt übertragen; die Anmeldung "
                                        "gilt damit nicht als abgegeben.")
                       : QStringLiteral("\r\n\r\nDie Daten werden an das Finanzamt übertragen."))
        + QStringLiteral("\r\n\r\nSind Sie sicher ?");
}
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
// A wrong PIN is asked for again; this many tries in all.
inline constexpr int PinVersuche = 3;
inline QString PinFalsch(int aVersuch, int aVersuche)
{
    return QStringLiteral(
               "Die PIN ist falsch (Versuch %1 von %2). Geben Sie die PIN Ihrer Zertifikatsdatei erneut ein.")
        .arg(aVersuch)
        .arg(aVersuche);
}
inline QString PinDreimalFalsch(int aVersuche)
{
    return QStringLiteral("Die PIN wurde %1-mal falsch eingegeben; die Übertragung wird abgebrochen. Es wurde nichts "
                          "übertragen.")
        .arg(aVersuche);
}
inline const QString AbgebrochenPinLog = QStringLiteral("Übertragung nach falscher PIN abgebrochen");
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
        sichtbar +=
            c.unicode() < 0x20 ? QStringLiteral("\\x%1").arg(int(c.unicode()), 2, 16, QLatin1Char('0')) : QString(c);
    return QStringLiteral("Die Kennzahl \"") + sichtbar
        + QStringLiteral(
               "\" der Kennzahlendatei ist ungültig: erlaubt sind \"K\", zwei Ziffern und höchstens ein A oder B.");
}
inline const QString AbgebrochenProxyLog = QStringLiteral("Übertragung bei Eingabe des Proxy-Passworts abgebrochen");
inline const QString AbgebrochenJahrLog = QStringLiteral("Übertragung bei Jahresauswahl abgebrochen");
inline const QString AntwortNichtGespeichertLog =
    QStringLiteral("Übertragung erfolgreich, die Antwort des Finanzamts kann nicht gespeichert werden: ");
inline const QString IndexNichtGeschriebenLog =
    QStringLiteral("Die Übermittlung kann nicht in die Übersicht eingetragen werden: ");
// ERiC accepted the transmission, but something after it could not be written; aWas lists it.
inline QString AngenommenNichtGespeichert(const QStringList& aWas)
{
    return QStringLiteral("Die Übertragung wurde angenommen, aber nicht alles konnte gespeichert werden:\r\n\r\n")
        + aWas.join(QStringLiteral("\r\n\r\n")) + QStringLiteral("\r\n\r\nÜbertragen Sie die Daten nicht erneut.");
}
inline QString AntwortNichtGespeichert(const QString& aPfad, const QString& aGrund, bool aImLog)
{
    return QStringLiteral("Die Antwort des Finanzamts fehlt in der Datei :\r\n") + aPfad + QStringLiteral("\r\n")
        + aGrund + (aImLog ? QStringLiteral("\r\nDie Antwort steht im Programmprotokoll.") : QString());
}
inline QString ProtokollUnvollstaendig(const QString& aGrund)
{
    return QStringLiteral("Das Programmprotokoll ist unvollständig: ") + aGrund;
}
// A step that did not happen, with ERiC's number and text.
inline QString EricFehlerBox(const QString& aWas, int aNummer, const QString& aText)
{
    return aWas + QStringLiteral("\r\nFehlernummer : ") + QString::number(aNummer)
        + (aText.isEmpty() ? QString() : QStringLiteral("\r\nMeldung : ") + aText);
}
inline const QString ProxyFehlerBox = QStringLiteral("Die Proxy-Einstellungen können nicht an ERiC übergeben werden.");
inline const QString ZertifikatFehlerBox = QStringLiteral("Das Zertifikat kann nicht geöffnet werden.");
inline const QString HeaderFehlerBox = QStringLiteral("Bei der Erstellung des Headers ist ein Fehler aufgetreten.");
inline const QString FehlerNummerLog = QStringLiteral("               Fehlernummer : ");
// A tax year without a form in this program; it names the newest one it has.
inline QString KeinFormular(int aJahr, int aAeltestes, int aNeuestes)
{
    if (aJahr > aNeuestes)
        return QStringLiteral(
                   "Für das Jahr %1 hat dieses Programm noch kein Formular; das neueste ist das des Jahres %2. "
                   "Bitte führen Sie ein Update aus.")
            .arg(aJahr)
            .arg(aNeuestes);
    return QStringLiteral("Für das Jahr %1 hat dieses Programm kein Formular; es kennt die Jahre %2 bis %3.")
        .arg(aJahr)
        .arg(aAeltestes)
        .arg(aNeuestes);
}
inline const QString ZertifikatFehler = QStringLiteral("Fehler beim Öffnen des Zertifikats. Fehler-Nr. : ");
inline const QString PublicKeyFehler = QStringLiteral("Fehler beim Erfassen des Public-Key. Fehler-Nr. : ");
inline const QString XMLFehler = QStringLiteral("Fehler beim Erstellen der XML-Exportdatei");
// The first line of the success message: a test transmission and a real filing never look alike.
inline const QString ErfolgreichEcht =
    QStringLiteral("Übertragung erfolgreich. Die Anmeldung ist beim Finanzamt eingegangen.");
inline const QString ErfolgreichSimuliert = QStringLiteral("Übertragung erfolgreich.");
inline const QString ErfolgreichTest = QStringLiteral(
    "Testsendung erfolgreich. Eine Testsendung hat keine steuerliche Wirkung: die Anmeldung gilt nicht als abgegeben.");
inline const QString ProtokollIn = QStringLiteral("Das Übertragungsprotokoll befindet sich im Verzeichnis :\r\n");
inline const QString SimulationHinweis =
    QStringLiteral("\r\n\r\nSimulation: Die Daten wurden nicht an das Finanzamt übertragen.");
// What a transmission did: test or real, the filing (aTitel), its amount (may be empty), ERiC's
// transfer ticket (may be empty) and where the protocol is.
inline QString Erfolgsmeldung(bool aTest, bool aSimulation, const QString& aTitel, const QString& aBetrag,
                              const QString& aTicket, const QString& aProtokoll)
{
    const QString umbruch = QStringLiteral("\r\n");
    return (aTest             ? ErfolgreichTest
                : aSimulation ? ErfolgreichSimuliert
                              : ErfolgreichEcht)
        + umbruch + umbruch + aTitel + (aBetrag.isEmpty() ? QString() : umbruch + aBetrag)
        + (aTicket.isEmpty() ? QString() : umbruch + QStringLiteral("Transferticket : ") + aTicket) + umbruch + umbruch
        + ProtokollIn + aProtokoll + (aSimulation ? SimulationHinweis : QString());
}
inline const QString UebertragungsfehlerLog =
    QStringLiteral("Fehler bei der Übertragung an das Finanzamt. Fehlernummer : ");
inline const QString MeldungLog = QStringLiteral("               Meldung : ");
inline const QString Uebertragungsfehler = QStringLiteral("Es ist ein Fehler bei der Übertragung aufgetreten.");

// The return on screen and in `--batch show`.
inline const QString AnsichtUStVA = QStringLiteral("Umsatzsteuervoranmeldung");
inline const QString AnsichtDFV = QStringLiteral("Antrag auf Dauerfristverlängerung");
inline const QString AnsichtSVZ = QStringLiteral("Sondervorauszahlung");
inline const QString AnsichtJahrHinweis =
    QStringLiteral("Angezeigt für dieses Jahr; das Jahr wird beim Senden abgefragt.");
inline const QString AnsichtBegruendung = QStringLiteral("Begründung zu Kz23");
inline const QString AnsichtBerichtigt = QStringLiteral(", berichtigt");
inline const QString AnsichtAngekreuzt = QStringLiteral("X");
inline const QString AnsichtVorauszahlung = QStringLiteral("Vorauszahlung");
inline const QString AnsichtUeberschuss = QStringLiteral("Überschuss (Erstattung)");
inline const QString AnsichtKopfArt = QStringLiteral("Anmeldung:");
inline const QString AnsichtKopfZeitraum = QStringLiteral("Zeitraum:");
inline const QString AnsichtKopfJahr = QStringLiteral("Jahr:");
inline const QString AnsichtKopfFinanzamt = QStringLiteral("Finanzamt:");
inline const QString AnsichtKopfSteuernummer = QStringLiteral("Steuernummer:");
// %1 the due day of a filing in the history.
inline const QString HistorieFaellig = QStringLiteral("fällig %1");

// The filing history.
inline const QString HistorieLeer = QStringLiteral("Keine Übermittlungen.");
inline const QString HistorieNichtLesbar = QStringLiteral("Eintrag nicht lesbar");
inline const QString HistorieZeileNichtLesbar = QStringLiteral("Eintrag in Zeile %1 der Übersicht nicht lesbar");
inline QString HistorieIndexNichtLesbar(const QString& aPfad, const QString& aGrund)
{
    return QStringLiteral("Die Übersicht der Übermittlungen \"") + aPfad
        + QStringLiteral("\" kann nicht gelesen werden: ") + aGrund
        + QStringLiteral(" Die Übermittlungen werden aus den Dateien im Ordner XML gelesen.");
}
inline QString IndexNichtGeschrieben(const QString& aPfad, const QString& aGrund)
{
    return QStringLiteral("Die Übersicht der Übermittlungen \"") + aPfad
        + QStringLiteral("\" kann nicht geschrieben werden: ") + aGrund;
}
inline QString IndexGesperrt(const QString& aPfad)
{
    return QStringLiteral("Die Übersicht der Übermittlungen \"") + aPfad
        + QStringLiteral("\" bleibt von einem anderen Programmlauf gesperrt.");
}
inline QString SperreNichtMoeglich(const QString& aPfad)
{
    return QStringLiteral("Die Sperre \"") + aPfad + QStringLiteral("\" kann nicht angelegt werden.");
}
inline const QString AnmeldungGesperrt = QStringLiteral(
    "Eine andere Übertragung derselben Anmeldung läuft seit über zehn Minuten. Versuchen Sie es später erneut.");
inline const QString HistorieAngenommen = QStringLiteral("angenommen");
inline const QString HistorieAbgelehnt = QStringLiteral("abgelehnt");
inline const QString HistorieTest = QStringLiteral("Test");
inline const QString HistorieBerichtigt = QStringLiteral("berichtigt");
inline const QString HistorieEcht = QStringLiteral("Echt");
// A return saved as a file for the form upload of Mein ELSTER: no filing until submitted there.
inline const QString HistorieDateiArt = QStringLiteral("Datei");
inline const QString HistorieDatei = QStringLiteral("Datei für Mein ELSTER");
// %1 date and time, %2 ticket of the earlier filing.
inline const QString DoppeltText =
    QStringLiteral("Diese Anmeldung wurde bereits am %1 übermittelt und angenommen (Transferticket %2).");
// The return as a file for the form upload of Mein ELSTER.
inline const QString MeinElsterNurUStVA =
    QStringLiteral("Mein ELSTER nimmt nur die Umsatzsteuer-Voranmeldung als Datei an, nicht den Antrag auf "
                   "Dauerfristverlängerung und nicht die Sondervorauszahlung.");
inline const QString MeinElsterBeginne = QStringLiteral("Beginne Speichern der Datei für Mein ELSTER");
inline const QString MeinElsterAbgeschlossen = QStringLiteral("Speichern der Datei für Mein ELSTER abgeschlossen");
inline const QString MeinElsterAbgebrochen = QStringLiteral("Speichern der Datei für Mein ELSTER abgebrochen");
inline const QString MeinElsterGespeichertLog = QStringLiteral("Datei für Mein ELSTER gespeichert: ");
inline const QString MeinElsterOhneEricLog =
    QStringLiteral("Keine ERiC-Bibliothek geladen: die Anmeldung wird ohne Prüfung durch ERiC gespeichert");
inline const QString MeinElsterDateiTitel = QStringLiteral("Für Mein ELSTER speichern");
inline const QString MeinElsterDateiFilter = QStringLiteral("XML-Dateien (*.xml);;Alle Dateien (*)");
// The suggested file name after the year and the period: 2025-03-Mein-ELSTER.xml.
inline const QString MeinElsterDateiname = QStringLiteral("%1-%2-Mein-ELSTER.xml");
// %1 the path.
inline const QString MeinElsterErsetzen = QStringLiteral("Die Datei \"%1\" gibt es schon.\r\nSoll sie ersetzt werden?");
inline const QString MeinElsterVorhanden =
    QStringLiteral("Die Datei \"%1\" gibt es schon. Sie wird nicht ersetzt; nennen Sie eine andere Datei.");
// %1 the path, %2 the system's reason.
inline const QString MeinElsterNichtGeschrieben = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2");
inline const QString MeinElsterZeichensatz = QStringLiteral(
    "Die Anmeldung enthält ein Zeichen, das es in ISO-8859-15 nicht gibt; die Datei wird nicht geschrieben.");
inline const QString MeinElsterNichtGeprueftLog =
    QStringLiteral("ERiC konnte die Anmeldung nicht prüfen. Fehlernummer : ");
// %1 ERiC's error number, %2 its text.
inline const QString MeinElsterNichtGeprueft =
    QStringLiteral("ERiC konnte die Anmeldung nicht prüfen (Fehlernummer %1: %2).\r\n"
                   "Die Datei wird trotzdem gespeichert; Mein ELSTER prüft sie beim Hochladen.");
// %1 the path, %2 the tax year.
inline const QString MeinElsterSchritte =
    QStringLiteral("Die Umsatzsteuer-Voranmeldung ist als Datei für Mein ELSTER gespeichert:\r\n%1\r\n\r\n"
                   "So geben Sie sie ab:\r\n"
                   "1. Melden Sie sich bei Mein ELSTER an und öffnen Sie das Formular Umsatzsteuer-Voranmeldung %2.\r\n"
                   "2. Laden Sie die Datei mit \"Formulardaten hochladen\" in das Formular.\r\n"
                   "3. Prüfen Sie die Werte im Formular, auch Kennzahl 83, und senden Sie es dort ab.\r\n\r\n"
                   "Die Anmeldung ist erst abgegeben, wenn Sie sie in Mein ELSTER abgesendet haben.");
inline const QString MeinElsterUngeprueft =
    QStringLiteral("\r\n\r\nERiC hat die Anmeldung vorher nicht geprüft; Mein ELSTER prüft sie beim Hochladen.");
// %1 the path, %2 the reason.
inline const QString MeinElsterNichtEingetragen = QStringLiteral(
    "Die Datei \"%1\" ist gespeichert, aber die Übersicht der Übermittlungen kann sie nicht aufnehmen: %2");

// The check without sending.
inline const QString BeginnePruefung = QStringLiteral("Beginne Prüfung der Anmeldung");
inline const QString PruefungAbgeschlossen = QStringLiteral("Prüfung der Anmeldung abgeschlossen");
inline const QString PruefungOhneBefund = QStringLiteral("Die Prüfung hat keine Fehler ergeben.");
inline const QString PruefungFehler = QStringLiteral("Die Prüfung ist fehlgeschlagen. Fehlernummer : ");
inline const QString PruefungAbgebrochen = QStringLiteral("Prüfung abgebrochen.");
inline const QString PruefungAbgebrochenJahrLog = QStringLiteral("Prüfung bei Jahresauswahl abgebrochen");
inline const QString AbgebrochenDoppelt =
    QStringLiteral("Übertragung abgebrochen: der Zeitraum wurde bereits übermittelt");
inline const QString AbgebrochenHinweise = QStringLiteral("Übertragung nach den Hinweisen der Prüfung abgebrochen");

// The steps of a transmission, as the window's progress dialog names them.
inline const QString SchrittPruefen = QStringLiteral("Prüfe Daten");
inline const QString SchrittUebertragen = QStringLiteral("Übertrage");
inline const QString SchrittProtokoll = QStringLiteral("Schreibe Protokoll");
} // namespace TexteSenden
