#pragma once
// The data module: the program's actions, the run's file base name and log, and the operations of the
// subsystems bound together for the window and batch mode.

#include "basis/Dialoge.h"
#include "basis/Felder.h"
#include "basis/Umgebung.h"
#include "log/ProgrammLog.h"
#include "transfer/Dateiname.h"

#include <QAction>
#include <QObject>

class TPRDMod : public QObject {
    Q_OBJECT
public:
    TPRDMod(const Umgebung& aUmgebung, ProgrammLog& aLog, Dialoge& aDialoge, Felder& aFelder,
            QObject* aParent = nullptr);

    QAction* PrintUStVAAction;
    QAction* ElsterSendenAction;
    QAction* ElsterTestsendungAction;

    // Base name of this run's output files, fixed and reserved when the module is created.
    QString FName;

    QString GetActiveFileName() const;

    ProgrammLog& Log() { return mLog; }
    Dialoge& dialoge() { return mDialoge; }
    Felder& felder() { return mFelder; }

private:
    void DataModuleCreate();
    Umgebung mUmgebung;
    ProgrammLog& mLog;
    Dialoge& mDialoge;
    Felder& mFelder;
    Namensreservierung mReservierung;
};
