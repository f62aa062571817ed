#pragma once
// User texts of the printout and the report engine.

#include <QString>

namespace TexteDruck {
// Caption of PrintUStVAAction, also the title of the printed document.
inline const QString AktionTitel = QStringLiteral("UStVA drucken");

// Log lines
inline const QString LogBeginn = QStringLiteral("Beginne Druck der UStVA");
inline const QString LogEnde = QStringLiteral("Druck der UStVA abgeschlossen");
inline const QString LogBeraterBeginn = QStringLiteral("Erstelle Beraterinformationen");
inline const QString LogBeraterEnde = QStringLiteral("Beraterinformationen erstellt");

inline QString KennerFehlt(const QString& aKenner)
{
    return QStringLiteral("Kenner ") + aKenner + QStringLiteral(" nicht im Report !");
}

inline const QString KeinPdfProgramm =
    QStringLiteral("Um die Übertragungsprotokolle zu betrachten müssen Sie \r\neinen PDF-Reader installieren");

// Report engine
inline QString VorlageFehlt(const QString& aPfad)
{
    return QStringLiteral("Die Druckvorlage \"") + aPfad + QStringLiteral("\" wurde nicht gefunden.");
}
inline QString VorlageUnlesbar(const QString& aPfad, const QString& aGrund)
{
    return QStringLiteral("Die Druckvorlage \"") + aPfad + QStringLiteral("\" kann nicht gelesen werden: ") + aGrund;
}
inline QString VorlageFehlerhaft(const QString& aPfad, qint64 aZeile, const QString& aGrund)
{
    return QStringLiteral("Die Druckvorlage \"") + aPfad + QStringLiteral("\" ist fehlerhaft (Zeile ")
        + QString::number(aZeile) + QStringLiteral("): ") + aGrund;
}
inline const QString FalschesWurzelelement = QStringLiteral("Das Element <Bericht> fehlt.");
inline const QString KeineSeite = QStringLiteral("Die Vorlage enthält keine Seite.");
inline QString UngueltigeZahl(const QString& aAttribut, const QString& aWert)
{
    return QStringLiteral("Das Attribut ") + aAttribut + QStringLiteral(" hat den ungültigen Wert \"") + aWert
        + QStringLiteral("\".");
}
// The year's template is made for blank paper only: the box of the official form offers no room for it.
inline QString KeineAmtlicheVorlage(int aJahr)
{
    return QStringLiteral("Für %1 gibt es keine Druckvorlage, die auf das amtliche Formular passt. Die "
                          "Voranmeldung %1 wird auf leeres Papier gedruckt.")
        .arg(aJahr);
}
inline QString VariableFehlt(const QString& aName)
{
    return QStringLiteral("Die Druckvorlage enthält die Variable \"") + aName
        + QStringLiteral("\" nicht. Die UStVA kann nicht gedruckt werden.");
}
inline QString PdfNichtGeschrieben(const QString& aPfad, const QString& aGrund)
{
    return QStringLiteral("Die PDF-Datei \"") + aPfad + QStringLiteral("\" kann nicht geschrieben werden: ") + aGrund;
}
inline QString VorlageNichtGespeichert(const QString& aPfad, const QString& aGrund)
{
    return QStringLiteral("Die Druckvorlage \"") + aPfad + QStringLiteral("\" kann nicht gespeichert werden: ")
        + aGrund;
}

// Preview and designer
inline const QString VorschauTitel = QStringLiteral("Druckvorschau");
inline const QString AlsPdfSpeichern = QStringLiteral("Als PDF speichern");
inline const QString PdfFilter = QStringLiteral("PDF-Dateien (*.pdf)");
inline const QString DesignerTitel = QStringLiteral("Berichtsdesigner");
inline const QString DesignerSeite = QStringLiteral("Seite :");
inline const QString DesignerVariablen = QStringLiteral("Variablen");
inline const QString DesignerVorlagentext = QStringLiteral("Vorlagentext");
inline const QString DesignerUebernehmen = QStringLiteral("Text übernehmen");
inline const QString DesignerNeueSeite = QStringLiteral("Neue Seite");
inline const QString DesignerSpeichern = QStringLiteral("Speichern");

// PDF document properties
inline const QString PdfSchluesselwoerter = QStringLiteral("Steuer, ElStEr, Tamrel Software GmbH");
inline const QString PdfErsteller = QStringLiteral("Tamrel ElStEr");
// The page with the payment, printed on blank paper after the form.
inline const QString ZahlungsseiteName = QStringLiteral("ZAHLUNG");
inline const QString ZahlungsseiteTitel = QStringLiteral("Fälligkeit und Zahlung");
// %1 the filing with its period, %2 the tax number.
// %1 period, %2 year.
inline const QString UStVAZeitraum = QStringLiteral("Umsatzsteuer-Voranmeldung %1/%2");
inline const QString DFVJahr = QStringLiteral("Antrag auf Dauerfristverlängerung %1");
inline const QString SVZJahr = QStringLiteral("Sondervorauszahlung %1");
inline const QString ZahlungsseiteUnterzeile = QStringLiteral("%1, Steuernummer %2");
inline const QString GiroCodeHinweis =
    QStringLiteral("GiroCode: mit der Banking-App scannen. Empfänger, IBAN, BIC, Betrag und Verwendungszweck werden "
                   "übernommen; bitte vor dem Absenden prüfen.");
} // namespace TexteDruck
