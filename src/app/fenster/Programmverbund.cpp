#include "app/fenster/Programmverbund.h"

#include "app/FinanzamtAktionen.h"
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
    mAnbindung = std::make_unique<Anbindung>(aFenster.Log(), aFenster.dialoge(), aFenster.felder(), *mOptionen.Schluessel);
    mAnbindung->Anschliessen(aFenster.start());
    if (mAnbindung->Bibliothek.Simulation())
        aFenster.TitelZusatz = TexteApp::SimulationZusatz;
    mAnbindung->OhneBibliothek = [this] { mFenster->dialoge().Fehler(mAnbindung->Bibliothek.Status()); };
    mAnbindung->NachLoadAction = [this] {
        if (!mAnbindung->Einstellungsdatei->PasswoerterNurFuerDiesenLauf())
            return;
        if (auto* feld = mFenster->findChild<QLineEdit*>(QStringLiteral("AuthPasswordEdit")))
            feld->setToolTip(feld->toolTip() + QStringLiteral("\n\n") + TexteEinstellungen::PasswortNurFuerDiesenLauf);
    };

    aFenster.GetAemterAction = [this] { ::GetAemterAction(mAnbindung->Eric, mFenster->felder()); };
    aFenster.GetFinanzamtAction = [this] { ::GetFinanzamtAction(mAnbindung->Eric, mFenster->felder()); };
    aFenster.FASteuernummerEditClickBtn = [this] { ::FASteuernummerEditClickBtn(mAnbindung->Eric, mFenster->felder()); };
    aFenster.CheckZertifikatAction = [this] { ::CheckZertifikatAction(mAnbindung->Eric, mFenster->felder()); };

    auto* protokoll = new ProtokollSeite(aFenster.Log(), [this] { return mFenster->start().ParamSL.value(1); },
                                         aFenster.dialoge(), *mMail);
    aFenster.SetzeProtokollSeite(protokoll);

    if (mOptionen.VorDemStart)
        mOptionen.VorDemStart(aFenster);
}

void Programmverbund::VerbindeAktionen()
{
    TMain& f = *mFenster;
    auto senden = [this](bool aTest) {
        SendeKontext k{mFenster->felder(), mFenster->Log(), mFenster->dialoge(), mAnbindung->Eric, mKenner,
                       [this](const QString& aPfad) { ShowPDF(aPfad, mFenster->dialoge()); },
                       mAnbindung->Bibliothek.Simulation()};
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
                PrintUStVAActionExecute(mBericht, umfeld, mFenster->start().anschluesse.SaveAction);
            },
            false, false);
    });
}
