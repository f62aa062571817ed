#include "app/CheckEingaben.h"

#include "app/Texte.h"
#include "basis/Feldbezeichnung.h"
#include "basis/Text.h"
#include "eric/Texte.h"
#include "figures/Formular.h"
#include "figures/Waehrung.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <span>

namespace {

// A field as the hints name it: its label in quotes.
QString Bezeichnung(const QString& aName)
{
    return QLatin1Char('"') + Feldbezeichnung(aName) + QLatin1Char('"');
}

class Pruefung {
public:
    explicit Pruefung(CheckErgebnis& aErgebnis) : mErgebnis(aErgebnis) { }

    void Toene(const char* aName, Farbe aFarbe)
    {
        const QString name = QString::fromLatin1(aName);
        if (const auto it = mFehler.constFind(name); it != mFehler.cend()) {
            mErgebnis.Toenungen.append({name, Farbe::PflichtLeer, *it});
            mErgebnis.SendeBereit = false;
            return;
        }
        if (const auto it = mHinweise.constFind(name); it != mHinweise.cend() && aFarbe == Farbe::Normal) {
            mErgebnis.Toenungen.append({name, Farbe::Hinweis, *it});
            return;
        }
        mErgebnis.Toenungen.append({name, aFarbe, {}});
    }
    // What the user should know about a value that goes in as it is, though not as typed: the field
    // turns light yellow and says so; nothing is blocked.
    void Hinweis(const char* aName, const QString& aHinweis) { mHinweise.insert(QString::fromLatin1(aName), aHinweis); }
    // Required field: missing makes it light red; optional field: missing makes it light yellow.
    void Pflicht(const char* aName, const QString& aWert)
    {
        Toene(aName, aWert.isEmpty() ? Farbe::PflichtLeer : Farbe::Normal);
    }
    void Optional(const char* aName, const QString& aWert)
    {
        Toene(aName, aWert.isEmpty() ? Farbe::Hinweis : Farbe::Normal);
    }

    // What the document would refuse in a filled field; the field is then marked when it is tinted.
    // The first fault of a field is the one it shows.
    void Fehler(const char* aName, const QString& aHinweis)
    {
        const QString name = QString::fromLatin1(aName);
        if (!mFehler.contains(name))
            mFehler.insert(name, aHinweis.arg(Bezeichnung(name)));
    }
    void Fehler(const char* aName, const QString& aHinweis, const QString& aArg)
    {
        const QString name = QString::fromLatin1(aName);
        if (!mFehler.contains(name))
            mFehler.insert(name, aHinweis.arg(Bezeichnung(name), aArg));
    }
    // Character set and the schema's length.
    void Text(const char* aName, const QString& aWert, int aLaenge)
    {
        const QString wert = ElsterWert(aWert);
        if (const std::optional<char32_t> z = FremdesZeichen(wert))
            Fehler(aName, TextePruefung::ZeichenNichtErlaubt, ZeichenAnzeige(*z));
        else if (wert.size() > aLaenge)
            Fehler(aName, TextePruefung::ZuLang, QString::number(aLaenge));
    }
    void Hausnummer(const char* aNummer, const QString& aWert, const char* aZusatz, const QString& aZusatzWert)
    {
        Text(aNummer, aWert, 1000);
        Text(aZusatz, aZusatzWert, 1000);
        if (ElsterWert(aWert).isEmpty())
            return;
        const ::Hausnummer h = TeileHausnummer(ElsterWert(aWert), ElsterWert(aZusatzWert));
        if (!h.Gueltig)
            Fehler(aNummer, TextePruefung::HausnummerOhneZiffer);
        else if (h.Nummer.size() > 9)
            Fehler(aNummer, TextePruefung::HausnummerZuLang);
        else if (h.Zusatz.size() > 15)
            Fehler(ElsterWert(aZusatzWert).isEmpty() ? aNummer : aZusatz, TextePruefung::ZuLang, QStringLiteral("15"));
    }
    void PLZ(const char* aName, const QString& aWert)
    {
        static const QRegularExpression fuenf(QStringLiteral("^[0-9]{5}$"));
        const QString wert = ElsterWert(aWert);
        if (!wert.isEmpty() && !fuenf.match(wert).hasMatch())
            Fehler(aName, TextePruefung::PLZ);
    }
    // A value the document composes from several fields: every filled field is marked.
    void Zusammen(std::initializer_list<std::pair<const char*, const QString*>> aFelder, const QString& aWas,
                  qsizetype aLaenge, int aGrenze)
    {
        if (aLaenge <= aGrenze)
            return;
        for (const auto& [name, wert] : aFelder)
            if (!ElsterWert(*wert).isEmpty()) {
                const QString n = QString::fromLatin1(name);
                if (!mFehler.contains(n))
                    mFehler.insert(n,
                                   TextePruefung::ZusammenZuLang.arg(Bezeichnung(n), aWas, QString::number(aGrenze)));
            }
    }

private:
    CheckErgebnis& mErgebnis;
    QHash<QString, QString> mFehler;
    QHash<QString, QString> mHinweise;
};

// A real day written TT.MM.JJJJ, as the schema takes Kz70 (no year 0000).
std::optional<QDate> TagTTMMJJJJ(const QString& aText)
{
    static const QRegularExpression muster(QStringLiteral("^(\\d\\d)\\.(\\d\\d)\\.(\\d{4})$"));
    const QRegularExpressionMatch m = muster.match(aText);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate tag(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!tag.isValid() || tag.year() < 1)
        return std::nullopt;
    return tag;
}

// What the document asks of one member of an address: filled or not (a required field is light red
// while empty, an optional one light yellow) and what it takes.
enum class Regel { Text, Hausnummer, PLZ };
struct Anschriftregel {
    QString Anschrift::*Wert;
    bool Pflicht;
    Regel Art;
    int Laenge; // the schema's length for a Text
};

// Entrepreneur and adviser, in the order their fields are tinted. The house number brings its
// addition along; the postcode is a German one of five digits.
constexpr Anschriftregel Vollanschrift[] = {
    {&Anschrift::Firma, false, Regel::Text, 50},   {&Anschrift::EMail, false, Regel::Text, 70},
    {&Anschrift::Telefon, false, Regel::Text, 20}, {&Anschrift::Name, true, Regel::Text, 60},
    {&Anschrift::Vorname, true, Regel::Text, 30},  {&Anschrift::Strasse, true, Regel::Text, 33},
    {&Anschrift::HNr, true, Regel::Hausnummer, 0}, {&Anschrift::PLZ, true, Regel::PLZ, 0},
    {&Anschrift::Ort, true, Regel::Text, 34},
};

// A data supplier of its own: one street line, and a postcode of any country.
constexpr Anschriftregel Lieferantenanschrift[] = {
    {&Anschrift::Name, true, Regel::Text, 45},     {&Anschrift::Strasse, true, Regel::Text, 30},
    {&Anschrift::PLZ, true, Regel::Text, 12},      {&Anschrift::Ort, true, Regel::Text, 30},
    {&Anschrift::Telefon, false, Regel::Text, 20}, {&Anschrift::EMail, false, Regel::Text, 70},
};

std::span<const Anschriftregel> Regeln(Anschriftrolle aRolle)
{
    if (aRolle == Anschriftrolle::Datenlieferant)
        return Lieferantenanschrift;
    return Vollanschrift;
}

bool Vollstaendig(Anschriftrolle aRolle, const Anschrift& aAnschrift)
{
    for (const Anschriftregel& r : Regeln(aRolle))
        if (r.Pflicht && (aAnschrift.*r.Wert).isEmpty())
            return false;
    return true;
}

// What the document would refuse in the address's filled fields.
void PruefeWerte(Pruefung& p, Anschriftrolle aRolle, const Anschrift& aAnschrift)
{
    for (const Anschriftregel& r : Regeln(aRolle)) {
        const char* name = Steuerelement(aRolle, r.Wert);
        switch (r.Art) {
        case Regel::Text: p.Text(name, aAnschrift.*r.Wert, r.Laenge); break;
        case Regel::Hausnummer:
            p.Hausnummer(name, aAnschrift.HNr, Steuerelement(aRolle, &Anschrift::HNrZusatz), aAnschrift.HNrZusatz);
            break;
        case Regel::PLZ: p.PLZ(name, aAnschrift.*r.Wert); break;
        }
    }
}

void Toene(Pruefung& p, Anschriftrolle aRolle, const Anschrift& aAnschrift)
{
    for (const Anschriftregel& r : Regeln(aRolle)) {
        const char* name = Steuerelement(aRolle, r.Wert);
        if (r.Pflicht)
            p.Pflicht(name, aAnschrift.*r.Wert);
        else
            p.Optional(name, aAnschrift.*r.Wert);
    }
}

} // namespace

CheckErgebnis CheckEingaben(const Felder& f, const DateiPruefung& aDateiExistiert)
{
    CheckErgebnis e;
    const auto existiert = [&](const QString& aPfad) {
        return aDateiExistiert ? aDateiExistiert(aPfad) : QFileInfo(aPfad).isFile();
    };
    const int periode = PeriodeComboEintraege().indexOf(f.PeriodeCombo);
    const bool zertifikatDa = !f.AuthFileFNEdit.isEmpty() && existiert(f.AuthFileFNEdit);

    // Readiness: each rule can only take a flag away.
    if (f.FALandIndex < 0 || f.FALandIndex >= f.FALandListe.size())
        e.SendeBereit = false;
    if (f.FAFinanzamtIndex < 0 || f.FAFinanzamtIndex >= f.FAFinanzamtListe.size())
        e.SendeBereit = false;
    if (f.FASteuernummerEdit.isEmpty())
        e.DruckBereit = false;
    if (f.FAElsterSteuernummerEdit.size() != 13)
        e.SendeBereit = false;
    if (f.AuthActiveCB && !zertifikatDa)
        e.SendeBereit = false;
    if (!Vollstaendig(Anschriftrolle::Unternehmer, f.Unternehmer))
        e.DruckBereit = false;
    if (f.DatenLieferantRB2 && !Vollstaendig(Anschriftrolle::Datenlieferant, f.Datenlieferant))
        e.SendeBereit = false;
    if (f.BeraterUseCB && !Vollstaendig(Anschriftrolle::Berater, f.Berater))
        e.DruckBereit = false;
    if (f.ProxyUseCB
        && (f.ProxyHostEdit.isEmpty() || f.ProxyPortEdit < 0 || f.ProxyPortEdit > 65535 || f.ProxyUserEdit.isEmpty()
            || f.ProxyPassword1Edit != f.ProxyPassword2Edit || f.ProxyProtokollCombo.isEmpty()))
        e.SendeBereit = false;
    if (f.PfadFNEdit.isEmpty() || f.JahrSE <= 1990 || f.JahrSE >= 2100)
        e.DruckBereit = false;
    if (!((periode >= 0 && periode <= 11) || (periode >= 14 && periode <= 17))) {
        e.SendeBereit = false;
        // The period comes from the host: only there can it be mended.
        e.Sperrgruende << TextePruefung::ZeitraumNichtVerwendbar(f.PeriodeCombo);
    }
    if (!f.EricStartfehler.isEmpty())
        e.Sperrgruende << f.EricStartfehler;
    if (const QString fehlt = FehlendeDatenartversion(f); !fehlt.isEmpty())
        e.Sperrgruende << fehlt;
    if (!f.AnmeldungFehler.isEmpty())
        e.Sperrgruende << TextePruefung::AnmeldungAbgelehnt(f.AnmeldungFehler);
    if (!e.Sperrgruende.isEmpty())
        e.SendeBereit = false;

    // Tints; the fields of a switched-off group keep theirs, except the certificate's.
    Pruefung p(e);

    // What the document takes: the official character set, the schema's lengths and patterns.
    PruefeWerte(p, Anschriftrolle::Unternehmer, f.Unternehmer);
    static const QRegularExpression widnr(QStringLiteral("^DE[0-9]{9}$"));
    if (!ElsterWert(f.PDWIdNrEdit).isEmpty() && !widnr.match(ElsterWert(f.PDWIdNrEdit)).hasMatch())
        p.Fehler("PDWIdNrEdit", TextePruefung::WIdNr);
    if (!f.DatenLieferantRB2) {
        // The supplier block is composed of the business's own fields, with shorter limits.
        const Anschrift& u = f.Unternehmer;
        const auto feld = [&u](QString Anschrift::*aWert) {
            return std::pair{Steuerelement(Anschriftrolle::Unternehmer, aWert), &(u.*aWert)};
        };
        p.Zusammen({feld(&Anschrift::Name), feld(&Anschrift::Vorname)}, TextePruefung::NameDesLieferanten,
                   NameVorname(u).size(), 45);
        p.Zusammen({feld(&Anschrift::Strasse), feld(&Anschrift::HNr), feld(&Anschrift::HNrZusatz)},
                   TextePruefung::StrasseDesLieferanten, StrasseMitNummer(u).size(), 30);
        p.Zusammen({feld(&Anschrift::Ort)}, TextePruefung::OrtDesLieferanten, ElsterWert(u.Ort).size(), 30);
    } else {
        PruefeWerte(p, Anschriftrolle::Datenlieferant, f.Datenlieferant);
    }
    if (f.BeraterUseCB)
        PruefeWerte(p, Anschriftrolle::Berater, f.Berater);
    if (f.K23CB && ElsterWert(f.Kz23_BegruendungEdit).isEmpty())
        p.Fehler("Kz23_BegruendungEdit", TextePruefung::BegruendungFehlt);
    p.Text("Kz23_BegruendungEdit", f.Kz23_BegruendungEdit, 180);

    // The 13-digit number begins with the number of its office: one left from another office is no
    // longer this taxpayer's number there.
    if (const int amt = f.FinanzamtNummer(); amt > 0 && f.FAElsterSteuernummerEdit.size() == 13
        && !f.FAElsterSteuernummerEdit.startsWith(QString::number(amt).rightJustified(4, QLatin1Char('0'))))
        p.Fehler("FAElsterSteuernummerEdit", TextePruefung::ElsterSteuernummerAnderesAmt, QString::number(amt));
    p.Pflicht("FASteuernummerEdit", f.FASteuernummerEdit);
    p.Toene("FAElsterSteuernummerEdit", f.FAElsterSteuernummerEdit.size() == 13 ? Farbe::Normal : Farbe::PflichtLeer);
    if (f.AuthActiveCB) {
        // A stored password is the less safe choice, so a filled field is the one that is marked.
        p.Toene("AuthPasswordEdit", f.AuthPasswordEdit.isEmpty() ? Farbe::Normal : Farbe::Hinweis);
        p.Toene("AuthFileFNEdit", zertifikatDa ? Farbe::Normal : Farbe::PflichtLeer);
    } else {
        p.Toene("AuthPasswordEdit", Farbe::Normal);
        p.Toene("AuthFileFNEdit", Farbe::Normal);
    }
    Toene(p, Anschriftrolle::Unternehmer, f.Unternehmer);
    if (f.DatenLieferantRB2)
        Toene(p, Anschriftrolle::Datenlieferant, f.Datenlieferant);
    if (f.BeraterUseCB)
        Toene(p, Anschriftrolle::Berater, f.Berater);
    if (f.ProxyUseCB) {
        p.Pflicht("ProxyHostEdit", f.ProxyHostEdit);
        p.Pflicht("ProxyUserEdit", f.ProxyUserEdit);
        // A port is 0 to 65535; a stored value that is no number (-1) is shown empty and marked.
        p.Toene("ProxyPortEdit", f.ProxyPortEdit >= 0 && f.ProxyPortEdit <= 65535 ? Farbe::Normal : Farbe::PflichtLeer);
        const Farbe pw = f.ProxyPassword1Edit != f.ProxyPassword2Edit ? Farbe::PflichtLeer
            : f.ProxyPassword1Edit.isEmpty()                          ? Farbe::Hinweis
                                                                      : Farbe::Normal;
        p.Toene("ProxyPassword1Edit", pw);
        p.Toene("ProxyPassword2Edit", pw);
    }
    // Fields the checks above added; each is listed always, so a mended value loses its mark.
    p.Toene(Steuerelement(Anschriftrolle::Unternehmer, &Anschrift::HNrZusatz), Farbe::Normal);
    p.Toene("PDWIdNrEdit", Farbe::Normal);
    if (f.BeraterUseCB)
        p.Toene(Steuerelement(Anschriftrolle::Berater, &Anschrift::HNrZusatz), Farbe::Normal);

    // Options: the special prepayment only for months, the figure boxes by kind of filing.
    e.OptSVZRBEnabled = periode >= 0 && periode <= 11;
    e.Art = f.Art;
    if (!e.OptSVZRBEnabled && e.Art == Felder::Anmeldung::SVZ) {
        e.Art = Felder::Anmeldung::UStVA;
        e.NachUStVAVerschoben = true;
    }
    e.OptSVZEditEnabled = e.Art == Felder::Anmeldung::SVZ;
    if (e.OptSVZEditEnabled) {
        const std::optional<Waehrung> betrag = Waehrung::AusGeldfeld(f.OptSVZEdit);
        if (betrag && *betrag < Waehrung())
            p.Fehler("OptSVZEdit", TextePruefung::SVZNegativ);
        else if (const QString euro = SVZInVollenEuro(f.OptSVZEdit); !euro.isEmpty())
            p.Hinweis("OptSVZEdit", TextePruefung::SVZCentEntfallen(euro));
    }
    p.Toene("OptSVZEdit", Farbe::Normal);
    // The reason is tinted after the flags, whose box may have been switched off above.
    const bool ustva = e.Art == Felder::Anmeldung::UStVA;
    const bool svz = e.Art == Felder::Anmeldung::SVZ;
    e.K10CBEnabled = ustva || svz;
    e.K22CBEnabled = ustva;
    e.K26CBEnabled = ustva || svz;
    e.K29CBEnabled = ustva || svz;
    e.K10CB = e.K10CBEnabled && f.K10CB;
    e.K22CB = e.K22CBEnabled && f.K22CB;
    e.K26CB = e.K26CBEnabled && f.K26CB;
    e.K29CB = e.K29CBEnabled && f.K29CB;
    e.K23CBEnabled = true; // every filing has Kz23
    e.K23CB = f.K23CB;
    p.Toene("Kz23_BegruendungEdit", Farbe::Normal);

    // Kz70 belongs to the return of a year whose form has it; its year is the period's year
    // (UStVA_Kz70_falsches_Jahr). Another filing leaves the field aside.
    const Formular* formular = FormularFuer(f.JahrSE);
    e.Kz70EditEnabled = ustva && formular && formular->Hat(Felder::Anmeldung::UStVA, QStringLiteral("Kz70"));
    const QString kz70 = ElsterWert(f.Kz70Edit);
    if (ustva && !kz70.isEmpty()) {
        const std::optional<QDate> tag = TagTTMMJJJJ(kz70);
        if (formular && !e.Kz70EditEnabled)
            p.Fehler("Kz70Edit",
                     TextePruefung::Kz70NichtImFormular(
                         ErstesFormularjahrMit(Felder::Anmeldung::UStVA, QStringLiteral("Kz70"))),
                     QString::number(f.JahrSE));
        else if (e.Kz70EditEnabled && !tag)
            p.Fehler("Kz70Edit", TextePruefung::Kz70KeinDatum, kz70);
        else if (e.Kz70EditEnabled && tag->year() != f.JahrSE)
            p.Fehler("Kz70Edit", TextePruefung::Kz70FalschesJahr, QString::number(f.JahrSE));
    }
    p.Toene("Kz70Edit", Farbe::Normal);

    e.PrintUStVAActionEnabled = e.DruckBereit;
    e.ElsterSendenActionEnabled = e.SendeBereit && e.DruckBereit;
    e.ElsterTestsendungActionEnabled = e.SendeBereit && e.DruckBereit;
    return e;
}

QStringList DruckPflichtfelder()
{
    QStringList namen{QStringLiteral("FASteuernummerEdit")};
    for (const Anschriftrolle rolle : {Anschriftrolle::Unternehmer, Anschriftrolle::Berater})
        for (const Anschriftregel& r : Regeln(rolle))
            if (r.Pflicht)
                namen << QLatin1String(Steuerelement(rolle, r.Wert));
    return namen;
}

QString SVZInVollenEuro(const QString& aGeldfeld)
{
    const std::optional<Waehrung> betrag = Waehrung::AusGeldfeld(aGeldfeld);
    if (!betrag || betrag->Zehntausendstel() % 10000 == 0)
        return QString();
    QString euro = betrag->AlsGanzeEuro();
    // Thousands with dots, as the form writes them.
    for (qsizetype i = euro.size() - 3; i > (euro.startsWith(QLatin1Char('-')) ? 1 : 0); i -= 3)
        euro.insert(i, QLatin1Char('.'));
    return euro + QStringLiteral(" €");
}

QString FehlendeDatenartversion(const Felder& aFelder, const QString& aEricVersion)
{
    if (aFelder.EricDatenartversionen.isEmpty()
        || aFelder.EricDatenartversionen.contains(QStringLiteral("UStVA_") + QString::number(aFelder.JahrSE)))
        return {};
    return TexteEric::DatenartversionFehlt(aFelder.JahrSE, aEricVersion);
}

std::optional<Farbe> CheckErgebnis::FarbeVon(const QString& aName) const
{
    for (const Toenung& t : Toenungen)
        if (t.Name == aName)
            return t.Wert;
    return std::nullopt;
}

QStringList CheckErgebnis::Hinweise() const
{
    QStringList hinweise;
    for (const Toenung& t : Toenungen)
        if (!t.Hinweis.isEmpty())
            hinweise.append(t.Hinweis);
    return hinweise;
}

QStringList CheckErgebnis::PflichtLeerFelder() const
{
    QStringList namen;
    for (const Toenung& t : Toenungen)
        if (t.Wert == Farbe::PflichtLeer)
            namen.append(t.Name);
    return namen;
}

void CheckErgebnis::Anwenden(Felder& aFelder) const
{
    aFelder.OptSVZRBEnabled = OptSVZRBEnabled;
    aFelder.Art = Art;
    aFelder.OptSVZEditEnabled = OptSVZEditEnabled;
    aFelder.K10CBEnabled = K10CBEnabled;
    aFelder.K22CBEnabled = K22CBEnabled;
    aFelder.K26CBEnabled = K26CBEnabled;
    aFelder.K29CBEnabled = K29CBEnabled;
    aFelder.K10CB = K10CB;
    aFelder.K22CB = K22CB;
    aFelder.K26CB = K26CB;
    aFelder.K29CB = K29CB;
    aFelder.K23CBEnabled = K23CBEnabled;
    aFelder.K23CB = K23CB;
    aFelder.Kz70EditEnabled = Kz70EditEnabled;
}
