#include "app/fenster/Programmverbund.h"

#include "app/Texte.h"
#include "print/Druck.h"
#include "print/ShowPDF.h"
#include "print/fenster/DruckVorschau.h"
#include "protocol/MailVersand.h"
#include "protocol/ProtokollSeite.h"
#include "settings/Texte.h"
#include "transfer/Senden.h"
#include "update/fenster/UpdateAssistent.h"

#include <QAction>
#include <QLineEdit>

Programmverbund::Programmverbund(const Umgebung& aUmgebung, const QStringList& aKommandozeile, Optionen aOptionen)
    : mUmgebung(aUmgebung), mOptionen(std::move(aOptionen)), mMail(std::make_unique<MailVersandMailto>())
{
    if (!mOptionen.Schluessel)
        mOptionen.Schluessel = std::make_unique<SystemSchluesselbund>();
    mBibliothek.Lade(mUmgebung.Programmordner);

    // The fixed order of creation: window (its creation starts ERiC), data module, update module.
    mFenster = std::make_unique<TMain>(mUmgebung, aKommandozeile, [this](TMain& aFenster) { Anschliessen(aFenster); });
    if (!mFenster->Erstellt())
        return;
    mDMod = std::make_unique<TPRDMod>(mFenster->Log(), mFenster->dialoge(), mFenster->felder());
    mFenster->setzeDatenmodul(mDMod.get());
    VerbindeAktionen();

    mUpdate = std::make_unique<TWebUpdateDMod>(mUmgebung, mFenster->dialoge(), HoleDateiVersion(),
                                               mFenster->start().ParamSL);
    SetzeUpdateAssistent(*mUpdate, mFenster.get());
    mUpdate->ZeigeDoUpdateAction = [this](bool aZeigen) { mFenster->SetzeUpdateVerfuegbar(aZeigen); };
    mFenster->DoUpdateAction = [this] { mUpdate->DoUpdateAction(); };
    if (mOptionen.UpdatePruefen)
        mFenster->start().anschluesse.CheckUpdateAction = [this] { mUpdate->CheckUpdateAction(); };
}

Programmverbund::~Programmverbund() = default;

void Programmverbund::Anschliessen(TMain& aFenster)
{
    mEric = std::make_unique<EricAdapter>(mBibliothek.Funktionen(), aFenster.Log(), aFenster.dialoge());
    if (mBibliothek.Simulation())
        aFenster.TitelZusatz = Texte::SimulationZusatz;

    Programmstart::Anschluesse& a = aFenster.start().anschluesse;
    a.InitialisiereEric = [this] { mEric->InitialisiereEric(); };
    a.NachLogHeader = [this] { mFenster->Log().SchreibeLog(mBibliothek.Status(), true, LogOk); };
    a.GetLaenderAction = [this] {
        if (mBibliothek.Geladen())
            mEric->GetLaenderAction(mFenster->felder());
        else
            mFenster->dialoge().Fehler(mBibliothek.Status());
    };
    a.LoadAction = [this] {
        mEinstellungen = std::make_unique<Einstellungen>(mFenster->start().IniDir, mFenster->Log(),
                                                         *mOptionen.Schluessel, mFenster->dialoge());
        if (mBibliothek.Geladen()) {
            mEinstellungen->FALandComboClick = [this](Felder& f) { mEric->GetAemterAction(f); };
            mEinstellungen->FAFinanzamtComboClick = [this](Felder& f) { mEric->GetFinanzamtAction(f); };
        }
        mEinstellungen->LoadAction(mFenster->felder());
        if (mEinstellungen->PasswoerterNurFuerDiesenLauf()) {
            if (auto* feld = mFenster->findChild<QLineEdit*>(QStringLiteral("AuthPasswordEdit")))
                feld->setToolTip(feld->toolTip() + QStringLiteral("\n\n") + Texte::PasswortNurFuerDiesenLauf);
        }
    };
    a.SaveAction = [this] { SaveAction(); };
    a.BeendeEric = [this] { mEric->BeendeEric(); };

    aFenster.GetAemterAction = [this] { mEric->GetAemterAction(mFenster->felder()); };
    aFenster.GetFinanzamtAction = [this] { mEric->GetFinanzamtAction(mFenster->felder()); };
    aFenster.FASteuernummerEditClickBtn = [this] { mEric->FASteuernummerEditClickBtn(mFenster->felder()); };
    aFenster.CheckZertifikatAction = [this] { mEric->CheckZertifikatAction(mFenster->felder()); };

    auto* protokoll = new ProtokollSeite(aFenster.Log(), [this] { return mFenster->start().ParamSL.value(1); },
                                         aFenster.dialoge(), *mMail);
    aFenster.SetzeProtokollSeite(protokoll);

    if (mOptionen.VorDemStart)
        mOptionen.VorDemStart(aFenster);
}

void Programmverbund::SaveAction()
{
    if (mEinstellungen)
        mEinstellungen->SaveAction(mFenster->felder());
}

void Programmverbund::VerbindeAktionen()
{
    TMain& f = *mFenster;
    auto senden = [this](bool aTest) {
        SendeKontext k{mFenster->felder(), mFenster->Log(), mFenster->dialoge(), *mEric, mKenner,
                       [this](const QString& aPfad) { ShowPDF(aPfad, mFenster->dialoge()); },
                       mBibliothek.Simulation()};
        if (aTest)
            ElsterTestsendungActionExecute(k);
        else
            ElsterSendenActionExecute(k);
    };
    QObject::connect(mDMod->ElsterSendenAction, &QAction::triggered, &f,
                     [this, senden] { mFenster->Fuehreaus([senden] { senden(false); }, true, true); });
    QObject::connect(mDMod->ElsterTestsendungAction, &QAction::triggered, &f,
                     [this, senden] { mFenster->Fuehreaus([senden] { senden(true); }, true, true); });
    QObject::connect(mDMod->PrintUStVAAction, &QAction::triggered, &f, [this] {
        // The preview is a window of its own: no wait cursor over it.
        mFenster->Fuehreaus(
            [this] {
                DruckAnzeigeQt anzeige(mFenster.get());
                DruckUmfeld umfeld{mFenster->felder(), mFenster->dialoge(), mFenster->Log(), mKenner, anzeige};
                PrintUStVAActionExecute(mBericht, umfeld, [this] { SaveAction(); });
            },
            false, false);
    });
}
