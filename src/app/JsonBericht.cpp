#include "app/JsonBericht.h"

#include "basis/Feldbezeichnung.h"
#include "figures/Formular.h"
#include "figures/Zahlung.h"
#include "log/ProgrammLog.h"
#include "settings/Einstellungen.h"
#include "transfer/Historie.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

namespace {
QJsonValue TextOderNull(const QString& aText)
{
    return aText.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(aText);
}

QJsonValue DatumOderNull(const QDate& aDatum)
{
    return aDatum.isValid() ? QJsonValue(aDatum.toString(Qt::ISODate)) : QJsonValue(QJsonValue::Null);
}

QJsonArray Texte(const QStringList& aTexte)
{
    return QJsonArray::fromStringList(aTexte);
}

QString Anmeldungsname(Felder::Anmeldung aArt)
{
    switch (aArt) {
    case Felder::Anmeldung::DFV: return QStringLiteral("DFV");
    case Felder::Anmeldung::SVZ: return QStringLiteral("SVZ");
    case Felder::Anmeldung::UStVA: break;
    }
    return QStringLiteral("UStVA");
}

QString Ausgangsname(Aktionsergebnis::Ausgang aAusgang)
{
    switch (aAusgang) {
    case Aktionsergebnis::Ausgang::Erledigt: return QStringLiteral("done");
    case Aktionsergebnis::Ausgang::NichtFreigegeben: return QStringLiteral("not_ready");
    case Aktionsergebnis::Ausgang::Fehlgeschlagen: return QStringLiteral("failed");
    case Aktionsergebnis::Ausgang::BereitsUebermittelt: return QStringLiteral("already_filed");
    case Aktionsergebnis::Ausgang::Schrittfehler: return QStringLiteral("step_error");
    case Aktionsergebnis::Ausgang::Verneint: return QStringLiteral("declined");
    }
    return QStringLiteral("failed");
}

// What happened when no action ran: the start stopped, the call was not understood, or a step of the
// start raised an error.
QString AusgangOhneAktion(int aExitcode)
{
    if (aExitcode == 64)
        return QStringLiteral("usage_error");
    if (aExitcode >= 10 && aExitcode <= 13)
        return QStringLiteral("start_stopped");
    return QStringLiteral("step_error");
}

// A control as the report names it: its objectName, the settings key that keeps its value and its
// label.
QJsonObject Feld(const QString& aSteuerelement)
{
    return {{QStringLiteral("control"), aSteuerelement},
            {QStringLiteral("setting"), TextOderNull(Einstellungsschluessel(aSteuerelement))},
            {QStringLiteral("label"), Feldbezeichnung(aSteuerelement)}};
}

QJsonObject Bereitschaftsobjekt(const Bereitschaft& aBereitschaft)
{
    QJsonArray fehlend;
    for (const QString& name : aBereitschaft.Felder)
        fehlend.append(Feld(name));
    return {{QStringLiteral("ready"), aBereitschaft.Freigegeben},
            {QStringLiteral("missing"), fehlend},
            {QStringLiteral("reasons"), Texte(aBereitschaft.Gruende)},
            {QStringLiteral("hints"), Texte(aBereitschaft.Hinweise)}};
}

QString Einheit(const Felder& aFelder, int aJahr, const Anmeldungszeile& aZeile)
{
    const Formular* formular = FormularFuer(aJahr);
    const QString name =
        aZeile.Kennzahl.isEmpty() ? QStringLiteral("Kz23_Begruendung") : QStringLiteral("Kz") + aZeile.Kennzahl;
    const Formularelement* element = formular ? formular->Element(aFelder.Art, name) : nullptr;
    switch (element ? element->Art : Wertart::Text) {
    case Wertart::Merker: return QStringLiteral("flag");
    case Wertart::Euro: return QStringLiteral("euro");
    case Wertart::Cent: return QStringLiteral("cent");
    case Wertart::Datum: return QStringLiteral("date");
    case Wertart::Text: break;
    }
    return QStringLiteral("text");
}

QJsonObject Faelligkeitsobjekt(const Faelligkeit& aFrist)
{
    QJsonObject frist{{QStringLiteral("known"), aFrist.Bekannt},
                      {QStringLiteral("date"), DatumOderNull(aFrist.Datum)},
                      {QStringLiteral("regular_date"), DatumOderNull(aFrist.Regeltermin)},
                      {QStringLiteral("moved_over"), Texte(aFrist.Verschoben)},
                      {QStringLiteral("extended"), aFrist.Verlaengert},
                      {QStringLiteral("extension_basis"), TextOderNull(aFrist.Dauerfristgrundlage)},
                      {QStringLiteral("special_prepayment_missing"), aFrist.SVZFehlt},
                      {QStringLiteral("state_unknown"), aFrist.LandUnbekannt},
                      {QStringLiteral("text"), Texte(aFrist.Bekannt ? FaelligkeitAlsText(aFrist) : QStringList())}};
    if (aFrist.OertlichBis.isValid())
        frist.insert(QStringLiteral("local_holiday"),
                     QJsonObject{{QStringLiteral("name"), aFrist.OertlicherFeiertag},
                                 {QStringLiteral("until"), DatumOderNull(aFrist.OertlichBis)}});
    return frist;
}

QJsonObject Zahlungsobjekt(const Zahlungshinweis& aZahlung)
{
    QString art;
    switch (aZahlung.Art) {
    case Zahlungshinweis::Fall::Keiner: art = QStringLiteral("none"); break;
    case Zahlungshinweis::Fall::Zahlung: art = QStringLiteral("payment"); break;
    case Zahlungshinweis::Fall::Erstattung: art = QStringLiteral("refund"); break;
    case Zahlungshinweis::Fall::Null: art = QStringLiteral("zero"); break;
    }
    const bool betrag = aZahlung.Art != Zahlungshinweis::Fall::Keiner;
    return {{QStringLiteral("kind"), art},
            {QStringLiteral("amount"), betrag ? QJsonValue(aZahlung.Betrag.AlsCent()) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("recipient"), TextOderNull(aZahlung.Empfaenger)},
            {QStringLiteral("iban"), TextOderNull(aZahlung.IBAN)},
            {QStringLiteral("bic"), TextOderNull(aZahlung.BIC)},
            {QStringLiteral("reference"), TextOderNull(aZahlung.Verwendungszweck)},
            {QStringLiteral("credit_by"), DatumOderNull(aZahlung.GutschriftBis)},
            {QStringLiteral("direct_debit"), aZahlung.Lastschrift},
            {QStringLiteral("problem"), TextOderNull(aZahlung.Problem)},
            {QStringLiteral("girocode"), TextOderNull(aZahlung.GiroCode)}};
}

// The return as sent: its figures, Kz83, the due date and the payment.
void FuegeAnmeldungHinzu(QJsonObject& aDokument, const Felder& aFelder, const Anmeldungsansicht& aAnsicht)
{
    if (!aAnsicht.istGueltig())
        return;
    QJsonArray kennzahlen;
    for (const Anmeldungszeile& z : aAnsicht.Zeilen) {
        kennzahlen.append(QJsonObject{{QStringLiteral("code"), TextOderNull(z.Kennzahl)},
                                      {QStringLiteral("label"), z.Text},
                                      {QStringLiteral("value"), z.Dokumentwert},
                                      {QStringLiteral("shown"), z.Wert},
                                      {QStringLiteral("unit"), Einheit(aFelder, aAnsicht.Jahr, z)}});
        if (z.Kennzahl == QStringLiteral("83"))
            aDokument.insert(
                QStringLiteral("kz83"),
                QJsonObject{{QStringLiteral("value"), z.Dokumentwert},
                            {QStringLiteral("kind"),
                             z.Dokumentwert.trimmed().startsWith(QLatin1Char('-')) ? QStringLiteral("refund")
                                                                                   : QStringLiteral("payment")},
                            {QStringLiteral("text"), aAnsicht.Kz83Art}});
    }
    aDokument.insert(QStringLiteral("figures"), kennzahlen);
    aDokument.insert(QStringLiteral("due"), Faelligkeitsobjekt(aAnsicht.Zahlung.Frist));
    aDokument.insert(QStringLiteral("payment"), Zahlungsobjekt(aAnsicht.Zahlung.Zahlung));
}

QJsonArray Befundobjekte(const Befundliste& aBefunde)
{
    QJsonArray liste;
    for (const Befund& b : aBefunde)
        liste.append(
            QJsonObject{{QStringLiteral("kind"), b.istFehler() ? QStringLiteral("error") : QStringLiteral("hint")},
                        {QStringLiteral("code"), TextOderNull(b.Code)},
                        {QStringLiteral("rule"), TextOderNull(b.Regel)},
                        {QStringLiteral("figure"), TextOderNull(b.Kennzahl)},
                        {QStringLiteral("control"), TextOderNull(b.Steuerelement)},
                        {QStringLiteral("setting"), TextOderNull(Einstellungsschluessel(b.Steuerelement))},
                        {QStringLiteral("field"), TextOderNull(b.Feld)},
                        {QStringLiteral("path"), TextOderNull(b.Feldpfad)},
                        {QStringLiteral("text"), b.Text}});
    return liste;
}

QJsonArray Historienliste(const QList<Uebermittlung>& aHistorie)
{
    QJsonArray liste;
    for (const Uebermittlung& u : aHistorie)
        liste.append(
            QJsonObject{{QStringLiteral("time"),
                         u.Zeit.isValid() ? QJsonValue(u.Zeit.toString(Qt::ISODate)) : QJsonValue(QJsonValue::Null)},
                        {QStringLiteral("kind"), TextOderNull(u.Art)},
                        {QStringLiteral("period"), TextOderNull(u.Zeitraum)},
                        {QStringLiteral("year"), u.Jahr != 0 ? QJsonValue(u.Jahr) : QJsonValue(QJsonValue::Null)},
                        {QStringLiteral("elster_tax_number"), TextOderNull(u.Steuernummer)},
                        {QStringLiteral("test"), u.Test},
                        {QStringLiteral("file_for_portal"), u.Datei},
                        {QStringLiteral("corrected"), u.Berichtigt},
                        {QStringLiteral("accepted"), u.Angenommen},
                        {QStringLiteral("ticket"), TextOderNull(u.Ticket)},
                        {QStringLiteral("eric_error"), u.Fehlernummer},
                        {QStringLiteral("kz83"), TextOderNull(u.Kz83)},
                        {QStringLiteral("base_name"), TextOderNull(u.Basis)},
                        {QStringLiteral("result"), ErgebnisText(u)},
                        {QStringLiteral("readable"), u.Lesbar},
                        {QStringLiteral("problem"), TextOderNull(u.Problem)}});
    return liste;
}

QJsonArray Meldungsliste(const QList<DialogeKonsole::Meldung>& aMeldungen)
{
    QJsonArray liste;
    for (const DialogeKonsole::Meldung& m : aMeldungen) {
        const QString art = m.art == DialogeKonsole::Art::Fehler ? QStringLiteral("error")
            : m.art == DialogeKonsole::Art::Warnung              ? QStringLiteral("warning")
                                                                 : QStringLiteral("hint");
        liste.append(QJsonObject{{QStringLiteral("kind"), art}, {QStringLiteral("text"), m.Text}});
    }
    return liste;
}

QJsonObject Anmeldungsobjekt(const Felder& aFelder, int aJahr)
{
    return {{QStringLiteral("kind"), Anmeldungsname(aFelder.Art)},
            {QStringLiteral("year"), aJahr},
            {QStringLiteral("period"),
             aFelder.OptUStVARB() ? TextOderNull(aFelder.PeriodeCombo) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("tax_number"), aFelder.FASteuernummerEdit},
            {QStringLiteral("elster_tax_number"), aFelder.FAElsterSteuernummerEdit},
            {QStringLiteral("tax_office"),
             QJsonObject{{QStringLiteral("name"), TextOderNull(aFelder.FAFinanzamtEdit)},
                         {QStringLiteral("number"),
                          aFelder.FinanzamtNummer() != 0 ? QJsonValue(aFelder.FinanzamtNummer())
                                                         : QJsonValue(QJsonValue::Null)}}}};
}

QJsonArray Dateiliste(const QStringList& aDateien)
{
    QJsonArray liste;
    for (const QString& d : aDateien)
        liste.append(QDir::toNativeSeparators(d));
    return liste;
}

void Schreibe(const QJsonObject& aDokument)
{
    const QByteArray text = QJsonDocument(aDokument).toJson(QJsonDocument::Indented);
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
}
} // namespace

QString JsonName(Aktion aAktion)
{
    switch (aAktion) {
    case Aktion::Check: return QStringLiteral("check");
    case Aktion::Anzeigen: return QStringLiteral("show");
    case Aktion::Pruefen: return QStringLiteral("validate");
    case Aktion::Testsendung: return QStringLiteral("test-send");
    case Aktion::Senden: return QStringLiteral("send");
    case Aktion::Drucken: return QStringLiteral("print");
    case Aktion::MeinElster: return QStringLiteral("export");
    case Aktion::Historie: return QStringLiteral("history");
    }
    return {};
}

QJsonObject ErstelleJsonBericht(const Laufbericht& aBericht)
{
    const Aktionsergebnis* e = aBericht.ergebnis;
    QJsonObject d{{QStringLiteral("version"), JsonBerichtVersion},
                  {QStringLiteral("program"), HoleDateiVersion()},
                  {QStringLiteral("eric"), TextOderNull(aBericht.EricRelease)},
                  {QStringLiteral("action"),
                   aBericht.aktion ? QJsonValue(JsonName(*aBericht.aktion)) : QJsonValue(QJsonValue::Null)},
                  {QStringLiteral("exit_code"), aBericht.Exitcode},
                  {QStringLiteral("outcome"), e ? Ausgangsname(e->ausgang) : AusgangOhneAktion(aBericht.Exitcode)},
                  {QStringLiteral("messages"), Meldungsliste(aBericht.Meldungen)}};
    if (aBericht.felder) {
        const int jahr = e && e->Jahr != 0 ? e->Jahr : aBericht.felder->JahrSE;
        d.insert(QStringLiteral("filing"), Anmeldungsobjekt(*aBericht.felder, jahr));
    }
    if (!e)
        return d;
    if (!e->Fehler.isEmpty())
        d.insert(QStringLiteral("error"), e->Fehler);
    if (!e->Freigaben.isEmpty()) {
        QJsonObject bereitschaft;
        for (auto it = e->Freigaben.cbegin(); it != e->Freigaben.cend(); ++it)
            bereitschaft.insert(it.key() == Aktion::Drucken ? QStringLiteral("print") : JsonName(it.key()),
                                Bereitschaftsobjekt(it.value()));
        d.insert(QStringLiteral("readiness"), bereitschaft);
    }
    if (e->Anmeldung && aBericht.felder)
        FuegeAnmeldungHinzu(d, *aBericht.felder, *e->Anmeldung);
    if (e->aktion == Aktion::Pruefen || e->aktion == Aktion::Testsendung || e->aktion == Aktion::Senden
        || e->aktion == Aktion::MeinElster)
        d.insert(QStringLiteral("findings"), Befundobjekte(e->Befunde));
    if (e->aktion == Aktion::MeinElster)
        d.insert(QStringLiteral("checked_by_eric"), e->Geprueft);
    if (e->aktion == Aktion::Pruefen || e->aktion == Aktion::Testsendung || e->aktion == Aktion::Senden) {
        d.insert(QStringLiteral("transmission"),
                 QJsonObject{{QStringLiteral("result"), e->Ergebnis},
                             {QStringLiteral("test"), e->Test},
                             {QStringLiteral("base_name"), TextOderNull(e->Basis)},
                             {QStringLiteral("eric_error"), e->EricFehler},
                             {QStringLiteral("eric_text"), TextOderNull(e->EricText)},
                             {QStringLiteral("ticket"), TextOderNull(e->Ticket)},
                             {QStringLiteral("corrected"), e->Berichtigt}});
    }
    d.insert(QStringLiteral("files"), Dateiliste(e->Dateien));
    if (e->aktion == Aktion::Historie)
        d.insert(QStringLiteral("history"), Historienliste(e->Historie));
    return d;
}

void SchreibeJsonBericht(const Laufbericht& aBericht)
{
    Schreibe(ErstelleJsonBericht(aBericht));
}

void SchreibeJsonFehler(int aExitcode, const QString& aText)
{
    Laufbericht bericht;
    bericht.Exitcode = aExitcode;
    bericht.Meldungen.append({DialogeKonsole::Art::Fehler, aText});
    SchreibeJsonBericht(bericht);
}
