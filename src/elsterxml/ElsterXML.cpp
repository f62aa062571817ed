#include "elsterxml/ElsterXML.h"

#include "basis/Felder.h"
#include "elsterxml/Texte.h"
#include "basis/Ansi.h"
#include "basis/ElsterFehler.h"
#include "figures/Formular.h"
#include "log/ProgrammLog.h"

#include <QList>

namespace {
// A character outside ELSTER's set that the readiness check let pass becomes "?", as the 8-bit
// transfer always did; the schema would refuse the whole document for it.
QString ImZeichensatz(const QString& aText)
{
    QString ergebnis;
    for (const char32_t z : aText.toUcs4()) {
        const QString zeichen = QString::fromUcs4(&z, 1);
        ergebnis += FremdesZeichen(zeichen) ? QStringLiteral("?") : zeichen;
    }
    return ergebnis;
}

// Every value is trimmed and cleaned; an empty value leaves its element out, as the schema wants.
void NeuesKind(XMLElement& aParent, const QString& aName, const QString& aWert)
{
    const QString wert = ImZeichensatz(ElsterWert(aWert));
    if (wert.isEmpty())
        return;
    XMLElement kind = aParent.FuegeKindHinzu(aName);
    kind.SetzeWert(wert);
}

// The address elements of the entrepreneur's and the adviser's block.
void SchreibeAnschrift(XMLElement& aBlock, const Anschrift& aAnschrift)
{
    const Hausnummer nummer = TeileHausnummer(ElsterWert(aAnschrift.HNr), ElsterWert(aAnschrift.HNrZusatz));
    NeuesKind(aBlock, QStringLiteral("Bezeichnung"), aAnschrift.Firma);
    NeuesKind(aBlock, QStringLiteral("Name"), aAnschrift.Name);
    NeuesKind(aBlock, QStringLiteral("Vorname"), aAnschrift.Vorname);
    NeuesKind(aBlock, QStringLiteral("Str"), aAnschrift.Strasse);
    NeuesKind(aBlock, QStringLiteral("Hausnummer"), nummer.Nummer);
    NeuesKind(aBlock, QStringLiteral("HNrZusatz"), nummer.Zusatz);
    NeuesKind(aBlock, QStringLiteral("Ort"), aAnschrift.Ort);
    NeuesKind(aBlock, QStringLiteral("PLZ"), aAnschrift.PLZ);
    NeuesKind(aBlock, QStringLiteral("Telefon"), aAnschrift.Telefon);
    NeuesKind(aBlock, QStringLiteral("Email"), aAnschrift.EMail);
}

void Log(XMLQuellen& aQuellen, const QString& aText)
{
    aQuellen.Log.SchreibeLog(aText, true, LogOk);
}

// An amount as the year's form writes the element: whole euros or euros with cents.
QString Betragstext(const Formularelement& aElement, Waehrung aWert)
{
    const bool cent = aElement.Art == Wertart::Cent;
    const QString text = cent ? aWert.AlsCent() : aWert.AlsGanzeEuro();
    const qsizetype stellen = text.section(QLatin1Char('.'), 0, 0).remove(QLatin1Char('-')).size();
    if (stellen > (cent ? 11 : 13))
        throw ElsterFehler(TexteXML::BetragZuGross.arg(aElement.Name.mid(2), text));
    if (aElement.NieNegativ && aWert < Waehrung())
        throw ElsterFehler(TexteXML::NegativerBetrag.arg(aElement.Name.mid(2), text));
    return text;
}

// The form the document of aJahr is built on; a year without one is never built.
const Formular& FormularDesJahres(int aJahr)
{
    const Formular* formular = FormularFuer(aJahr);
    if (!formular)
        throw ElsterFehler(TexteXML::KeinFormular.arg(aJahr).arg(AeltestesFormularjahr()).arg(NeuestesFormularjahr()));
    return *formular;
}

// The money field's amount; a text that is no amount stops the document rather than being misread.
Waehrung BetragAusGeldfeld(const QString& aText)
{
    const std::optional<Waehrung> wert = Waehrung::AusGeldfeld(aText);
    if (!wert)
        throw ElsterFehler(TexteXML::KeinBetrag.arg(aText));
    return *wert;
}
} // namespace

bool ErstelleXML(XMLQuellen& aQuellen, XMLDokument& aXML, bool aTest, const QString& PubKey, int aJahr,
                 const TransferHeaderFunktion& aTransferHeader)
{
    Log(aQuellen, TexteXML::ErstelleXMLDatei);
    aXML.SetzeEncoding(QStringLiteral("UTF-8"));
    aXML.SetzeVersion(QStringLiteral("1.0"));
    XMLElement wurzel = aXML.SetzeWurzel(QStringLiteral("Elster"));
    wurzel.FuegeAttributHinzu(QStringLiteral("xmlns"), ElsterNamespace);
    XMLDatenteil(aQuellen, wurzel, aJahr);

    QString text = aXML.AlsText();
    const std::int32_t fehler =
        aTransferHeader(text, aTest, PubKey, QStringLiteral("ElsterAnmeldung"), GetKz09(), QStringLiteral("UStVA"),
                        QStringLiteral("Tamrel ElStEr V") + aQuellen.DateiVersion);
    const bool ok = fehler == 0;
    if (ok && !aXML.LiesText(text)) {
        Log(aQuellen, TexteXML::XMLDateiFehlgeschlagen);
        throw ElsterFehler(TexteXML::AntwortKeinXML);
    }
    Log(aQuellen, ok ? TexteXML::XMLDateiAbgeschlossen : TexteXML::XMLDateiFehlgeschlagen);
    return ok;
}

bool XMLDatenteil(XMLQuellen& aQuellen, XMLElement aParent, int aJahr)
{
    Log(aQuellen, TexteXML::ErstelleDatenteil);
    XMLNutzdatenblock(aQuellen, aParent.FuegeKindHinzu(QStringLiteral("DatenTeil")), aJahr);
    Log(aQuellen, TexteXML::DatenteilAbgeschlossen);
    return true;
}

bool XMLNutzdatenblock(XMLQuellen& aQuellen, XMLElement aParent, int aJahr)
{
    Log(aQuellen, TexteXML::ErstelleNutzdatenblock);
    XMLElement block = aParent.FuegeKindHinzu(QStringLiteral("Nutzdatenblock"));
    XMLNutzdatenHeader(aQuellen, block);
    XMLNutzdaten(aQuellen, block, aJahr);
    Log(aQuellen, TexteXML::NutzdatenblockAbgeschlossen);
    return true;
}

bool XMLNutzdatenHeader(XMLQuellen& aQuellen, XMLElement aParent)
{
    const Felder& f = aQuellen.felder;
    Log(aQuellen, TexteXML::ErstelleNutzdatenHeader);
    XMLElement header = aParent.FuegeKindHinzu(QStringLiteral("NutzdatenHeader"));
    header.FuegeAttributHinzu(QStringLiteral("version"), QStringLiteral("11"));
    NeuesKind(header, QStringLiteral("NutzdatenTicket"), QStringLiteral("1"));
    XMLElement empfaenger = header.FuegeKindHinzu(QStringLiteral("Empfaenger"));
    empfaenger.FuegeAttributHinzu(QStringLiteral("id"), QStringLiteral("F"));
    empfaenger.SetzeWert(DurchAnsi(QString::number(f.FinanzamtNummer())));
    XMLElement hersteller = header.FuegeKindHinzu(QStringLiteral("Hersteller"));
    NeuesKind(hersteller, QStringLiteral("ProduktName"), QStringLiteral("Tamrel Print"));
    NeuesKind(hersteller, QStringLiteral("ProduktVersion"), aQuellen.DateiVersion);
    NeuesKind(header, QStringLiteral("DatenLieferant"), NameVorname(f.Unternehmer));
    Log(aQuellen, TexteXML::NutzdatenHeaderAbgeschlossen);
    return true;
}

bool XMLNutzdaten(XMLQuellen& aQuellen, XMLElement aParent, int aJahr)
{
    Log(aQuellen, TexteXML::ErstelleNutzdaten);
    XMLAnmeldesteuern(aQuellen, aParent.FuegeKindHinzu(QStringLiteral("Nutzdaten")), aJahr);
    Log(aQuellen, TexteXML::NutzdatenAbgeschlossen);
    return true;
}

bool XMLAnmeldesteuern(XMLQuellen& aQuellen, XMLElement aParent, int aJahr)
{
    Log(aQuellen, TexteXML::ErstelleAnmeldungssteuern);
    const Formular& formular = FormularDesJahres(aJahr);
    XMLElement anmeldung = aParent.FuegeKindHinzu(QStringLiteral("Anmeldungssteuern"));
    anmeldung.FuegeAttributHinzu(QStringLiteral("xmlns"), formular.Namensraum());
    anmeldung.FuegeAttributHinzu(QStringLiteral("version"), formular.Version());
    NeuesKind(anmeldung, QStringLiteral("Erstellungsdatum"),
              aQuellen.Jetzt().date().toString(QStringLiteral("yyyyMMdd")));
    XMLDatenlieferant(aQuellen, anmeldung);
    XMLSteuerfall(aQuellen, anmeldung, aJahr);
    Log(aQuellen, TexteXML::AnmeldungssteuernAbgeschlossen);
    return true;
}

bool XMLDatenlieferant(XMLQuellen& aQuellen, XMLElement aParent)
{
    const Felder& f = aQuellen.felder;
    Log(aQuellen, TexteXML::ErstelleDatenlieferant);
    XMLElement dl = aParent.FuegeKindHinzu(QStringLiteral("DatenLieferant"));
    // Without a supplier of its own the entrepreneur supplies the data, name and street each in one line.
    const bool eigene = !f.DatenLieferantRB2;
    const Anschrift& a = eigene ? f.Unternehmer : f.Datenlieferant;
    NeuesKind(dl, QStringLiteral("Name"), eigene ? NameVorname(a) : a.Name);
    NeuesKind(dl, QStringLiteral("Strasse"), eigene ? StrasseMitNummer(a) : a.Strasse);
    NeuesKind(dl, QStringLiteral("PLZ"), a.PLZ);
    NeuesKind(dl, QStringLiteral("Ort"), a.Ort);
    NeuesKind(dl, QStringLiteral("Telefon"), a.Telefon);
    NeuesKind(dl, QStringLiteral("Email"), a.EMail);
    Log(aQuellen, TexteXML::DatenlieferantAbgeschlossen);
    return true;
}

bool XMLSteuerfall(XMLQuellen& aQuellen, XMLElement aParent, int aJahr)
{
    Log(aQuellen, TexteXML::ErstelleSteuerfall);
    XMLElement steuerfall = aParent.FuegeKindHinzu(QStringLiteral("Steuerfall"));
    XMLBerater(aQuellen, steuerfall);
    XMLUnternehmer(aQuellen, steuerfall);
    XMLUmsatzsteuervoranmeldung(aQuellen, steuerfall, aJahr);
    Log(aQuellen, TexteXML::SteuerfallAbgeschlossen);
    return true;
}

bool XMLBerater(XMLQuellen& aQuellen, XMLElement aParent)
{
    const Felder& f = aQuellen.felder;
    Log(aQuellen, TexteXML::ErstelleBerater);
    if (f.BeraterUseCB) {
        XMLElement berater = aParent.FuegeKindHinzu(QStringLiteral("Berater"));
        SchreibeAnschrift(berater, f.Berater);
    }
    Log(aQuellen, TexteXML::BeraterAbgeschlossen);
    return true;
}

bool XMLUnternehmer(XMLQuellen& aQuellen, XMLElement aParent)
{
    const Felder& f = aQuellen.felder;
    Log(aQuellen, TexteXML::ErstelleUnternehmer);
    XMLElement u = aParent.FuegeKindHinzu(QStringLiteral("Unternehmer"));
    SchreibeAnschrift(u, f.Unternehmer);
    Log(aQuellen, TexteXML::UnternehmerAbgeschlossen);
    return true;
}

namespace {
const QString Eins = QStringLiteral("1");

void Kz23(XMLElement& aAnmeldung, const Felder& f)
{
    NeuesKind(aAnmeldung, QStringLiteral("Kz23"), Eins);
    NeuesKind(aAnmeldung, QStringLiteral("Kz23_Begruendung"), f.Kz23_BegruendungEdit);
}

void UStVAKennzahlen(XMLQuellen& aQuellen, XMLElement& aAnmeldung, const Formular& aFormular)
{
    const Felder& f = aQuellen.felder;
    constexpr auto UStVA = Felder::Anmeldung::UStVA;
    SortKennerArray(aQuellen.Kenner, aFormular.Jahr());
    const QString jahr = QString::number(aFormular.Jahr());
    // Kz70 is a date from its field, not an amount of the figure file; it goes to its place in the
    // schema's order among the figures.
    const QString kz70 = ElsterWert(f.Kz70Edit);
    const qsizetype kz70Stelle = aFormular.Position(UStVA, QStringLiteral("Kz70"));
    if (!kz70.isEmpty() && kz70Stelle < 0)
        throw ElsterFehler(
            TexteXML::Kz70NichtImFormular.arg(kz70, jahr).arg(ErstesFormularjahrMit(UStVA, QStringLiteral("Kz70"))));
    bool kz70Offen = !kz70.isEmpty();
    const auto schreibeKz70 = [&] {
        NeuesKind(aAnmeldung, QStringLiteral("Kz70"), kz70);
        kz70Offen = false;
    };
    // These figures are computed by ELSTER itself from the others.
    static const QStringList nichtUebertragen{QStringLiteral("K81B"), QStringLiteral("K86B"), QStringLiteral("K89B"),
                                              QStringLiteral("K93B")};
    QStringList geschrieben;
    for (const tKenner& k : std::as_const(aQuellen.Kenner)) {
        if (nichtUebertragen.contains(k.KennerTamrel))
            continue;
        const QString name = QStringLiteral("Kz") + k.KennerElster;
        const Formularelement* element = aFormular.Element(UStVA, name);
        if (!element)
            throw ElsterFehler(TexteXML::NichtImFormular.arg(k.KennerTamrel, jahr));
        if (element->Art == Wertart::Datum)
            throw ElsterFehler(TexteXML::Kz70AusDatei.arg(k.KennerTamrel));
        if (element->Art == Wertart::Text)
            throw ElsterFehler(TexteXML::KeinBetragsfeld.arg(k.KennerTamrel, jahr));
        if (geschrieben.contains(name))
            throw ElsterFehler(TexteXML::Doppelt.arg(k.KennerElster));
        geschrieben.append(name);
        if (kz70Offen && aFormular.Position(UStVA, name) > kz70Stelle)
            schreibeKz70();
        if (name == QLatin1String("Kz23"))
            Kz23(aAnmeldung, f);
        else
            NeuesKind(aAnmeldung, name, element->Art == Wertart::Merker ? Eins : Betragstext(*element, k.Wert));
    }
    if (kz70Offen)
        schreibeKz70();
}
} // namespace

bool XMLUmsatzsteuervoranmeldung(XMLQuellen& aQuellen, XMLElement aParent, int aJahr)
{
    const Felder& f = aQuellen.felder;
    Log(aQuellen, TexteXML::ErstelleAnmeldung);
    const Formular& formular = FormularDesJahres(aJahr);
    const QString name = f.OptUStVARB() ? QStringLiteral("Umsatzsteuervoranmeldung")
        : f.OptDFVRB()                  ? QStringLiteral("Dauerfristverlaengerung")
                                        : QStringLiteral("Umsatzsteuersondervorauszahlung");
    XMLElement anmeldung = aParent.FuegeKindHinzu(name);
    NeuesKind(anmeldung, QStringLiteral("Jahr"), QString::number(aJahr));
    if (f.OptUStVARB())
        NeuesKind(anmeldung, QStringLiteral("Zeitraum"), f.PeriodeCombo);
    NeuesKind(anmeldung, QStringLiteral("Steuernummer"), f.FAElsterSteuernummerEdit);
    if (formular.Hat(f.Art, QStringLiteral("WIdNr")))
        NeuesKind(anmeldung, QStringLiteral("WIdNr"), f.PDWIdNrEdit);
    NeuesKind(anmeldung, QStringLiteral("Kz09"), GetKz09());

    if (f.OptUStVARB()) {
        UStVAKennzahlen(aQuellen, anmeldung, formular);
    } else if (f.OptDFVRB()) {
        if (f.K23CB)
            Kz23(anmeldung, f);
    } else {
        if (f.K10CB)
            NeuesKind(anmeldung, QStringLiteral("Kz10"), Eins);
        if (f.K23CB)
            Kz23(anmeldung, f);
        if (f.K26CB)
            NeuesKind(anmeldung, QStringLiteral("Kz26"), Eins);
        if (f.K29CB)
            NeuesKind(anmeldung, QStringLiteral("Kz29"), Eins);
        const Formularelement* kz38 = formular.Element(Felder::Anmeldung::SVZ, QStringLiteral("Kz38"));
        NeuesKind(anmeldung, QStringLiteral("Kz38"),
                  Betragstext(kz38 ? *kz38 : Formularelement{QStringLiteral("Kz38"), Wertart::Euro, true},
                              BetragAusGeldfeld(f.OptSVZEdit)));
    }
    Log(aQuellen, TexteXML::AnmeldungAbgeschlossen);
    return true;
}
