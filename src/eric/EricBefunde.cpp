#include "eric/EricBefunde.h"

#include "basis/Anschrift.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <pugixml.hpp>

namespace {
QString Q(const char* aText)
{
    return QString::fromUtf8(aText);
}

struct Steuerelementziel {
    QString name;
    QString steuerelement;
    QString seite;
};

// The address elements of the document, by member, with the name a finding gives the field; the
// data supplier's block calls its street "Strasse".
struct Anschriftelement {
    QString Anschrift::*Wert;
    const char* element;
    const char* name;
};
constexpr Anschriftelement Anschriftelemente[] = {
    {&Anschrift::Firma, "Bezeichnung", "Firma"},
    {&Anschrift::Name, "Name", "Name"},
    {&Anschrift::Vorname, "Vorname", "Vorname"},
    {&Anschrift::Strasse, "Str", "Strasse"},
    {&Anschrift::HNr, "Hausnummer", "HNr."},
    {&Anschrift::HNrZusatz, "HNrZusatz", "HNr.-Zusatz"},
    {&Anschrift::Ort, "Ort", "Ort"},
    {&Anschrift::PLZ, "PLZ", "PLZ"},
    {&Anschrift::Telefon, "Telefon", "Telefon"},
    {&Anschrift::EMail, "Email", "EMail"},
};

// Each role's block in the document, the words its findings' names begin with and its page.
struct Anschriftblock {
    Anschriftrolle rolle;
    const char* block;
    const char* vorsatz;
    const char* seite;
};
constexpr Anschriftblock Anschriftbloecke[] = {
    {Anschriftrolle::Unternehmer, "Unternehmer", "", "PersDatenPage"},
    {Anschriftrolle::Datenlieferant, "DatenLieferant", "Datenlieferant ", "PersDatenPage"},
    {Anschriftrolle::Berater, "Berater", "Berater ", "BeraterPage"},
};

// The fields of the document that the window's controls fill, by the last two steps of their path
// (the parent decides between the company, the data supplier and the advisor).
QHash<QString, Steuerelementziel> Steuerelementtabelle()
{
    static const char* const feste[][4] = {
        {"*/Steuernummer", "Steuernummer", "FASteuernummerEdit", "SteuernummerPage"},
        {"*/Zeitraum", "Zeitraum", "PeriodeCombo", "OptionenPage"},
        {"*/Jahr", "Jahr", "JahrSE", "OptionenPage"},
        {"*/Kz23_Begruendung", "Begründung", "Kz23_BegruendungEdit", "OptionenPage"},
        {"*/Kz70", "Wechsel zur Regelbesteuerung am", "Kz70Edit", "OptionenPage"},
        {"*/Kz38", "[38] SVZ-Beitrag", "OptSVZEdit", "OptionenPage"},
        {"*/Kz10", "[10] Berichtigte Anmeldung", "K10CB", "OptionenPage"},
        {"*/Kz22", "[22] Belege beigefügt", "K22CB", "OptionenPage"},
        {"*/Kz23", "[23] Ergänzende Angaben zur Steuermeldung", "K23CB", "OptionenPage"},
        {"*/Kz26", "[26] Widerrufen der Einzugsermächtigung", "K26CB", "OptionenPage"},
        {"*/Kz29", "[29] Verrechnen des Erstattungsbeitrages erwünscht", "K29CB", "OptionenPage"},
    };
    QHash<QString, Steuerelementziel> tabelle;
    for (const auto& [pfad, name, steuerelement, seite] : feste)
        tabelle.insert(Q(pfad), {Q(name), Q(steuerelement), Q(seite)});
    for (const Anschriftblock& b : Anschriftbloecke)
        for (const Anschriftelement& e : Anschriftelemente)
            if (const char* steuerelement = Steuerelement(b.rolle, e.Wert)) {
                const bool lieferantenstrasse =
                    b.rolle == Anschriftrolle::Datenlieferant && e.Wert == &Anschrift::Strasse;
                tabelle.insert(Q(b.block) + QLatin1Char('/') + Q(lieferantenstrasse ? "Strasse" : e.element),
                               {Q(b.vorsatz) + Q(e.name), Q(steuerelement), Q(b.seite)});
            }
    return tabelle;
}

const QHash<QString, Steuerelementziel>& Steuerelemente()
{
    static const QHash<QString, Steuerelementziel> tabelle = Steuerelementtabelle();
    return tabelle;
}

// The figures in the order of the form's lines, each with its short text.
const QList<std::pair<QString, QString>>& Formularzeilen()
{
    static const QList<std::pair<QString, QString>> zeilen = {
        {QStringLiteral("09"), QStringLiteral("Hersteller- / Beraterkennung")},
        {QStringLiteral("10"), QStringLiteral("berichtigte Anmeldung")},
        {QStringLiteral("22"), QStringLiteral("Belege werden gesondert eingereicht")},
        {QStringLiteral("23"), QStringLiteral("ergänzende Angaben zur Steueranmeldung")},
        {QStringLiteral("26"), QStringLiteral("Einzugsermächtigung wird ausnahmsweise widerrufen")},
        {QStringLiteral("29"), QStringLiteral("Verrechnung des Erstattungsbetrags erwünscht")},
        {QStringLiteral("41"), QStringLiteral("innergemeinschaftliche Lieferungen an Abnehmer mit USt-IdNr.")},
        {QStringLiteral("44"),
         QStringLiteral("innergemeinschaftliche Lieferungen neuer Fahrzeuge an Abnehmer mit USt-IdNr.")},
        {QStringLiteral("49"),
         QStringLiteral("innergemeinschaftliche Lieferungen neuer Fahrzeuge außerhalb eines Unternehmens")},
        {QStringLiteral("43"), QStringLiteral("weitere steuerfreie Umsätze mit Vorsteuerabzug")},
        {QStringLiteral("48"), QStringLiteral("steuerfreie Umsätze ohne Vorsteuerabzug")},
        {QStringLiteral("81"), QStringLiteral("steuerpflichtige Umsätze zum Steuersatz von 19 %")},
        {QStringLiteral("86"), QStringLiteral("steuerpflichtige Umsätze zum Steuersatz von 7 %")},
        {QStringLiteral("87"), QStringLiteral("Umsätze zum Steuersatz von 0 %")},
        {QStringLiteral("35"), QStringLiteral("Umsätze zu anderen Steuersätzen (Bemessungsgrundlage)")},
        {QStringLiteral("36"), QStringLiteral("Umsätze zu anderen Steuersätzen (Steuer)")},
        {QStringLiteral("77"), QStringLiteral("land- und forstwirtschaftliche Lieferungen an Abnehmer mit USt-IdNr.")},
        {QStringLiteral("76"), QStringLiteral("Umsätze mit Steuer nach § 24 UStG (Bemessungsgrundlage)")},
        {QStringLiteral("80"), QStringLiteral("Umsätze mit Steuer nach § 24 UStG (Steuer)")},
        {QStringLiteral("91"), QStringLiteral("steuerfreie innergemeinschaftliche Erwerbe")},
        {QStringLiteral("89"), QStringLiteral("innergemeinschaftliche Erwerbe zu 19 %")},
        {QStringLiteral("93"), QStringLiteral("innergemeinschaftliche Erwerbe zu 7 %")},
        {QStringLiteral("90"), QStringLiteral("innergemeinschaftliche Erwerbe zu 0 %")},
        {QStringLiteral("95"),
         QStringLiteral("innergemeinschaftliche Erwerbe zu anderen Steuersätzen (Bemessungsgrundlage)")},
        {QStringLiteral("98"), QStringLiteral("innergemeinschaftliche Erwerbe zu anderen Steuersätzen (Steuer)")},
        {QStringLiteral("94"),
         QStringLiteral("innergemeinschaftliche Erwerbe neuer Fahrzeuge ohne USt-IdNr. (Bemessungsgrundlage)")},
        {QStringLiteral("96"),
         QStringLiteral("innergemeinschaftliche Erwerbe neuer Fahrzeuge ohne USt-IdNr. (Steuer)")},
        {QStringLiteral("42"), QStringLiteral("Lieferungen des ersten Abnehmers bei Dreiecksgeschäften")},
        {QStringLiteral("60"), QStringLiteral("Umsätze, für die der Leistungsempfänger die Steuer schuldet")},
        {QStringLiteral("21"), QStringLiteral("nicht steuerbare sonstige Leistungen im übrigen Gemeinschaftsgebiet")},
        {QStringLiteral("45"), QStringLiteral("übrige nicht steuerbare Umsätze")},
        {QStringLiteral("46"),
         QStringLiteral(
             "sonstige Leistungen eines im Ausland ansässigen Unternehmers (§ 13b Abs. 1) (Bemessungsgrundlage)")},
        {QStringLiteral("47"),
         QStringLiteral("sonstige Leistungen eines im Ausland ansässigen Unternehmers (§ 13b Abs. 1) (Steuer)")},
        {QStringLiteral("73"),
         QStringLiteral(
             "Lieferungen sicherungsübereigneter Gegenstände und Umsätze nach GrEStG (Bemessungsgrundlage)")},
        {QStringLiteral("74"),
         QStringLiteral("Lieferungen sicherungsübereigneter Gegenstände und Umsätze nach GrEStG (Steuer)")},
        {QStringLiteral("84"), QStringLiteral("andere Leistungen nach § 13b (Bemessungsgrundlage)")},
        {QStringLiteral("85"), QStringLiteral("andere Leistungen nach § 13b (Steuer)")},
        {QStringLiteral("66"), QStringLiteral("Vorsteuerbeträge aus Rechnungen von anderen Unternehmern")},
        {QStringLiteral("61"), QStringLiteral("Vorsteuer aus innergemeinschaftlichem Erwerb")},
        {QStringLiteral("62"), QStringLiteral("entstandene Einfuhrumsatzsteuer")},
        {QStringLiteral("67"), QStringLiteral("Vorsteuer aus Leistungen nach § 13b")},
        {QStringLiteral("63"), QStringLiteral("Vorsteuer nach allgemeinen Durchschnittssätzen")},
        {QStringLiteral("64"), QStringLiteral("Berichtigung des Vorsteuerabzugs")},
        {QStringLiteral("59"), QStringLiteral("Vorsteuerabzug für innergemeinschaftliche Lieferungen neuer Fahrzeuge")},
        {QStringLiteral("65"), QStringLiteral("Steuer infolge Wechsels der Besteuerungsform")},
        {QStringLiteral("69"), QStringLiteral("in Rechnungen unrichtig oder unberechtigt ausgewiesene Steuerbeträge")},
        {QStringLiteral("39"), QStringLiteral("Abzug der festgesetzten Sondervorauszahlung")},
        {QStringLiteral("83"), QStringLiteral("verbleibende Umsatzsteuer-Vorauszahlung / Überschuss")},
        {QStringLiteral("50"), QStringLiteral("Minderung der Bemessungsgrundlage nach § 17")},
        {QStringLiteral("37"), QStringLiteral("Minderung der abziehbaren Vorsteuerbeträge nach § 17")},
        {QStringLiteral("70"),
         QStringLiteral("Datum des Wechsels von der Kleinunternehmer-Regelung zur Regelbesteuerung")},
        {QStringLiteral("38"), QStringLiteral("Sondervorauszahlung")},
    };
    return zeilen;
}

const QHash<QString, QString>& Kennzahltexte()
{
    static const QHash<QString, QString> tabelle = [] {
        QHash<QString, QString> t;
        for (const auto& [kz, text] : Formularzeilen())
            t.insert(kz, text);
        return t;
    }();
    return tabelle;
}

QString Wert(const pugi::xml_node& aKnoten, const char* aName)
{
    return Q(aKnoten.child_value(aName)).trimmed();
}
} // namespace

QString Kennzahltext(const QString& aKennzahl)
{
    return Kennzahltexte().value(aKennzahl);
}

int Formularzeile(const QString& aKennzahl)
{
    const QList<std::pair<QString, QString>>& zeilen = Formularzeilen();
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        if (zeilen[i].first == aKennzahl)
            return int(i);
    return int(zeilen.size());
}

Feldziel OrdneFeldZu(const QString& aFeldpfad)
{
    static const QRegularExpression index(QStringLiteral("\\[\\d+\\]"));
    QString pfad = aFeldpfad;
    pfad.remove(index);
    const QStringList schritte = pfad.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (schritte.isEmpty())
        return {};
    const QString letzter = schritte.last();
    const QString eltern = schritte.size() > 1 ? schritte[schritte.size() - 2] : QString();
    const auto& tabelle = Steuerelemente();
    auto treffer = tabelle.constFind(eltern + QLatin1Char('/') + letzter);
    if (treffer == tabelle.constEnd())
        treffer = tabelle.constFind(QStringLiteral("*/") + letzter);
    static const QRegularExpression kennzahl(QStringLiteral("^Kz(\\d\\d)$"));
    const QRegularExpressionMatch m = kennzahl.match(letzter);
    if (treffer != tabelle.constEnd())
        return {treffer->name, treffer->steuerelement, treffer->seite, m.hasMatch() ? m.captured(1) : QString()};
    if (m.hasMatch()) {
        const QString kz = m.captured(1);
        const QString text = Kennzahltext(kz);
        return {QStringLiteral("Kz ") + kz + (text.isEmpty() ? QString() : QStringLiteral(": ") + text), QString(),
                QStringLiteral("AnmeldungPage"), kz};
    }
    return {letzter, QString(), QString(), QString()};
}

Befundliste LiesBefunde(const QString& aErgebnis, std::int32_t aFehler)
{
    Befundliste liste;
    if (aFehler == EricSchemaFehler) {
        // The first line is the number's general text; the details follow line by line.
        QStringList zeilen = aErgebnis.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);
        if (zeilen.size() > 1)
            zeilen.removeFirst();
        Befund b;
        b.Text = zeilen.join(QStringLiteral("; ")).trimmed();
        if (!b.Text.isEmpty())
            liste << b;
        return liste;
    }
    const QByteArray utf8 = aErgebnis.toUtf8();
    pugi::xml_document dokument;
    if (!dokument.load_buffer(utf8.constData(), size_t(utf8.size())))
        return liste;
    for (const pugi::xml_node eintrag : dokument.document_element().children()) {
        const QString name = Q(eintrag.name());
        if (name != QStringLiteral("FehlerRegelpruefung") && name != QStringLiteral("Hinweis"))
            continue;
        // A plain text Hinweis (the answer of a transmission) is no finding of the check.
        if (!eintrag.child("Text") && !eintrag.child("Feldidentifikator"))
            continue;
        Befund b;
        b.art = name == QStringLiteral("Hinweis") ? Befund::Art::Hinweis : Befund::Art::Fehler;
        b.Feldpfad = Wert(eintrag, "Feldidentifikator");
        b.Regel = Wert(eintrag, "RegelName");
        b.Code = Wert(eintrag, b.istFehler() ? "FachlicheFehlerId" : "FachlicheHinweisId");
        b.Text = Wert(eintrag, "Text");
        const Feldziel ziel = OrdneFeldZu(b.Feldpfad);
        b.Feld = ziel.Feld;
        b.Steuerelement = ziel.Steuerelement;
        b.Seite = ziel.Seite;
        b.Kennzahl = ziel.Kennzahl;
        liste << b;
    }
    return liste;
}
