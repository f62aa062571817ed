#include "app/Aktionen.h"

#include "app/Texte.h"
#include "transfer/Dateiname.h"

TPRDMod::TPRDMod(Programmstart& aStart, const Umgebung& aUmgebung, QObject* aParent)
    : QObject(aParent), PrintUStVAAction(new QAction(this)), ElsterSendenAction(new QAction(this)),
      ElsterTestsendungAction(new QAction(this)), mUmgebung(aUmgebung)
{
    PrintUStVAAction->setObjectName(QStringLiteral("PrintUStVAAction"));
    ElsterSendenAction->setObjectName(QStringLiteral("ElsterSendenAction"));
    ElsterTestsendungAction->setObjectName(QStringLiteral("ElsterTestsendungAction"));
    DataModuleCreate(aStart);
}

void TPRDMod::DataModuleCreate(Programmstart& aStart)
{
    PrintUStVAAction->setText(TexteApp::PrintCaption);
    ElsterSendenAction->setText(TexteApp::SendenCaption);
    ElsterTestsendungAction->setText(TexteApp::TestsendungCaption);
    aStart.LegeDateinamenFest();
    FName = aStart.FName();
}

QString TPRDMod::GetActiveFileName(const Felder& aFelder) const
{
    return ::GetActiveFileName(mUmgebung, aFelder.JahrSE, aFelder.PeriodeCombo);
}
