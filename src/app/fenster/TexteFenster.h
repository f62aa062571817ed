#pragma once
// User texts of the main window and its dialogs.

#include <QString>
#include <QStringList>

namespace TexteFenster {
// Mail to the tax office
inline const QString MailAbsender = QStringLiteral("Absender : ");
inline const QString MailSteuernummer = QStringLiteral("Steuernummer : ");

// Password prompt PasswortDlg
inline const QString PasswortTitel = QStringLiteral("Tamrel ElStEr");
inline const QString PasswortAnweisung = QStringLiteral("Passwort eingeben");
inline const QString PasswortText = QStringLiteral(
    "Geben Sie hier das Passwort ein, das Sie beim Erhalt Ihrer Signaturdatei erhalten, bzw. definiert haben.");

inline const QString ProxyPasswortAnweisung = QStringLiteral("Proxy-Passwort eingeben");
inline const QString ProxyPasswortText =
    QStringLiteral("Geben Sie das Passwort für den Proxy-Server ein. Auf diesem System steht kein Schlüsselbund zur "
                   "Verfügung: Das Passwort wird nicht gespeichert.");
// Year choice DFV_SVZ_JahrDlg
inline const QString JahrTitel = QStringLiteral("Tamrel ElStEr");
inline const QString JahrAnweisung = QStringLiteral("Jahr auswählen");
inline const QString JahrText = QStringLiteral("Für welches Jahr soll der Antrag gestellt werden?");
inline QString JahrDieses(int aJahr)
{
    return QStringLiteral("für dieses Jahr [") + QString::number(aJahr) + QStringLiteral("]");
}
inline QString JahrNaechstes(int aJahr)
{
    return QStringLiteral("für nächstes Jahr [") + QString::number(aJahr + 1) + QStringLiteral("]");
}

// Print choice DruckTaskDialog
inline const QString DruckTitel = QStringLiteral("UStVA drucken...");
inline const QString DruckAnweisung = QStringLiteral("Drucken auf :");
inline const QString DruckText = QStringLiteral(
    "Wählen Sie hier aus, ob diese UStVA auf normalem Papier oder auf einer amtlichen Vorlage gedruckt werden soll.");
inline const QString DruckVorlage = QStringLiteral("amtl. Vorlage");
inline const QString DruckLeer = QStringLiteral("leeres Papier");

inline const QString Ok = QStringLiteral("OK");
inline const QString Abbrechen = QStringLiteral("Abbrechen");

// File field of the certificate
inline const QString SignaturdateiWaehlen = QStringLiteral("Signaturdatei auswählen");
inline const QString SignaturdateiFilter = QStringLiteral("Signaturdateien (*.pfx *.p12);;Alle Dateien (*)");

// Shell targets
inline const QString HerstellerWebseite = QStringLiteral("https://www.tamrel.de");
inline const QString Kartendienst = QStringLiteral("https://maps.google.de/maps");
inline const QString AuthInfoDatei = QStringLiteral("AuthElster.wmv");
inline const QString VerbOeffnen = QStringLiteral("open");
inline QString AuthInfoFehlt(const QString& aPfad)
{
    return QStringLiteral("Die Informationen zur Authentifizierung sind nicht installiert.\r\nDie Datei \"") + aPfad
        + QStringLiteral("\" ist nicht vorhanden.");
}
inline QString AuthInfoNichtGeoeffnet(const QString& aPfad)
{
    return QStringLiteral("Die Datei \"") + aPfad
        + QStringLiteral("\" kann nicht geöffnet werden. Es ist kein Programm zum Abspielen von Videos eingerichtet.");
}

// The three actions: what they do, their key, and what still keeps them disabled
inline const QString DruckenTipp = QStringLiteral("Voranmeldung drucken oder als PDF speichern (Strg+P)");
inline const QString SendenTipp = QStringLiteral("Voranmeldung an das Finanzamt übertragen (Strg+E)");
inline const QString TestsendungTipp = QStringLiteral("Testübertragung ohne steuerliche Wirkung (Strg+T)");
inline const QString DruckenTaste = QStringLiteral("Ctrl+P");
inline const QString SendenTaste = QStringLiteral("Ctrl+E");
inline const QString TestsendungTaste = QStringLiteral("Ctrl+T");
inline QString NochNichtMoeglich(const QStringList& aFehlend)
{
    return QStringLiteral("Noch nicht möglich. Es fehlen oder sind ungültig: ") + aFehlend.join(QStringLiteral(", "));
}
// Names of fields without a label of their own in the readiness hint
inline const QString LandName = QStringLiteral("Land");
inline const QString FinanzamtName = QStringLiteral("Finanzamt");
inline const QString ZahlendateiName = QStringLiteral("Zahlendatei");
inline const QString ZeitraumName = QStringLiteral("Zeitraum");
inline const QString JahrName = QStringLiteral("Jahr");
inline const QString ProxyName = QStringLiteral("Proxy-Einstellungen");

// Long work off the window's thread: the progress dialog's caption and first step
inline const QString ArbeitTestsendung = QStringLiteral("Testsendung");
inline const QString ArbeitSendung = QStringLiteral("Übertragung an das Finanzamt");
inline const QString ArbeitPruefen = QStringLiteral("Prüfung");
inline const QString ArbeitMeinElster = QStringLiteral("Datei für Mein ELSTER");
inline const QString ArbeitFinanzamt = QStringLiteral("Finanzamt");
inline const QString ArbeitSteuernummer = QStringLiteral("Elster-Steuernummer");
inline const QString ArbeitZertifikat = QStringLiteral("Zertifikat prüfen");
inline const QString SchrittVorbereiten = QStringLiteral("Bereite vor");
inline const QString SchrittAemter = QStringLiteral("Lade die Finanzämter");
inline const QString SchrittFinanzamt = QStringLiteral("Lade die Daten des Finanzamts");
inline const QString SchrittSteuernummer = QStringLiteral("Berechne die Elster-Steuernummer");
inline const QString SchrittZertifikat = QStringLiteral("Prüfe das Zertifikat");
inline const QString SchliessenNachEnde =
    QStringLiteral("Das Programm wird beendet, sobald dieser Vorgang abgeschlossen ist.");

// Beside the special advance payment typed with cents: the whole euros that are sent.
inline QString SVZGesendet(const QString& aEuro)
{
    return QStringLiteral("übertragen: ") + aEuro;
}

// Logo
inline const QString LogoName = QStringLiteral("Tamrel");
inline const QString LogoZusatz = QStringLiteral("Software GmbH");
} // namespace TexteFenster
