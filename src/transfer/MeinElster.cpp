#include "transfer/MeinElster.h"

#include "basis/Datei.h"
#include "basis/ElsterFehler.h"
#include "elsterxml/ElsterXML.h"
#include "elsterxml/Portaldatei.h"
#include "eric/EricAdapter.h"
#include "eric/EricBefunde.h"
#include "transfer/Eingabepruefung.h"
#include "transfer/Historie.h"
#include "transfer/Texte.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

using namespace TexteSenden;

namespace {
QString Nativ(const QString& aPfad)
{
    return QDir::toNativeSeparators(aPfad);
}

bool Belegt(const QString& aPfad)
{
    const QFileInfo info(aPfad);
    return info.exists() || info.isSymLink();
}

// The return built as every transmission builds it, kept as built: the transfer header, which only
// ERiC adds, is no part of the file. With a library loaded, ERiC adds its header to a copy (with the
// test marker, so the checked document can never pass for a real filing) and checks it without sending.
bool BaueUndPruefe(SendeKontext& k, XMLDokument& aEigenes, MeinElsterErgebnis& aErgebnis)
{
    const Felder& f = k.felder;
    LadeKennerArray(k.Kenner, f, [&k](const QString& aText) { k.Log.SchreibeLog(aText, true, LogOk); });
    // A value the document cannot hold would give a broken file, or one cut short unnoticed.
    const QString ungueltig = PruefeDokumentwerte(f, k.Kenner);
    if (!ungueltig.isEmpty()) {
        k.Log.SchreibeLog(ungueltig, true, LogFehler);
        k.dialoge.Fehler(ungueltig);
        return false;
    }

    EricAdapter& eric = k.Eric;
    const bool mitEric = eric.Funktionen().Vollstaendig();
    if (!mitEric)
        k.Log.SchreibeLog(MeinElsterOhneEricLog, true, LogOk);
    QString gebaut;
    std::int32_t n = 0;
    const TransferHeaderFunktion kopf = [&](QString& aXML, bool aTest, const QString&, const QString& aVerfahren,
                                            const QString& aHerstellerID, const QString& aDatenArt,
                                            const QString& aVersionClient) -> std::int32_t {
        gebaut = aXML;
        if (mitEric)
            n = eric.ErstelleTransferHeader(aXML, aTest, aVerfahren, aHerstellerID, aDatenArt, aVersionClient);
        return n;
    };
    XMLDokument xml;
    XMLQuellen quellen{f, k.Kenner, k.Log, k.umgebung.Jetzt, HoleDateiVersion()};
    ErstelleXML(quellen, xml, true, QString(), f.JahrSE, kopf);
    if (!aEigenes.LiesText(gebaut))
        throw ElsterFehler(XMLFehler);
    if (!mitEric)
        return true;

    QString antwort;
    if (n == 0)
        n = eric.PruefeVorgang(xml.AlsText(), QStringLiteral("UStVA_") + QString::number(f.JahrSE), antwort);
    aErgebnis.Befunde = LiesBefunde(antwort, n);
    if (n == 0 || !aErgebnis.Befunde.isEmpty()) {
        aErgebnis.Geprueft = true;
        if (!aErgebnis.Befunde.isEmpty())
            k.dialoge.ZeigeBefunde(aErgebnis.Befunde);
    } else {
        // ERiC could not check it (its header refused, a year its release does not know): the portal will.
        k.Log.SchreibeLog(MeinElsterNichtGeprueftLog + QString::number(n), true, LogFehler);
        k.dialoge.Warnung(MeinElsterNichtGeprueft.arg(n).arg(eric.HoleFehlerText(n)));
    }
    return true;
}

// The whole action; aWaehle names the file, empty when the user cancelled.
MeinElsterErgebnis Speichere(SendeKontext& k, const std::function<QString()>& aWaehle)
{
    const Felder& f = k.felder;
    MeinElsterErgebnis ergebnis;
    k.Log.SchreibeLog(MeinElsterBeginne, true, LogOk);
    if (!f.OptUStVARB()) {
        k.dialoge.Fehler(MeinElsterNurUStVA);
        k.Log.SchreibeLog(MeinElsterAbgebrochen, true, LogFehler);
        return ergebnis;
    }
    XMLDokument dokument;
    XMLDokument datei;
    if (!BaueUndPruefe(k, dokument, ergebnis)) {
        k.Log.SchreibeLog(MeinElsterAbgebrochen, true, LogFehler);
        return ergebnis;
    }
    if (!ErstellePortaldatei(dokument, datei))
        throw ElsterFehler(XMLFehler);
    const std::optional<QByteArray> inhalt = PortaldateiInhalt(datei);
    if (!inhalt)
        throw ElsterFehler(MeinElsterZeichensatz);

    ergebnis.Datei = aWaehle();
    if (ergebnis.Datei.isEmpty()) {
        k.Log.SchreibeLog(MeinElsterAbgebrochen, true, LogFehler);
        return ergebnis;
    }
    QString grund;
    if (!SpeichereDatei(ergebnis.Datei, *inhalt, grund))
        throw ElsterFehler(MeinElsterNichtGeschrieben.arg(Nativ(ergebnis.Datei), grund));
    ergebnis.Geschrieben = true;
    k.Log.SchreibeLog(MeinElsterGespeichertLog + Nativ(ergebnis.Datei), true, LogOk);

    // Not a filing: the guard against filing twice never counts it.
    Uebermittlung u;
    u.Zeit = k.umgebung.Jetzt();
    u.Art = Anmeldungsart(f);
    u.Zeitraum = f.PeriodeCombo;
    u.Jahr = f.JahrSE;
    u.Steuernummer = f.FAElsterSteuernummerEdit;
    u.Datei = true;
    u.Basis = Nativ(QFileInfo(ergebnis.Datei).absoluteFilePath());
    for (const tKenner& kz : std::as_const(k.Kenner))
        if (kz.KennerTamrel == QStringLiteral("K83B"))
            u.Kz83 = kz.Wert.AlsCent();
    try {
        HaengeAnIndex(k.umgebung, u);
    } catch (const ElsterFehler& e) {
        k.Log.SchreibeLog(e.Text(), true, LogFehler);
        k.dialoge.Warnung(MeinElsterNichtEingetragen.arg(Nativ(ergebnis.Datei), e.Text()));
    }

    k.dialoge.Hinweis(MeinElsterSchritte.arg(Nativ(ergebnis.Datei)).arg(f.JahrSE)
                      + (ergebnis.Geprueft ? QString() : MeinElsterUngeprueft));
    k.Log.SchreibeLog(MeinElsterAbgeschlossen, true, LogOk);
    return ergebnis;
}
} // namespace

QString MeinElsterVorschlag(const QString& aOrdner, const Felder& aFelder)
{
    return QDir(aOrdner).filePath(MeinElsterDateiname.arg(aFelder.JahrSE).arg(aFelder.PeriodeCombo));
}

MeinElsterErgebnis MeinElsterDateiActionExecute(SendeKontext& aKontext, const QString& aVorschlag)
{
    return Speichere(aKontext, [&aKontext, &aVorschlag]() -> QString {
        QString pfad = aKontext.dialoge.WaehleSpeicherdatei(MeinElsterDateiTitel, aVorschlag, MeinElsterDateiFilter);
        if (pfad.isEmpty())
            return QString();
        if (!pfad.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
            pfad += QStringLiteral(".xml");
        if (Belegt(pfad) && !aKontext.dialoge.FrageJaNein(MeinElsterErsetzen.arg(Nativ(pfad))))
            return QString();
        return pfad;
    });
}

MeinElsterErgebnis SpeichereFuerMeinElster(SendeKontext& aKontext, const QString& aDatei)
{
    const auto vorhanden = [&aKontext, &aDatei] {
        if (!Belegt(aDatei))
            return false;
        aKontext.dialoge.Fehler(MeinElsterVorhanden.arg(Nativ(aDatei)));
        return true;
    };
    // Said before the return is built and checked, and once more right before the file is written.
    if (vorhanden()) {
        aKontext.Log.SchreibeLog(MeinElsterAbgebrochen, true, LogFehler);
        return MeinElsterErgebnis();
    }
    return Speichere(aKontext, [&aDatei, vorhanden] { return vorhanden() ? QString() : aDatei; });
}
