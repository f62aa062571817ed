#include "transfer/Senden.h"

#include "elsterxml/ElsterXML.h"
#include "eric/EricAdapter.h"
#include "basis/ElsterFehler.h"
#include "figures/Formular.h"
#include "transfer/Dateiname.h"
#include "transfer/Eingabepruefung.h"
#include "transfer/Historie.h"
#include "transfer/Pruefen.h"
#include "transfer/Texte.h"
#include "transfer/Anmeldungsansicht.h"
#include "transfer/Zahlungsangaben.h"
#include "basis/Datei.h"

#include <QDir>
#include <QFileInfo>

#include <exception>
#include <optional>

using namespace TexteSenden;

namespace {
QString Nativ(const QString& aPfad)
{
    return QDir::toNativeSeparators(aPfad);
}

EricProxy Proxy(const Felder& f)
{
    return {f.ProxyHostEdit, f.ProxyPortEdit, f.ProxyUserEdit, f.ProxyPassword1Edit, f.ProxyProtokollCombo};
}

void ErstelleOrdner(const QString& aOrdner)
{
    if (!QDir().mkpath(aOrdner))
        throw ElsterFehler(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(Nativ(aOrdner)));
}

// ERiC's answer as the answer file. An answer that is no XML document is kept as it came, rather than
// writing the sent document under the answer's name.
void SpeichereAntwort(const QString& aAntwort, const QString& aPfad)
{
    XMLDokument antwort;
    if (antwort.LiesText(aAntwort)) {
        antwort.SchreibeDatei(aPfad);
        return;
    }
    QString grund;
    if (!SpeichereDatei(aPfad, QByteArray("\xEF\xBB\xBF") + aAntwort.toUtf8(), grund))
        throw ElsterFehler(
            QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(Nativ(aPfad), grund));
}

// The proof that ERiC accepted the transmission. An answer that cannot be stored is kept in the log
// instead; the result names what is missing, empty when the file was written.
QString SichereAntwort(SendeKontext& k, const QString& aAntwort, const QString& aPfad)
{
    QString grund;
    try {
        SpeichereAntwort(aAntwort, aPfad);
        return QString();
    } catch (const ElsterFehler& e) {
        grund = e.Text();
    }
    const ProgrammLog::Nachsicht nachsicht(k.Log);
    k.Log.SchreibeLog(AntwortNichtGespeichertLog + Nativ(aPfad), true, LogFehler);
    k.Log.SchreibeLog(aAntwort, false, QString());
    return AntwortNichtGespeichert(Nativ(aPfad), grund, nachsicht.Fehler().isEmpty());
}

// An ERiC call that failed: its number and text in the log and in an error box.
void MeldeFehlschlag(SendeKontext& k, const QString& aWas, int32_t aNummer)
{
    const QString text = k.Eric.HoleFehlerText(aNummer);
    k.Bericht.EricFehler = aNummer;
    k.Bericht.EricText = text;
    k.Log.SchreibeLog(FehlerNummerLog + QString::number(aNummer), false, QString());
    k.Log.SchreibeLog(MeldungLog + text, false, QString());
    k.dialoge.Fehler(EricFehlerBox(aWas, aNummer, text));
}
} // namespace

int Senden(SendeKontext& k, bool aTest)
{
    const Felder& f = k.felder;
    const Umgebung& umgebung = k.umgebung;

    // Held until the transmission ends, so that a run at the same time never picks the same name.
    const Namensreservierung reservierung = ReserviereDateinamen(umgebung, f.JahrSE, f.PeriodeCombo, k.Log.FName());
    const QString b = reservierung.Name();
    k.Bericht.Basis = b;
    LadeKennerArray(k.Kenner, f, [&k](const QString& aText) { k.Log.SchreibeLog(aText, true, LogOk); });

    EricProxy proxyDaten = Proxy(f);
    if (f.ProxyUseCB && k.ProxyPasswortAbfragen && proxyDaten.Passwort.isEmpty()) {
        const Dialoge::PasswortAntwort antwort = k.dialoge.ProxyPasswort();
        if (antwort.Ergebnis != 1) {
            k.dialoge.Warnung(Abgebrochen);
            k.Log.SchreibeLog(AbgebrochenProxyLog, true, LogFehler);
            return SendenAbgebrochen;
        }
        proxyDaten.Passwort = antwort.Pin;
    }
    const int32_t proxy = f.ProxyUseCB ? k.Eric.SetProxy(proxyDaten) : k.Eric.ClearProxy();
    if (proxy != 0) {
        k.Log.SchreibeLog(ProxyFehler, true, LogFehler);
        MeldeFehlschlag(k, ProxyFehlerBox, proxy);
        return SendenProxy;
    }
    k.Log.SchreibeLog(ProxyGesetzt, true, LogOk);

    int jahr = f.JahrSE;
    if (!f.OptUStVARB()) {
        switch (k.dialoge.JahrWahl(f.JahrSE)) {
        case Dialoge::Jahrwahl::DiesesJahr: break;
        case Dialoge::Jahrwahl::NaechstesJahr: jahr = f.JahrSE + 1; break;
        case Dialoge::Jahrwahl::Abgebrochen:
            // Closed without a choice: no year is guessed for a return to the tax office.
            k.dialoge.Warnung(Abgebrochen);
            k.Log.SchreibeLog(AbgebrochenJahrLog, true, LogFehler);
            return SendenAbgebrochen;
        }
    }
    k.Bericht.Jahr = jahr;
    PruefeFormularjahr(jahr);

    // A real filing holds its period from the look into the history until its line is written, so that
    // of several runs at once one files and the others find its filing. A period already filed asks
    // first; as a corrected filing it goes with Kz10.
    Anmeldungssperre sperre;
    bool berichtigen = false;
    if (!aTest) {
        sperre = SperreAnmeldung(umgebung, Anmeldungsart(f), f.FAElsterSteuernummerEdit,
                                 f.OptUStVARB() ? f.PeriodeCombo : QString(), jahr);
        if (!PruefeDoppelteAnmeldung(k, jahr, berichtigen)) {
            k.Log.SchreibeLog(AbgebrochenDoppelt, true, LogFehler);
            return SendenBereitsUebermittelt;
        }
    }
    // Handle and parameters live until the end of this call, on every path. The PIN is asked for last,
    // once the year is chosen and a filing of the period already made has been named.
    std::unique_ptr<EricZertifikat> zertifikat;
    QString publicKey;
    if (f.AuthActiveCB) {
        if (!QFileInfo(f.AuthFileFNEdit).isFile()) {
            k.Log.SchreibeLog(SchluesseldateiFehltLog, true, LogFehler);
            k.dialoge.Fehler(SchluesseldateiFehlt);
            return SendenKeineSchluesseldatei;
        }
        zertifikat = k.Eric.OeffneZertifikat(f.AuthFileFNEdit);
        // Without a handle every later call fails with a misleading parameter error: report the cause.
        if (const int32_t n = zertifikat->Ergebnis(); n != 0) {
            k.Log.SchreibeLog(ZertifikatFehler + QString::number(n), true, LogFehler);
            MeldeFehlschlag(k, ZertifikatFehlerBox, n);
            return SendenPublicKey;
        }
        // A wrong PIN is asked for again, up to PinVersuche tries in all.
        QString pin = f.AuthPasswordEdit;
        bool gespeichert = !TrimmeText(f.AuthPasswordEdit).isEmpty();
        for (int versuch = 1;; ++versuch) {
            if (!gespeichert) {
                const Dialoge::PasswortAntwort antwort =
                    versuch == 1 ? k.dialoge.Passwort() : k.dialoge.PasswortErneut(PinFalsch(versuch - 1, PinVersuche));
                if (antwort.Ergebnis == 1) {
                    if (antwort.Pin.isEmpty()) {
                        k.dialoge.Fehler(UngueltigesPasswort);
                        k.Log.SchreibeLog(UngueltigesPasswort, true, LogFehler);
                        return SendenLeeresPasswort;
                    }
                    pin = antwort.Pin;
                } else if (antwort.Ergebnis == 2) {
                    // After a wrong PIN the wrong PIN stays the outcome, also where nobody can answer.
                    if (versuch > 1) {
                        k.Log.SchreibeLog(AbgebrochenPinLog, true, LogFehler);
                        return SendenPublicKey;
                    }
                    k.dialoge.Warnung(Abgebrochen);
                    k.Log.SchreibeLog(AbgebrochenLog, true, LogFehler);
                    return SendenAbgebrochen;
                } else {
                    pin.clear();
                }
            }
            gespeichert = false;
            zertifikat->SetzePin(pin);
            const int32_t n = k.Eric.HolePublicKey(zertifikat->Parameter(), publicKey);
            if (n == 0)
                break;
            k.Log.SchreibeLog(PublicKeyFehler + QString::number(n), true, LogFehler);
            k.Bericht.EricFehler = n;
            if (n != ERIC_CRYPT_E_PIN_WRONG) {
                k.Bericht.EricText = k.Eric.MeldeEricFehler(n);
                return SendenPublicKey;
            }
            k.Bericht.EricText = k.Eric.HoleFehlerText(n);
            if (versuch == PinVersuche) {
                k.dialoge.Fehler(PinDreimalFalsch(PinVersuche));
                k.Log.SchreibeLog(PinDreimalFalsch(PinVersuche), true, LogFehler);
                return SendenPublicKey;
            }
        }
    }

    Felder berichtigt = f;
    berichtigt.K10CB = true;
    k.Bericht.Berichtigt = berichtigen;
    if (berichtigen)
        LadeKennerArray(k.Kenner, berichtigt);

    XMLDokument xml;
    XMLSchreibweise schreibweise = xml.Schreibweise();
    schreibweise.AlleKodieren = false;
    xml.SetzeSchreibweise(schreibweise);

    XMLQuellen quellen{berichtigen ? berichtigt : f, k.Kenner, k.Log, umgebung.Jetzt, HoleDateiVersion()};
    int32_t kopfFehler = 0;
    const TransferHeaderFunktion transferHeader = TransferHeader(k.Eric, kopfFehler);
    // A value the document cannot hold would give a broken document, or one cut short unnoticed.
    const QString ungueltig = PruefeDokumentwerte(f, k.Kenner);
    if (!ungueltig.isEmpty()) {
        k.Log.SchreibeLog(ungueltig, true, LogFehler);
        k.dialoge.Fehler(ungueltig);
        k.Log.SchreibeLog(XMLFehler, true, LogFehler);
        return SendenDokument;
    }
    if (!ErstelleXML(quellen, xml, aTest, publicKey, jahr, transferHeader)) {
        k.Log.SchreibeLog(XMLFehler, true, LogFehler);
        if (kopfFehler != 0)
            MeldeFehlschlag(k, HeaderFehlerBox, kopfFehler);
        return SendenDokument;
    }
    MeldeSchritt(k, SchrittPruefen);
    if (!PruefeVorDemSenden(k, xml.AlsText(), jahr)) {
        k.Log.SchreibeLog(AbgebrochenHinweise, true, LogFehler);
        return SendenAbgebrochen;
    }
    ErstelleOrdner(umgebung.Pfad(QStringLiteral("XML")));
    const QString dokument = umgebung.Pfad(QStringLiteral("XML/") + b + QStringLiteral(".XML"));
    xml.SchreibeDatei(dokument);
    k.Bericht.Dateien << dokument;
    k.Log.setzeLetzteUebertragung(b);

    ErstelleOrdner(umgebung.Pfad(QStringLiteral("PDF")));
    QString text = xml.AlsText();
    // From here on ERiC may accept the return: a log line that cannot be written is left out and
    // reported, never raised, so that the result says what happened.
    const ProgrammLog::Nachsicht nachsicht(k.Log);
    MeldeSchritt(k, SchrittUebertragen);
    QString serverantwort;
    const QString datenart = QStringLiteral("UStVA_") + QString::number(jahr);
    const int32_t n = k.Eric.BearbeiteVorgang(text, zertifikat ? &zertifikat->Parameter() : nullptr, b, datenart,
                                              f.OptPDFDuplexCB, &serverantwort);
    MeldeSchritt(k, SchrittProtokoll);
    const QString protokoll = umgebung.Pfad(QStringLiteral("PDF/") + b + QStringLiteral(".PDF"));
    if (QFileInfo(protokoll).isFile())
        k.Bericht.Dateien << protokoll;
    QStringList nichtGespeichert;
    if (n == 0) {
        // The proof of acceptance first, then the history, then what only shows it. The answer file
        // keeps the server's answer; ERiC's own return went to the log.
        const QString antwortdatei = umgebung.Pfad(QStringLiteral("XML/R_") + b + QStringLiteral(".XML"));
        const QString antwort = SichereAntwort(k, serverantwort.isEmpty() ? text : serverantwort, antwortdatei);
        if (!antwort.isEmpty())
            nichtGespeichert << antwort;
        else
            k.Bericht.Dateien << antwortdatei;
        k.Bericht.Ticket = LiesTransferticket(text, serverantwort);
    }
    try {
        TrageUebermittlungEin(k, b, aTest, jahr, n, text, serverantwort);
    } catch (const ElsterFehler& e) {
        k.Log.SchreibeLog(IndexNichtGeschriebenLog + e.Text(), true, LogFehler);
        nichtGespeichert << e.Text();
    }
    int ergebnis = SendenOk;
    if (n == 0) {
        // The protocol opens in its own window; what happened is said here, whether it opened or not.
        if (f.OptShowPDFCB && k.ShowPDF)
            k.ShowPDF(protokoll);
        const Felder& gesendet = berichtigen ? berichtigt : f;
        MeldeErfolg(k,
                    Erfolgsmeldung(aTest, k.Simulation, Anmeldungstitel(gesendet, jahr),
                                   Anmeldungsbetrag(gesendet, BetragDerAnmeldung(gesendet, k.Kenner)), k.Bericht.Ticket,
                                   Nativ(protokoll)),
                    aTest, jahr);
    } else {
        const QString t = k.Eric.Fehlermeldung(n, datenart);
        k.Bericht.EricFehler = n;
        k.Bericht.EricText = t;
        k.Log.SchreibeLog(UebertragungsfehlerLog + QString::number(n), true, LogFehler);
        k.Log.SchreibeLog(MeldungLog + t, false, QString());
        QString box = Uebertragungsfehler + QStringLiteral("\r\nFehlernummer : ") + QString::number(n);
        if (!t.isEmpty())
            box += QStringLiteral("\r\nMeldung : ") + t;
        k.dialoge.Fehler(box);
        ergebnis = SendenVerarbeitung;
    }
    if (!nachsicht.Fehler().isEmpty())
        nichtGespeichert << ProtokollUnvollstaendig(nachsicht.Fehler());
    if (!nichtGespeichert.isEmpty())
        k.dialoge.Warnung(n == 0 ? AngenommenNichtGespeichert(nichtGespeichert)
                                 : nichtGespeichert.join(QStringLiteral("\r\n\r\n")));
    return ergebnis;
}

namespace {
// The action's last line; after an accepted transmission one that cannot be written changes nothing,
// Senden has already named the incomplete log.
void SchreibeSchluss(SendeKontext& aKontext, int aErgebnis, const QString& aText)
{
    std::optional<ProgrammLog::Nachsicht> nachsicht;
    if (aErgebnis == SendenOk)
        nachsicht.emplace(aKontext.Log);
    aKontext.Log.SchreibeLog(aText, true, aErgebnis == SendenOk ? LogOk : LogFehler);
}
} // namespace

int ElsterSendenActionExecute(SendeKontext& aKontext)
{
    // The question names what is filed and what it costs; the figures are read again by the transmission.
    const Felder& f = aKontext.felder;
    QString betrag;
    try {
        KennerArray kenner;
        LadeKennerArray(kenner, f);
        betrag = Anmeldungsbetrag(f, BetragDerAnmeldung(f, kenner));
    } catch (const std::exception&) {
        // The transmission reports the figure file.
    }
    QString finanzamt = f.FAFinanzamtEdit;
    if (f.FinanzamtNummer() != 0)
        finanzamt += QStringLiteral(" (") + QString::number(f.FinanzamtNummer()) + QLatin1Char(')');
    if (!aKontext.dialoge.FrageJaNein(
            Bestaetigung(Anmeldungstitel(f, f.OptUStVARB() ? f.JahrSE : 0), betrag, finanzamt, aKontext.Simulation)))
        return -1;
    aKontext.Log.SchreibeLog(BeginneUebertragung, true, LogOk);
    const int ergebnis = Senden(aKontext, false);
    SchreibeSchluss(aKontext, ergebnis, UebertragungAbgeschlossen);
    return ergebnis;
}

int ElsterTestsendungActionExecute(SendeKontext& aKontext)
{
    aKontext.Log.SchreibeLog(BeginneTestsendung, true, LogOk);
    const int ergebnis = Senden(aKontext, true);
    SchreibeSchluss(aKontext, ergebnis, TestsendungAbgeschlossen);
    return ergebnis;
}

void PruefeFormularjahr(int aJahr)
{
    if (!HatFormular(aJahr))
        throw ElsterFehler(KeinFormular(aJahr, AeltestesFormularjahr(), NeuestesFormularjahr()));
}

TransferHeaderFunktion TransferHeader(EricAdapter& aEric, int32_t& aFehler)
{
    // The public key of the certificate step is not part of the header: ERiC takes a transport key
    // for other procedures only.
    return [&aEric, &aFehler](QString& aXML, bool aTestSendung, const QString&, const QString& aVerfahren,
                              const QString& aHerstellerID, const QString& aDatenArt, const QString& aVersionClient) {
        aFehler =
            aEric.ErstelleTransferHeader(aXML, aTestSendung, aVerfahren, aHerstellerID, aDatenArt, aVersionClient);
        return aFehler;
    };
}
