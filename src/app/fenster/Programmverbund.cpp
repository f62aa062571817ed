#include "app/fenster/Programmverbund.h"

#include "app/FinanzamtAktionen.h"
#include "app/fenster/AnmeldungSeite.h"
#include "app/fenster/Bilder.h"
#include "app/fenster/TexteAnmeldung.h"
#include "app/fenster/TexteFenster.h"
#include "app/fenster/UebermittlungenSeite.h"
#include "app/Texte.h"
#include "print/ShowPDF.h"
#include "print/fenster/DruckVorschau.h"
#include "protocol/MailVersand.h"
#include "protocol/fenster/ProtokollSeite.h"
#include "transfer/MeinElster.h"
#include "transfer/Texte.h"
#include "transfer/Zahlungsangaben.h"
#include "update/UpdateModul.h"
#include "update/fenster/UpdateAssistent.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QToolButton>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {
// How long after the window's first show the silent update check begins.
constexpr int UpdateNachDemZeigenMs = 500;

Anwendung::Optionen AnwendungsOptionen(Programmverbund::Optionen& aOptionen)
{
    Anwendung::Optionen o;
    o.Schluessel = std::move(aOptionen.Schluessel);
    o.MitUpdate = true;
    o.Updatedatenordner = aOptionen.Updatedatenordner;
    return o;
}
} // namespace

Programmverbund::Programmverbund(const Umgebung& aUmgebung, const QStringList& aKommandozeile, Optionen aOptionen)
    : mOptionen(std::move(aOptionen)), mAnwendung(aUmgebung, AnwendungsOptionen(mOptionen)),
      mMail(std::make_unique<MailVersandMailto>())
{
    // The fixed order: the window, the program's creation (which starts ERiC), the data module, the
    // update module.
    mFenster = std::make_unique<TMain>(mAnwendung);
    Anschliessen(*mFenster);
    mErstellt = mAnwendung.Erstelle(aKommandozeile);
    mFenster->ZeigeFelder();
    if (!mErstellt)
        return;
    mDMod = std::make_unique<TPRDMod>(mAnwendung.start(), mAnwendung.umgebung());
    mFenster->setzeDatenmodul(mDMod.get());
    VerbindeAktionen();
    VerbindeUpdate();
}

Programmverbund::~Programmverbund() = default;

void Programmverbund::BenenneAnwendung()
{
    QCoreApplication::setApplicationName(TexteApp::Anwendungstitel);
}

void Programmverbund::VerbindeUpdate()
{
    TWebUpdateDMod* update = mAnwendung.Update();
    if (!update)
        return;
    SetzeUpdateAssistent(*update, mFenster.get());
    update->ZeigeDoUpdateAction = [this, update](bool aZeigen) {
        mFenster->SetzeUpdateVerfuegbar(aZeigen, update->AngeboteneVersion());
    };
    mFenster->DoUpdateAction = [this, update] {
        update->DoUpdateAction();
        // The updater waits for this process: end the run at once, without the closing steps.
        if (mAnwendung.NeustartVerlangt())
            QCoreApplication::exit(0);
    };
    // The window never waits for the answer: the button appears when it comes. The request itself
    // (loading the TLS library and the certificate store first) waits until the window is on the
    // screen and has loaded its settings, so that it takes nothing from them: its delay counts from
    // the event loop's first pass, not from the start steps, however long these took.
    if (mOptionen.UpdatePruefen)
        mAnwendung.start().anschluesse.CheckUpdateAction = [this, update] {
            QTimer::singleShot(0, mFenster.get(), [this, update] {
                QTimer::singleShot(UpdateNachDemZeigenMs, mFenster.get(), [update] { update->StarteStillePruefung(); });
            });
        };
}

void Programmverbund::Anschliessen(TMain& aFenster)
{
    Anbindung& anbindung = mAnwendung.anbindung();
    if (anbindung.Bibliothek.Simulation())
        aFenster.TitelZusatz = TexteApp::SimulationZusatz;
    anbindung.OhneBibliothek = [this] { mAnwendung.dialoge().Fehler(mAnwendung.anbindung().Bibliothek.Status()); };
    anbindung.NachLoadAction = [this] {
        // The box shows the extension in force: also one filed and accepted from here.
        Felder& felder = mAnwendung.felder();
        if (!felder.OptDauerfristCB && DauerfristImVerlauf(felder, Historie(), felder.JahrSE))
            felder.OptDauerfristCB = true;
        if (mAnwendung.anbindung().Einstellungsdatei->PasswoerterNurFuerDiesenLauf())
            mFenster->ZeigePasswoerterNurFuerDiesenLauf();
    };

    aFenster.GetAemterAction = [this] { ::GetAemterAction(mAnwendung.anbindung().Eric, mAnwendung.felder()); };
    aFenster.GetFinanzamtAction = [this] { ::GetFinanzamtAction(mAnwendung.anbindung().Eric, mAnwendung.felder()); };
    aFenster.FASteuernummerEditClickBtn = [this] {
        ::FASteuernummerEditClickBtn(mAnwendung.anbindung().Eric, mAnwendung.felder());
    };
    aFenster.CheckZertifikatAction = [this] {
        ::CheckZertifikatAction(mAnwendung.anbindung().Eric, mAnwendung.felder(), mAnwendung.dialoge());
    };

    // Built the first time its page is shown: the window opens without it.
    aFenster.SetzeProtokollSeite([this, &aFenster]() -> QWidget* {
        return new ProtokollSeite(
            mAnwendung.umgebung(), aFenster.Log(), [this] { return mAnwendung.start().ParamSL.value(1); },
            aFenster.dialoge(), *mMail);
    });

    if (mOptionen.VorDemStart)
        mOptionen.VorDemStart(aFenster);
}

Anwendung::Auftrag Programmverbund::Auftrag()
{
    Anwendung::Auftrag auftrag;
    auftrag.Fortschritt = mFenster->Arbeit().Fortschritt();
    return auftrag;
}

void Programmverbund::VerbindeAktionen()
{
    TMain& f = *mFenster;
    // Runs off the window's thread; the protocol is opened on it.
    auto senden = [this](bool aTest) {
        // The success box follows in any case and says where the protocol is.
        auto zeigen = [this](const QString& aPfad) {
            mFenster->Arbeit().ImFensterfaden([&] { ShowPDF(aPfad, mAnwendung.dialoge(), mOptionen.OeffnePdf); });
        };
        Anwendung::Auftrag auftrag = Auftrag();
        auftrag.ShowPDF = zeigen;
        mAnwendung.Sende(aTest ? Aktion::Testsendung : Aktion::Senden, auftrag);
    };
    // The history shows the new transmission; an accepted extension or special advance payment
    // changes the due date at once.
    auto danach = [this] {
        if (mUebermittlungen)
            mUebermittlungen->Aktualisiere();
        if (mAnmeldung)
            mAnmeldung->Zeige(ErstelleAnmeldungsansicht(mAnwendung.felder(), mAnwendung.umgebung().Jetzt, Historie()));
    };
    VerbindeAnmeldung();
    QObject::connect(mDMod->ElsterSendenAction, &QAction::triggered, &f, [this, senden, danach] {
        mFenster->FuehreImHintergrundAus(
            TexteFenster::ArbeitSendung, TexteFenster::SchrittVorbereiten, [senden] { senden(false); }, danach);
    });
    QObject::connect(mDMod->ElsterTestsendungAction, &QAction::triggered, &f, [this, senden, danach] {
        mFenster->FuehreImHintergrundAus(
            TexteFenster::ArbeitTestsendung, TexteFenster::SchrittVorbereiten, [senden] { senden(true); }, danach);
    });
    QObject::connect(mDMod->PrintUStVAAction, &QAction::triggered, &f, [this] {
        // The preview is a window of its own: no wait cursor over it.
        mFenster->Fuehreaus(
            [this] {
                DruckAnzeigeQt anzeige(mFenster.get());
                mAnwendung.Drucke(mBericht, anzeige);
            },
            TMain::Zeiger::Normal);
    });
}

void Programmverbund::VerbindeAnmeldung()
{
    TMain& f = *mFenster;
    mAnmeldung = new AnmeldungSeite;
    f.FuegeSeiteHinzu(mAnmeldung, TexteAnmeldung::ReiterAnmeldung, TMain::Seitenplatz::Vorne);
    // The protocol goes the way of every protocol; the page shows the documents itself.
    // The history is read now (the due date and the extension depend on it); its table is made when
    // the page is first shown.
    mUebermittlungen = new UebermittlungenSeite(
        mAnwendung.umgebung(), [this](const QString& aPfad) { ShowPDF(aPfad, mAnwendung.dialoge()); }, nullptr,
        UebermittlungenSeite::Aufbau::Spaeter);
    f.FuegeSeiteHinzu(mUebermittlungen, TexteAnmeldung::ReiterUebermittlungen, TMain::Seitenplatz::Hinten,
                      [seite = mUebermittlungen] { seite->Baue(); });

    auto* pruefen = new QAction(TexteAnmeldung::PruefenCaption, &f);
    pruefen->setObjectName(QStringLiteral("ElsterPruefenAction"));
    pruefen->setIcon(FensterBilder::Symbol(FensterBilder::Symbolart::Pruefen));
    pruefen->setToolTip(TexteAnmeldung::PruefenTipp);
    pruefen->setEnabled(false);
    QToolButton* pruefenKnopf = f.FuegeAktionHinzu(pruefen);
    // A key of the window, as the other actions have; it does nothing while the check is disabled.
    auto* pruefenTaste = new QShortcut(QKeySequence(TexteAnmeldung::PruefenTaste), &f);
    QObject::connect(pruefenTaste, &QShortcut::activated, pruefenKnopf, [pruefenKnopf] {
        if (pruefenKnopf->isEnabled())
            pruefenKnopf->click();
    });
    QObject::connect(pruefen, &QAction::triggered, &f, [this] {
        mFenster->FuehreImHintergrundAus(TexteFenster::ArbeitPruefen, TexteSenden::SchrittPruefen,
                                         [this] { mAnwendung.Pruefe(Auftrag()); });
    });

    // The return as a file for the form upload of Mein ELSTER, after "Prüfen"; suggested in the
    // user's documents folder. ERiC checks it first where a library is loaded: off the window's thread.
    auto* datei = new QAction(TexteApp::MeinElsterKnopf, &f);
    datei->setObjectName(QStringLiteral("MeinElsterSpeichernAction"));
    datei->setIcon(FensterBilder::Symbol(FensterBilder::Symbolart::Speichern));
    datei->setToolTip(TexteApp::MeinElsterTipp);
    datei->setEnabled(false);
    f.FuegeAktionHinzu(datei);
    QObject::connect(datei, &QAction::triggered, &f, [this] {
        const QString ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        mFenster->FuehreImHintergrundAus(
            TexteFenster::ArbeitMeinElster, TexteSenden::SchrittPruefen,
            [this, ordner] {
                mAnwendung.WaehleUndSpeichereFuerMeinElster(MeinElsterVorschlag(ordner, mAnwendung.felder()));
            },
            [this] {
                if (mUebermittlungen)
                    mUebermittlungen->Aktualisiere();
            });
    });

    // A return the program itself cannot build (a negative Kz37, an unknown code) keeps check, send and
    // test send disabled with the reason, found before each readiness check; each new refusal is logged.
    f.CheckAction = [this] {
        Felder& felder = mAnwendung.felder();
        felder.AnmeldungFehler = felder.OptUStVARB() && !felder.PfadFNEdit.isEmpty()
            ? FehlerDerAnmeldung(felder, mAnwendung.umgebung().Jetzt)
            : QString();
        if (!felder.AnmeldungFehler.isEmpty() && felder.AnmeldungFehler != mGemeldeteAblehnung)
            mAnwendung.Log().SchreibeLog(TextePruefung::AnmeldungAbgelehnt(felder.AnmeldungFehler), true, LogFehler);
        mGemeldeteAblehnung = felder.AnmeldungFehler;
        mFenster->CheckActionExecute();
    };

    // Every change of the return rebuilds it on screen, and sets the enabled states of the check and
    // of the file.
    const auto neu = [this, pruefen, datei] {
        const Bereitschaft pruefbar = mAnwendung.Freigabe(Aktion::Pruefen);
        mFenster->SetzeFreigabe(pruefen, pruefbar.Freigegeben, mFenster->Fehlend(*pruefbar.Check, true),
                                pruefbar.Gruende);
        const Bereitschaft speicherbar = mAnwendung.Freigabe(Aktion::MeinElster);
        mFenster->SetzeFreigabe(datei, speicherbar.Freigegeben, speicherbar.Felder, speicherbar.Gruende);
        mAnmeldung->Zeige(ErstelleAnmeldungsansicht(mAnwendung.felder(), mAnwendung.umgebung().Jetzt, Historie()));
    };
    QObject::connect(&f, &TMain::EingabenGeaendert, mAnmeldung, neu);
    // Before the start steps there is no figure file yet; their check of the fields builds the page.
    if (!mAnwendung.felder().PfadFNEdit.isEmpty())
        mAnmeldung->Zeige(ErstelleAnmeldungsansicht(mAnwendung.felder(), mAnwendung.umgebung().Jetzt, Historie()));
}

QList<Uebermittlung> Programmverbund::Historie() const
{
    return mUebermittlungen ? mUebermittlungen->Eintraege() : QList<Uebermittlung>();
}
