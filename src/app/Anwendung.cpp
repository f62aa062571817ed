#include "app/Anwendung.h"

#include "app/CheckEingaben.h"
#include "app/MeinElsterFreigabe.h"
#include "app/Texte.h"
#include "basis/ElsterFehler.h"
#include "print/Druck.h"
#include "transfer/Dateiname.h"
#include "transfer/MeinElster.h"
#include "transfer/Pruefen.h"
#include "transfer/Zahlungsangaben.h"
#include "update/UpdateModul.h"

#include <QFileInfo>

#include <exception>
#include <new>

namespace {
Bereitschaft AusCheck(const CheckErgebnis& aCheck, bool aFrei, const QStringList& aGruende)
{
    return {aFrei, aCheck.PflichtLeerFelder(), aGruende, aCheck.Hinweise(), aCheck};
}

// What a transmission or a check left in its context.
void Uebernimm(const Sendebericht& aBericht, Aktionsergebnis& aErgebnis)
{
    aErgebnis.Jahr = aBericht.Jahr;
    aErgebnis.Basis = aBericht.Basis;
    aErgebnis.EricFehler = aBericht.EricFehler;
    aErgebnis.EricText = aBericht.EricText;
    aErgebnis.Ticket = aBericht.Ticket;
    aErgebnis.Berichtigt = aBericht.Berichtigt;
    aErgebnis.Dateien = aBericht.Dateien;
    aErgebnis.Befunde = aBericht.Befunde;
}

Aktionsergebnis::Ausgang AusgangVon(int aErgebnis)
{
    switch (aErgebnis) {
    case SendenOk: return Aktionsergebnis::Ausgang::Erledigt;
    case SendenBereitsUebermittelt: return Aktionsergebnis::Ausgang::BereitsUebermittelt;
    case -1: return Aktionsergebnis::Ausgang::Verneint;
    default: return Aktionsergebnis::Ausgang::Fehlgeschlagen;
    }
}
} // namespace

Anwendung::Anwendung(const Umgebung& aUmgebung, Optionen aOptionen)
    : mUmgebung(aUmgebung), mOptionen(std::move(aOptionen)), mLog(aUmgebung), mStart(mUmgebung, mLog, mWeiche, mFelder)
{
    if (!mOptionen.Schluessel)
        mOptionen.Schluessel = std::make_unique<SystemSchluesselbund>();
    mAnbindung = std::make_unique<Anbindung>(mUmgebung, mLog, mWeiche, mFelder, *mOptionen.Schluessel);
    mAnbindung->Anschliessen(mStart);
}

Anwendung::~Anwendung() = default;

bool Anwendung::Erstelle(const QStringList& aKommandozeile)
{
    if (!mStart.FormCreate(aKommandozeile))
        return false;
    if (mOptionen.MitUpdate) {
        const QString ordner = mOptionen.Updatedatenordner.isEmpty() ? TWebUpdateDMod::AllgemeinerDatenordner()
                                                                     : mOptionen.Updatedatenordner;
        mUpdate = std::make_unique<TWebUpdateDMod>(mUmgebung, mWeiche, HoleDateiVersion(), mStart.ParamSL, ordner);
    }
    return true;
}

bool Anwendung::FuehreAus(const std::function<void()>& aAktion, const std::function<void()>& aVorDerMeldung,
                          QString* aFehlertext)
{
    QString fehler;
    try {
        aAktion();
        return true;
    } catch (const ElsterFehler& e) {
        fehler = e.Text();
    } catch (const std::bad_alloc&) {
        fehler = TexteApp::ZuWenigSpeicher;
    } catch (const std::exception& e) {
        fehler = QString::fromLocal8Bit(e.what());
    }
    if (aVorDerMeldung)
        aVorDerMeldung();
    if (aFehlertext)
        *aFehlertext = fehler;
    mWeiche.Fehler(fehler);
    return false;
}

SendeKontext Anwendung::Sendekontext(const Auftrag& aAuftrag)
{
    SendeKontext k{mFelder,          mLog,    mUmgebung,        mWeiche,
                   mAnbindung->Eric, mKenner, aAuftrag.ShowPDF, mAnbindung->Bibliothek.Simulation()};
    // Without a keychain the proxy password is kept for this run only: an empty one is asked for.
    k.ProxyPasswortAbfragen =
        mAnbindung->Einstellungsdatei && mAnbindung->Einstellungsdatei->PasswoerterNurFuerDiesenLauf();
    k.Fortschritt = aAuftrag.Fortschritt;
    return k;
}

Bereitschaft Anwendung::Freigabe(Aktion aAktion) const
{
    return Freigaben({aAktion}).value(aAktion);
}

QMap<Aktion, Bereitschaft> Anwendung::Freigaben(const QList<Aktion>& aAktionen) const
{
    // Printing and both transmissions rest on the same readiness check of the fields: run it once.
    std::optional<CheckErgebnis> felderCheck;
    const auto check = [&]() -> const CheckErgebnis& {
        if (!felderCheck)
            felderCheck = CheckEingaben(mFelder);
        return *felderCheck;
    };
    QMap<Aktion, Bereitschaft> freigaben;
    for (const Aktion aktion : aAktionen) {
        switch (aktion) {
        case Aktion::Check:
        case Aktion::Anzeigen:
        case Aktion::Historie: freigaben.insert(aktion, {true, {}, {}, {}, std::nullopt}); break;
        case Aktion::Drucken: freigaben.insert(aktion, AusCheck(check(), check().PrintUStVAActionEnabled, {})); break;
        case Aktion::Testsendung:
            freigaben.insert(aktion, AusCheck(check(), check().ElsterTestsendungActionEnabled, check().Sperrgruende));
            break;
        case Aktion::Senden:
            freigaben.insert(aktion, AusCheck(check(), check().ElsterSendenActionEnabled, check().Sperrgruende));
            break;
        case Aktion::Pruefen: {
            // Like the test transmission, but no certificate is needed: nothing is signed.
            Felder ohneZertifikat = mFelder;
            ohneZertifikat.AuthActiveCB = false;
            const CheckErgebnis ohne = CheckEingaben(ohneZertifikat);
            freigaben.insert(aktion, AusCheck(ohne, ohne.ElsterTestsendungActionEnabled, ohne.Sperrgruende));
            break;
        }
        case Aktion::MeinElster: {
            const MeinElsterFreigabe freigabe = PruefeMeinElsterFreigabe(mFelder);
            freigaben.insert(aktion,
                             {freigabe.Freigegeben, freigabe.Felder,
                              freigabe.Grund.isEmpty() ? QStringList() : QStringList{freigabe.Grund}, freigabe.Hinweise,
                              std::nullopt});
            break;
        }
        }
    }
    return freigaben;
}

Anmeldungsansicht Anwendung::Anmeldung(int aJahr) const
{
    return ErstelleAnmeldungsansicht(mFelder, mUmgebung.Jetzt, LiesHistorie(mUmgebung), aJahr);
}

Aktionsergebnis Anwendung::Check() const
{
    Aktionsergebnis e;
    e.aktion = Aktion::Check;
    e.Jahr = mFelder.JahrSE;
    e.Freigaben = Freigaben({Aktion::Drucken, Aktion::Senden});
    return e;
}

Aktionsergebnis Anwendung::ZeigeAn(const Auftrag& aAuftrag)
{
    Aktionsergebnis e;
    e.aktion = Aktion::Anzeigen;
    e.Anmeldung = Anmeldung(aAuftrag.Jahr);
    e.Jahr = e.Anmeldung->Jahr;
    if (!e.Anmeldung->istGueltig()) {
        e.ausgang = Aktionsergebnis::Ausgang::Schrittfehler;
        e.Fehler = e.Anmeldung->Fehler;
    }
    return e;
}

Aktionsergebnis Anwendung::Pruefe(const Auftrag& aAuftrag)
{
    SendeKontext k = Sendekontext(aAuftrag);
    Aktionsergebnis e;
    e.aktion = Aktion::Pruefen;
    e.Test = true;
    e.Ergebnis = ElsterPruefenActionExecute(k);
    e.ausgang = AusgangVon(e.Ergebnis);
    Uebernimm(k.Bericht, e);
    if (e.Jahr != 0)
        e.Anmeldung = Anmeldung(e.Jahr);
    return e;
}

Aktionsergebnis Anwendung::Sende(Aktion aArt, const Auftrag& aAuftrag)
{
    Aktionsergebnis e;
    e.aktion = aArt;
    e.Test = aArt == Aktion::Testsendung;
    // A period already filed is named before the PIN is read, when the year is known beforehand; the
    // transmission looks again while it holds the period.
    if (!e.Test && aAuftrag.Jahr != 0 && !aAuftrag.Nochmal) {
        if (const QString text = FruehereAnmeldungText(mFelder, mUmgebung, aAuftrag.Jahr); !text.isEmpty()) {
            mWeiche.DoppelteAnmeldung(text, !mFelder.OptDFVRB());
            e.Ergebnis = SendenBereitsUebermittelt;
            e.ausgang = AusgangVon(e.Ergebnis);
            e.Jahr = aAuftrag.Jahr;
            return e;
        }
    }
    SendeKontext k = Sendekontext(aAuftrag);
    e.Ergebnis = e.Test ? ElsterTestsendungActionExecute(k) : ElsterSendenActionExecute(k);
    e.ausgang = AusgangVon(e.Ergebnis);
    Uebernimm(k.Bericht, e);
    if (e.Jahr != 0) {
        // As it was sent: a corrected filing with Kz10 ticked.
        Felder gesendet = mFelder;
        gesendet.K10CB = gesendet.K10CB || k.Bericht.Berichtigt;
        e.Anmeldung = ErstelleAnmeldungsansicht(gesendet, mUmgebung.Jetzt, LiesHistorie(mUmgebung), e.Jahr);
    }
    return e;
}

Aktionsergebnis Anwendung::Drucke(Bericht& aBericht, DruckAnzeige& aAnzeige)
{
    Aktionsergebnis e;
    e.aktion = Aktion::Drucken;
    e.Anmeldung = Anmeldung();
    e.Jahr = mFelder.JahrSE;
    DruckUmfeld umfeld{mFelder, mWeiche, mLog, mKenner, aAnzeige, mUmgebung.Programmordner};
    PrintUStVAActionExecute(aBericht, umfeld, mStart.anschluesse.SaveAction, &e.Anmeldung->Zahlung);
    return e;
}

Aktionsergebnis Anwendung::DruckeAlsPdf(const QString& aDatei, Papier aPapier)
{
    Aktionsergebnis e;
    e.aktion = Aktion::Drucken;
    e.Anmeldung = Anmeldung();
    e.Jahr = mFelder.JahrSE;
    // An error reported on the way makes the printout incomplete: not done.
    if (DruckeUStVAalsPDF(mFelder, mWeiche, mLog, mUmgebung.Programmordner, aDatei, aPapier == Papier::AmtlicheVorlage,
                          &e.Anmeldung->Zahlung))
        e.Dateien << QFileInfo(aDatei).absoluteFilePath();
    else
        e.ausgang = Aktionsergebnis::Ausgang::Fehlgeschlagen;
    return e;
}

namespace {
Aktionsergebnis AusMeinElster(const MeinElsterErgebnis& aErgebnis)
{
    Aktionsergebnis e;
    e.aktion = Aktion::MeinElster;
    e.Test = true;
    e.Befunde = aErgebnis.Befunde;
    e.Geprueft = aErgebnis.Geprueft;
    if (aErgebnis.Geschrieben)
        e.Dateien << QFileInfo(aErgebnis.Datei).absoluteFilePath();
    else
        e.ausgang = Aktionsergebnis::Ausgang::Fehlgeschlagen;
    return e;
}
} // namespace

Aktionsergebnis Anwendung::SpeichereFuerMeinElster(const QString& aDatei)
{
    SendeKontext k = Sendekontext();
    Aktionsergebnis e = AusMeinElster(::SpeichereFuerMeinElster(k, aDatei));
    e.Jahr = mFelder.JahrSE;
    e.Anmeldung = Anmeldung(e.Jahr);
    return e;
}

Aktionsergebnis Anwendung::WaehleUndSpeichereFuerMeinElster(const QString& aVorschlag)
{
    SendeKontext k = Sendekontext();
    Aktionsergebnis e = AusMeinElster(MeinElsterDateiActionExecute(k, aVorschlag));
    e.Jahr = mFelder.JahrSE;
    e.Anmeldung = Anmeldung(e.Jahr);
    return e;
}

Aktionsergebnis Anwendung::ListeHistorie() const
{
    Aktionsergebnis e;
    e.aktion = Aktion::Historie;
    e.Historie = LiesHistorie(mUmgebung);
    return e;
}

bool Anwendung::NeustartVerlangt() const
{
    return mUpdate && mUpdate->NeustartVerlangt();
}
