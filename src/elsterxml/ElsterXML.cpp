#include "elsterxml/ElsterXML.h"

#include "basis/Felder.h"
#include "elsterxml/Texte.h"
#include "basis/Ansi.h"
#include "basis/ElsterFehler.h"
#include "log/ProgrammLog.h"

namespace {
// Every value goes to ERiC as 8-bit text; what the code page lacks arrives as "?".
XMLElement NeuesKind(XMLElement& aParent, const QString& aName, const QString& aWert)
{
    XMLElement kind = aParent.FuegeKindHinzu(aName);
    kind.SetzeWert(DurchAnsi(aWert));
    return kind;
}

void NeuesKindWennGefuellt(XMLElement& aParent, const QString& aName, const QString& aWert)
{
    if (!aWert.isEmpty())
        NeuesKind(aParent, aName, aWert);
}

void Log(XMLQuellen& aQuellen, const QString& aText)
{
    aQuellen.Log.SchreibeLog(aText, true, LogOk);
}

// The money field shows German figures ("1.234,56"); dots count as thousands separators only when
// a decimal comma is there, so a text in another form is refused rather than misread.
Waehrung BetragAusGeldfeld(const QString& aText)
{
    QString text = aText;
    if (text.contains(QLatin1Char(',')))
        text.remove(QLatin1Char('.'));
    const std::optional<Waehrung> wert = Waehrung::LiesDezimal(text, QLatin1Char(','));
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
    NeuesKind(header, QStringLiteral("DatenLieferant"),
              TrimmeText(f.PDNameEdit) + QStringLiteral(", ") + TrimmeText(f.PDVornameEdit));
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
    XMLElement anmeldung = aParent.FuegeKindHinzu(QStringLiteral("Anmeldungssteuern"));
    const QString jahr = QString::number(aJahr);
    anmeldung.FuegeAttributHinzu(QStringLiteral("xmlns"), AnmeldungssteuernNamespace + jahr);
    anmeldung.FuegeAttributHinzu(QStringLiteral("version"), jahr);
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
    const bool eigene = !f.DatenLieferantRB2;
    const QString strasse =
        TrimmeText(f.PDStrasseEdit + QLatin1Char(' ') + f.PDHNrEdit + QLatin1Char(' ') + f.PDHNrZusatzEdit);
    const QString name = f.PDNameEdit + QStringLiteral(", ") + f.PDVornameEdit;
    NeuesKind(dl, QStringLiteral("Name"), eigene ? name : f.DLNameEdit);
    NeuesKind(dl, QStringLiteral("Strasse"), eigene ? strasse : f.DLStrasseEdit);
    NeuesKind(dl, QStringLiteral("PLZ"), eigene ? f.PDPLZEdit : f.DLPLZEdit);
    NeuesKind(dl, QStringLiteral("Ort"), eigene ? f.PDOrtEdit : f.DLOrtEdit);
    const QString telefon = eigene ? f.PDTelefonEdit : f.DLTelefonEdit;
    if (!TrimmeText(telefon).isEmpty())
        NeuesKind(dl, QStringLiteral("Telefon"), telefon);
    const QString email = eigene ? f.PDEmailEdit : f.DLEMailEdit;
    if (!TrimmeText(email).isEmpty())
        NeuesKind(dl, QStringLiteral("Email"), email);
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
        NeuesKindWennGefuellt(berater, QStringLiteral("Bezeichnung"), f.BeraterFirmaEdit);
        NeuesKindWennGefuellt(berater, QStringLiteral("Name"), f.BeraterNameEdit);
        NeuesKindWennGefuellt(berater, QStringLiteral("Vorname"), f.BeraterVornameEdit);
        NeuesKindWennGefuellt(berater, QStringLiteral("Str"), f.BeraterStrasseEdit);
        NeuesKindWennGefuellt(berater, QStringLiteral("Hausnummer"), f.BeraterHNrEdit);
        NeuesKindWennGefuellt(berater, QStringLiteral("HNrZusatz"), f.BeraterHnrZusatzEdit);
        NeuesKindWennGefuellt(berater, QStringLiteral("Ort"), f.BeraterOrtEdit);
        NeuesKindWennGefuellt(berater, QStringLiteral("PLZ"), f.BeraterPLZEdit);
        NeuesKindWennGefuellt(berater, QStringLiteral("Telefon"), f.BeraterTelefonEdit);
        NeuesKindWennGefuellt(berater, QStringLiteral("Email"), f.BeraterEMailEdit);
    }
    Log(aQuellen, TexteXML::BeraterAbgeschlossen);
    return true;
}

bool XMLUnternehmer(XMLQuellen& aQuellen, XMLElement aParent)
{
    const Felder& f = aQuellen.felder;
    Log(aQuellen, TexteXML::ErstelleUnternehmer);
    XMLElement u = aParent.FuegeKindHinzu(QStringLiteral("Unternehmer"));
    NeuesKind(u, QStringLiteral("Bezeichnung"), f.PDFirmaEdit);
    NeuesKind(u, QStringLiteral("Name"), f.PDNameEdit);
    NeuesKind(u, QStringLiteral("Vorname"), f.PDVornameEdit);
    NeuesKind(u, QStringLiteral("Str"), f.PDStrasseEdit);
    NeuesKind(u, QStringLiteral("Hausnummer"), f.PDHNrEdit);
    NeuesKindWennGefuellt(u, QStringLiteral("HNrZusatz"), f.PDHNrZusatzEdit);
    NeuesKind(u, QStringLiteral("Ort"), f.PDOrtEdit);
    NeuesKind(u, QStringLiteral("PLZ"), f.PDPLZEdit);
    NeuesKindWennGefuellt(u, QStringLiteral("Telefon"), f.PDTelefonEdit);
    NeuesKindWennGefuellt(u, QStringLiteral("Email"), f.PDEmailEdit);
    Log(aQuellen, TexteXML::UnternehmerAbgeschlossen);
    return true;
}

bool XMLUmsatzsteuervoranmeldung(XMLQuellen& aQuellen, XMLElement aParent, int aJahr)
{
    const Felder& f = aQuellen.felder;
    Log(aQuellen, TexteXML::ErstelleAnmeldung);
    const QString name = f.OptUStVARB()  ? QStringLiteral("Umsatzsteuervoranmeldung")
                         : f.OptDFVRB() ? QStringLiteral("Dauerfristverlaengerung")
                                        : QStringLiteral("Umsatzsteuersondervorauszahlung");
    XMLElement anmeldung = aParent.FuegeKindHinzu(name);
    NeuesKind(anmeldung, QStringLiteral("Jahr"), QString::number(aJahr));
    if (f.OptUStVARB())
        NeuesKind(anmeldung, QStringLiteral("Zeitraum"), f.PeriodeCombo);
    NeuesKind(anmeldung, QStringLiteral("Steuernummer"), f.FAElsterSteuernummerEdit);
    NeuesKind(anmeldung, QStringLiteral("Kz09"), GetKz09());

    if (f.OptUStVARB() && !aQuellen.Kenner.isEmpty()) {
        SortKennerArray(aQuellen.Kenner);
        // These figures are computed by ELSTER itself from the others.
        static const QString nichtUebertragen = QStringLiteral("K81B,K86B,K89B,K93B");
        for (const tKenner& k : std::as_const(aQuellen.Kenner)) {
            if (!k.KennerTamrel.isEmpty() && nichtUebertragen.contains(k.KennerTamrel))
                continue;
            const bool ganzeEuro = k.KennerElster == QLatin1String("81") || k.KennerElster == QLatin1String("89")
                                   || !k.KennerTamrel.endsWith(QLatin1Char('B'));
            NeuesKind(anmeldung, QStringLiteral("Kz") + k.KennerElster,
                      ganzeEuro ? k.Wert.AlsGanzeEuro() : k.Wert.AlsCent());
            if (k.KennerElster == QLatin1String("23"))
                NeuesKind(anmeldung, QStringLiteral("Kz23_Begruendung"), f.Kz23_BegruendungEdit);
        }
    } else if (f.OptSVZRB()) {
        NeuesKind(anmeldung, QStringLiteral("Kz38"), BetragAusGeldfeld(f.OptSVZEdit).AlsGanzeEuro());
    }
    Log(aQuellen, TexteXML::AnmeldungAbgeschlossen);
    return true;
}
