#include "app/fenster/PR_Main.h"

#include "app/PR_DMod.h"
#include "app/Texte.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

TMain::TMain(const Umgebung& aUmgebung, const QStringList& aKommandozeile, QWidget* aParent)
    : QWidget(aParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , mLog(aUmgebung)
    , mDialoge(this)
    , mStart(mLog, mDialoge, mFelder)
{
    setObjectName(QStringLiteral("Main"));
    setFixedSize(558, 429);

    auto* layout = new QVBoxLayout(this);
    MainPager = new QTabWidget(this);
    MainPager->setObjectName(QStringLiteral("MainPager"));
    layout->addWidget(MainPager);

    auto* optionen = new QWidget;
    optionen->setObjectName(QStringLiteral("OptionenPage"));
    auto* form = new QFormLayout(optionen);
    PfadFNEdit = new QLineEdit;
    PfadFNEdit->setObjectName(QStringLiteral("PfadFNEdit"));
    PfadFNEdit->setEnabled(false);
    PeriodeCombo = new QComboBox;
    PeriodeCombo->setObjectName(QStringLiteral("PeriodeCombo"));
    PeriodeCombo->addItems(PeriodeComboEintraege());
    PeriodeCombo->setCurrentIndex(-1);
    PeriodeCombo->setEnabled(false);
    JahrSE = new QSpinBox;
    JahrSE->setObjectName(QStringLiteral("JahrSE"));
    JahrSE->setRange(0, 9999);
    JahrSE->setAlignment(Qt::AlignCenter);
    JahrSE->setEnabled(false);
    AuthPasswordEdit = new QLineEdit;
    AuthPasswordEdit->setObjectName(QStringLiteral("AuthPasswordEdit"));
    AuthPasswordEdit->setEchoMode(QLineEdit::Password);
    AuthPasswordEdit->setMaxLength(50);
    form->addRow(PfadFNEdit);
    form->addRow(PeriodeCombo);
    form->addRow(JahrSE);
    form->addRow(QStringLiteral("Passwort :"), AuthPasswordEdit);
    MainPager->addTab(optionen, QStringLiteral("Optionen"));

    // FormCreate
    mErstellt = mStart.FormCreate(aKommandozeile);
    MainPager->setCurrentIndex(0);
    AuthPasswordEdit->setToolTip(Texte::AuthPasswordHint);
    ZeigeFelder();
}

TMain::~TMain() = default;

void TMain::ZeigeFelder()
{
    PfadFNEdit->setText(mFelder.PfadFNEdit);
    PeriodeCombo->setCurrentIndex(PeriodeComboEintraege().indexOf(mFelder.PeriodeCombo));
    JahrSE->setValue(mFelder.JahrSE);
    AuthPasswordEdit->setText(mFelder.AuthPasswordEdit);
}

void TMain::LeseFelder()
{
    mFelder.AuthPasswordEdit = AuthPasswordEdit->text();
}

void TMain::showEvent(QShowEvent* aEvent)
{
    QWidget::showEvent(aEvent);
    if (!mGezeigt) {
        mGezeigt = true;
        FormShow();
    }
}

void TMain::FormShow()
{
    setWindowTitle(Texte::FensterTitel + HoleDateiVersion());
    const Startergebnis ergebnis = mStart.FormShow();
    ZeigeFelder();
    if (ergebnis != Startergebnis::Bereit) {
        mStartabbruch = int(ergebnis);
        // A stopped start ends at once, without the closing steps.
        QTimer::singleShot(0, qApp, [code = mStartabbruch] { QCoreApplication::exit(code); });
    }
}

void TMain::closeEvent(QCloseEvent* aEvent)
{
    if (mStartabbruch < 0) {
        LeseFelder();
        mStart.FormClose(true);
    }
    aEvent->accept();
}
