#pragma once
// The main window TMain.

#include "app/Felder.h"
#include "app/Programmstart.h"
#include "app/fenster/DialogeQt.h"
#include "log/ProgrammLog.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class TPRDMod;

class TMain : public QWidget {
    Q_OBJECT
public:
    TMain(const Umgebung& aUmgebung, const QStringList& aKommandozeile, QWidget* aParent = nullptr);
    ~TMain() override;

    // False when the start ended before the window could be used (nothing more may run).
    bool Erstellt() const { return mErstellt; }
    // Exit code when the start stopped in FormShow, else -1.
    int Startabbruch() const { return mStartabbruch; }

    void setzeDatenmodul(TPRDMod* aDMod) { mDMod = aDMod; }

    ProgrammLog& Log() { return mLog; }
    Dialoge& dialoge() { return mDialoge; }
    Felder& felder() { return mFelder; }
    Programmstart& start() { return mStart; }

    // Shows Felder in the controls and takes the controls back into Felder.
    void ZeigeFelder();
    void LeseFelder();

protected:
    void showEvent(QShowEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;

private:
    void FormShow();

    Felder mFelder;
    ProgrammLog mLog;
    DialogeQt mDialoge;
    Programmstart mStart;
    TPRDMod* mDMod = nullptr;
    bool mErstellt = false;
    bool mGezeigt = false;
    int mStartabbruch = -1;

    QTabWidget* MainPager;
    QLineEdit* PfadFNEdit;
    QComboBox* PeriodeCombo;
    QSpinBox* JahrSE;
    QLineEdit* AuthPasswordEdit;
};
