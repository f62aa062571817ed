#include "basis/Feldbezeichnung.h"

#include "basis/Anschrift.h"

#include <QHash>

namespace {
// An address member's label; the role's addition tells the three addresses apart.
QString Anschriftbezeichnung(QString Anschrift::*aWert)
{
    static const std::pair<QString Anschrift::*, QString> bezeichnungen[] = {
        {&Anschrift::Firma, QStringLiteral("Firma")},      {&Anschrift::Name, QStringLiteral("Name")},
        {&Anschrift::Vorname, QStringLiteral("Vorname")},  {&Anschrift::Strasse, QStringLiteral("Straße")},
        {&Anschrift::HNr, QStringLiteral("Hausnummer")},   {&Anschrift::HNrZusatz, QStringLiteral("Hausnummer-Zusatz")},
        {&Anschrift::PLZ, QStringLiteral("Postleitzahl")}, {&Anschrift::Ort, QStringLiteral("Ort")},
        {&Anschrift::Telefon, QStringLiteral("Telefon")},  {&Anschrift::EMail, QStringLiteral("E-Mail")},
    };
    for (const auto& [wert, bezeichnung] : bezeichnungen)
        if (wert == aWert)
            return bezeichnung;
    return {};
}

QString Rollenzusatz(Anschriftrolle aRolle)
{
    switch (aRolle) {
    case Anschriftrolle::Unternehmer: return {};
    case Anschriftrolle::Datenlieferant: return QStringLiteral(" des Datenlieferanten");
    case Anschriftrolle::Berater: break;
    }
    return QStringLiteral(" des Beraters");
}

QHash<QString, QString> Bezeichnungen()
{
    QHash<QString, QString> tabelle = {
        {QStringLiteral("FALandCombo"), QStringLiteral("Land")},
        {QStringLiteral("FAFinanzamtCombo"), QStringLiteral("Finanzamt")},
        {QStringLiteral("FASteuernummerEdit"), QStringLiteral("Steuernummer")},
        {QStringLiteral("FAElsterSteuernummerEdit"), QStringLiteral("Elster-Steuernummer")},
        {QStringLiteral("AuthPasswordEdit"), QStringLiteral("Passwort der Signaturdatei")},
        {QStringLiteral("AuthFileFNEdit"), QStringLiteral("Signaturdatei")},
        {QStringLiteral("PDWIdNrEdit"), QStringLiteral("Wirtschafts-Identifikationsnummer")},
        {QStringLiteral("ProxyHostEdit"), QStringLiteral("Proxy-Host")},
        {QStringLiteral("ProxyPortEdit"), QStringLiteral("Proxy-Port")},
        {QStringLiteral("ProxyUserEdit"), QStringLiteral("Proxy-Benutzername")},
        {QStringLiteral("ProxyPassword1Edit"), QStringLiteral("Proxy-Passwort")},
        {QStringLiteral("ProxyPassword2Edit"), QStringLiteral("Proxy-Passwort (Wiederholung)")},
        {QStringLiteral("ProxyProtokollCombo"), QStringLiteral("Proxy-Protokoll")},
        {QStringLiteral("PeriodeCombo"), QStringLiteral("Zeitraum")},
        {QStringLiteral("JahrSE"), QStringLiteral("Jahr")},
        {QStringLiteral("OptSVZEdit"), QStringLiteral("[38] SVZ-Beitrag")},
        {QStringLiteral("Kz23_BegruendungEdit"), QStringLiteral("Begründung zu Kennzahl 23")},
        {QStringLiteral("Kz70Edit"), QStringLiteral("Wechsel zur Regelbesteuerung am")},
        {QStringLiteral("PfadFNEdit"), QStringLiteral("Kennzahlendatei")},
    };
    for (const Anschriftrolle rolle : Anschriftrollen)
        for (const Anschriftfeld& feld : Anschriftfelder(rolle))
            tabelle.insert(QLatin1String(feld.Steuerelement), Anschriftbezeichnung(feld.Wert) + Rollenzusatz(rolle));
    return tabelle;
}
} // namespace

QString Feldbezeichnung(const QString& aSteuerelement)
{
    static const QHash<QString, QString> tabelle = Bezeichnungen();
    return tabelle.value(aSteuerelement, aSteuerelement);
}
