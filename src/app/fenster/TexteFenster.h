#pragma once
// User texts of the main window and its dialogs.

#include <QString>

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
inline const QString ProxyPasswortText = QStringLiteral(
    "Geben Sie das Passwort für den Proxy-Server ein. Auf diesem System steht kein Schlüsselbund zur "
    "Verfügung: Das Passwort wird nicht gespeichert.");
// Year choice DFV_SVZ_JahrDlg
inline const QString JahrTitel = QStringLiteral("Tamrel ElStEr");
inline const QString JahrAnweisung = QStringLiteral("Jahr auswählen");
inline const QString JahrText = QStringLiteral("Für welches Jahr soll der Antrag gestellt werden?");
inline QString JahrDieses(int aJahr) { return QStringLiteral("für dieses Jahr [") + QString::number(aJahr) + QStringLiteral("]"); }
inline QString JahrNaechstes(int aJahr) { return QStringLiteral("für nächstes Jahr [") + QString::number(aJahr + 1) + QStringLiteral("]"); }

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

// Logo
inline const QString LogoName = QStringLiteral("Tamrel");
inline const QString LogoZusatz = QStringLiteral("Software GmbH");
} // namespace TexteFenster
