#include "app/Aktionen.h"

#include "app/Texte.h"
#include "transfer/Dateiname.h"

TPRDMod::TPRDMod(const Umgebung& aUmgebung, ProgrammLog& aLog, Dialoge& aDialoge, Felder& aFelder, QObject* aParent)
    : QObject(aParent)
    , PrintUStVAAction(new QAction(this))
    , ElsterSendenAction(new QAction(this))
    , ElsterTestsendungAction(new QAction(this))
    , mUmgebung(aUmgebung)
    , mLog(aLog)
    , mDialoge(aDialoge)
    , mFelder(aFelder)
{
    PrintUStVAAction->setObjectName(QStringLiteral("PrintUStVAAction"));
    ElsterSendenAction->setObjectName(QStringLiteral("ElsterSendenAction"));
    ElsterTestsendungAction->setObjectName(QStringLiteral("ElsterTestsendungAction"));
    DataModuleCreate();
}

void TPRDMod::DataModuleCreate()
{
    PrintUStVAAction->setText(TexteApp::PrintCaption);
    ElsterSendenAction->setText(TexteApp::SendenCaption);
    ElsterTestsendungAction->setText(TexteApp::TestsendungCaption);
    mReservierung = ReserviereDateinamen(mUmgebung, mFelder.JahrSE, mFelder.PeriodeCombo);
    FName = mReservierung.Name();
    mLog.setzeFName(FName);
}

QString TPRDMod::GetActiveFileName() const
{
    return ::GetActiveFileName(mUmgebung, mFelder.JahrSE, mFelder.PeriodeCombo);
}
