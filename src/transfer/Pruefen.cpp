#include "transfer/Pruefen.h"

#include "elsterxml/ElsterXML.h"
#include "eric/EricAdapter.h"
#include "eric/EricAntworten.h"
#include "eric/EricBefunde.h"
#include "basis/Text.h"
#include "transfer/Historie.h"
#include "transfer/Texte.h"

using namespace TexteSenden;

namespace {
QString Datenart(int aJahr)
{
    return QStringLiteral("UStVA_") + QString::number(aJahr);
}

Befundliste NurHinweise(const Befundliste& aBefunde)
{
    Befundliste hinweise;
    for (const Befund& b : aBefunde)
        if (!b.istFehler())
            hinweise << b;
    return hinweise;
}
} // namespace

int ElsterPruefenActionExecute(SendeKontext& k)
{
    const Felder& f = k.felder;
    k.Log.SchreibeLog(BeginnePruefung, true, LogOk);
    LadeKennerArray(k.Kenner, f);
    int jahr = f.JahrSE;
    if (!f.OptUStVARB()) {
        switch (k.dialoge.JahrWahl(f.JahrSE)) {
        case Dialoge::Jahrwahl::DiesesJahr: break;
        case Dialoge::Jahrwahl::NaechstesJahr: jahr = f.JahrSE + 1; break;
        case Dialoge::Jahrwahl::Abgebrochen:
            // Cancelled is no choice of a year: nothing is checked.
            k.dialoge.Warnung(PruefungAbgebrochen);
            k.Log.SchreibeLog(PruefungAbgebrochenJahrLog, true, LogFehler);
            k.Log.SchreibeLog(PruefungAbgeschlossen, true, LogOk);
            return SendenAbgebrochen;
        }
    }
    k.Bericht.Jahr = jahr;
    PruefeFormularjahr(jahr);

    XMLDokument xml;
    XMLSchreibweise schreibweise = xml.Schreibweise();
    schreibweise.AlleKodieren = false;
    xml.SetzeSchreibweise(schreibweise);
    XMLQuellen quellen{f, k.Kenner, k.Log, k.umgebung.Jetzt, HoleDateiVersion()};
    int32_t kopfFehler = 0;
    // Built with the test marker, so the checked document can never pass for a real filing.
    if (!ErstelleXML(quellen, xml, true, QString(), jahr, TransferHeader(k.Eric, kopfFehler))) {
        k.Log.SchreibeLog(XMLFehler, true, LogFehler);
        if (kopfFehler != 0) {
            const QString text = k.Eric.HoleFehlerText(kopfFehler);
            k.Bericht.EricFehler = kopfFehler;
            k.Bericht.EricText = text;
            k.Log.SchreibeLog(MeldungLog + text, false, QString());
            k.dialoge.Fehler(EricFehlerBox(HeaderFehlerBox, kopfFehler, text));
        }
        k.Log.SchreibeLog(PruefungAbgeschlossen, true, LogOk);
        return SendenDokument;
    }
    QString ergebnis;
    const std::int32_t n = k.Eric.PruefeVorgang(xml.AlsText(), Datenart(jahr), ergebnis);
    const Befundliste befunde = LiesBefunde(ergebnis, n);
    k.Bericht.Befunde = befunde;
    if (n != ERIC_HINWEISE)
        k.Bericht.EricFehler = n;
    int code = SendenOk;
    if (n == 0) {
        k.dialoge.Hinweis(PruefungOhneBefund);
    } else if (n == ERIC_HINWEISE) {
        k.dialoge.ZeigeBefunde(befunde);
    } else {
        // The report names ERiC's error also when its findings say what is wrong.
        k.Bericht.EricText = k.Eric.Fehlermeldung(n, Datenart(jahr));
        if (befunde.isEmpty()) {
            k.dialoge.Fehler(PruefungFehler + QString::number(n) + QStringLiteral("\r\n") + k.Bericht.EricText);
        } else {
            k.dialoge.ZeigeBefunde(befunde);
        }
        code = SendenVerarbeitung;
    }
    k.Log.SchreibeLog(PruefungAbgeschlossen, true, LogOk);
    return code;
}

bool PruefeVorDemSenden(SendeKontext& k, const QString& aXML, int aJahr)
{
    QString ergebnis;
    const std::int32_t n = k.Eric.PruefeVorgang(aXML, Datenart(aJahr), ergebnis);
    if (n != ERIC_HINWEISE)
        return true;
    const Befundliste hinweise = NurHinweise(LiesBefunde(ergebnis, n));
    return hinweise.isEmpty() || k.dialoge.HinweiseSenden(hinweise);
}

QString FruehereAnmeldungText(const Felder& aFelder, const Umgebung& aUmgebung, int aJahr)
{
    if (aFelder.K10CB && !aFelder.OptDFVRB())
        return QString();
    const auto frueher = FruehereAnmeldung(LiesHistorie(aUmgebung), Anmeldungsart(aFelder),
                                           aFelder.FAElsterSteuernummerEdit, aFelder.PeriodeCombo, aJahr);
    if (!frueher)
        return QString();
    return DoppeltText.arg(frueher->Zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                           MaskiereSteuerzeichen(frueher->Ticket));
}

bool PruefeDoppelteAnmeldung(SendeKontext& k, int aJahr, bool& aBerichtigen)
{
    aBerichtigen = false;
    const QString text = FruehereAnmeldungText(k.felder, k.umgebung, aJahr);
    if (text.isEmpty())
        return true;
    switch (k.dialoge.DoppelteAnmeldung(text, !k.felder.OptDFVRB())) {
    case Dialoge::Doppelt::Berichtigt: aBerichtigen = !k.felder.OptDFVRB(); return true;
    case Dialoge::Doppelt::Trotzdem: return true;
    case Dialoge::Doppelt::Abbrechen: break;
    }
    return false;
}

void TrageUebermittlungEin(SendeKontext& k, const QString& aBasis, bool aTest, int aJahr, std::int32_t aFehler,
                           const QString& aRueckgabe, const QString& aServerantwort)
{
    const Felder& f = k.felder;
    Uebermittlung u;
    u.Zeit = k.umgebung.Jetzt();
    u.Art = Anmeldungsart(f);
    u.Zeitraum = f.OptUStVARB() ? f.PeriodeCombo : QString();
    u.Jahr = aJahr;
    u.Steuernummer = f.FAElsterSteuernummerEdit;
    u.Test = aTest;
    u.Angenommen = aFehler == 0;
    u.Fehlernummer = aFehler;
    u.Basis = aBasis;
    if (u.Angenommen)
        u.Ticket = LiesTransferticket(aRueckgabe, aServerantwort);
    for (const tKenner& kz : std::as_const(k.Kenner)) {
        if (kz.KennerTamrel == QStringLiteral("K83B"))
            u.Kz83 = kz.Wert.AlsCent();
        // Ticked on the options page or added when the period was filed before.
        if (kz.KennerTamrel == QStringLiteral("K10"))
            u.Berichtigt = true;
    }
    HaengeAnIndex(k.umgebung, u);
}
