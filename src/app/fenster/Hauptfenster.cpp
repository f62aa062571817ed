/*
 * Runs the main window. It mirrors the application's Felder into the form's controls and back,
 * runs the readiness check on edits, and turns the check's result into field colours, tooltips,
 * page marks and the enabled state of the print and send actions. ZeigeFelder writes Felder into
 * the widgets under the mZeige guard, so the signals this causes start no check. LeseFelder copies
 * the widgets back before every check, action or background work. Longer operations run through
 * mArbeit; while they run, edits and clicks are ignored, and the result is shown when they end.
 * Pages added later are built on first show through mSeitenbau.
 */
#include "app/fenster/Hauptfenster.h"

#include "basis/Text.h"

#include "app/CheckEingaben.h"
#include "app/Aktionen.h"
#include "app/Texte.h"
#include "app/fenster/Bilder.h"
#include "app/fenster/Fensterlogik.h"
#include "app/fenster/TexteFenster.h"
#include "settings/Texte.h"
#include "update/Texte.h"
#include "ui_Hauptfenster.h"

#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTimer>

using namespace FensterBilder;

namespace {
QColor Farbton(const Farbwert& aWert)
{
    return QColor(aWert.Rot, aWert.Gruen, aWert.Blau);
}

// One text field of the form, its value in Felder, and whether a change runs the readiness check.
struct Textfeld {
    QString Felder::*Wert;
    const char* Name;
    bool Beobachtet;
};

// Each Name must be the object name of a QLineEdit in the form, because Feld finds the field by
// that name alone.
const Textfeld Textfelder[] = {
    {&Felder::FASteuernummerEdit, "FASteuernummerEdit", true},
    {&Felder::FAElsterSteuernummerEdit, "FAElsterSteuernummerEdit", true},
    {&Felder::FAFinanzamtEdit, "FAFinanzamtEdit", false},
    {&Felder::FAErgaenzungEdit, "FAErgaenzungEdit", false},
    {&Felder::FAStrasseEdit, "FAStrasseEdit", false},
    {&Felder::FAPLZEdit, "FAPLZEdit", false},
    {&Felder::FAOrtEdit, "FAOrtEdit", false},
    {&Felder::FATelefonEdit, "FATelefonEdit", false},
    {&Felder::FAFaxEdit, "FAFaxEdit", false},
    {&Felder::FAEMailEdit, "FAEMailEdit", false},
    {&Felder::FAURLEdit, "FAURLEdit", false},
    {&Felder::FAKontoinhaberEdit, "FAKontoinhaberEdit", false},
    {&Felder::FABLZEdit, "FABLZEdit", false},
    {&Felder::FAKontoEdit, "FAKontoEdit", false},
    {&Felder::FABankbezeichnungEdit, "FABankbezeichnungEdit", false},
    {&Felder::FABICEdit, "FABICEdit", false},
    {&Felder::FAIBANEdit, "FAIBANEdit", false},
    {&Felder::AuthPasswordEdit, "AuthPasswordEdit", true},
    {&Felder::AuthFileFNEdit, "AuthFileFNEdit", true},
    {&Felder::PDWIdNrEdit, "PDWIdNrEdit", true},
    {&Felder::ProxyHostEdit, "ProxyHostEdit", true},
    {&Felder::ProxyUserEdit, "ProxyUserEdit", true},
    {&Felder::ProxyPassword1Edit, "ProxyPassword1Edit", true},
    {&Felder::ProxyPassword2Edit, "ProxyPassword2Edit", true},
    {&Felder::PfadFNEdit, "PfadFNEdit", true},
    {&Felder::Kz23_BegruendungEdit, "Kz23_BegruendungEdit", false},
    {&Felder::Kz70Edit, "Kz70Edit", true},
};

// Of the addresses every field but the house number addition runs the readiness check.
bool Beobachtet(const Anschriftfeld& aFeld)
{
    return aFeld.Wert != &Anschrift::HNrZusatz;
}

// The values whose change runs the readiness check.
QStringList Beobachtete(const Felder& f)
{
    // The values are listed in a fixed order, so two lists compare equal exactly when no watched
    // value changed. Operations use this to decide whether the check must run again.
    QStringList werte;
    for (const Textfeld& t : Textfelder)
        if (t.Beobachtet)
            werte << f.*t.Wert;
    for (const Anschriftrolle rolle : Anschriftrollen)
        for (const Anschriftfeld& feld : Anschriftfelder(rolle))
            if (Beobachtet(feld))
                werte << f.AnschriftVon(rolle).*feld.Wert;
    // Numbers and switches are turned into text so that all values fit into one QStringList.
    werte << QString::number(f.ProxyPortEdit) << QString::number(f.JahrSE) << f.PeriodeCombo
          << QString::number(int(f.Art));
    // State and office, the switches of the groups and the proxy protocol decide readiness as well.
    werte << QString::number(f.LandNummer()) << QString::number(f.FinanzamtNummer())
          << QString::number(f.FALandListe.size()) << QString::number(f.FAFinanzamtListe.size())
          << QString::number(f.AuthActiveCB) << QString::number(f.DatenLieferantRB2) << QString::number(f.BeraterUseCB)
          << QString::number(f.ProxyUseCB) << f.ProxyProtokollCombo;
    return werte;
}

// German amounts as the field shows them: decimal comma, no thousands separator.
QLocale Deutsch()
{
    QLocale deutsch(QLocale::German, QLocale::Germany);
    // e.g. 1234.5 formatted with 'f' and 2 decimals gives "1234,50".
    deutsch.setNumberOptions(QLocale::OmitGroupSeparator);
    return deutsch;
}

void ZeigeListe(QComboBox* aCombo, const QList<Verzeichniseintrag>& aListe, int aIndex)
{
    // The list is refilled only when a name or a number differs, so an unchanged list keeps its
    // items and its current choice.
    bool gleich = aCombo->count() == aListe.size();
    for (int i = 0; gleich && i < aListe.size(); ++i)
        gleich = aCombo->itemText(i) == aListe[i].Name && aCombo->itemData(i).toInt() == aListe[i].Nummer;
    if (!gleich) {
        aCombo->clear();
        for (const Verzeichniseintrag& e : aListe)
            aCombo->addItem(e.Name, e.Nummer);
    }
    // An index outside the list, e.g. 5 for three entries, shows no choice (-1).
    const int index = aIndex >= 0 && aIndex < aListe.size() ? aIndex : -1;
    if (aCombo->currentIndex() != index)
        aCombo->setCurrentIndex(index);
}

QList<Verzeichniseintrag> LeseListe(const QComboBox* aCombo)
{
    QList<Verzeichniseintrag> liste;
    for (int i = 0; i < aCombo->count(); ++i)
        liste.append({aCombo->itemText(i), aCombo->itemData(i).toInt()});
    return liste;
}

void SetzeHaken(QAbstractButton* aKnopf, bool aWert)
{
    if (aKnopf->isChecked() != aWert)
        aKnopf->setChecked(aWert);
}

// The label that names a field, without its colon and mnemonic: its buddy label, else the label on its
// line to its left (a second field of a line such as "Name / Vorname"); empty when none does. Labels
// sit beside their fields, in the same page.
QString Beschriftung(const QWidget* aFeld)
{
    if (!aFeld->parentWidget())
        return QString();
    // Only labels that are direct children of the field's parent are searched.
    const QList<QLabel*> labels = aFeld->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    const QLabel* gefunden = nullptr;
    // A buddy label wins; if several labels name the field as buddy, the last one in child order
    // is taken.
    for (const QLabel* label : labels)
        if (label->buddy() == aFeld)
            gefunden = label;
    if (!gefunden) {
        const QRect feld = aFeld->geometry();
        // The fallback takes a non-empty label that lies wholly left of the field and whose
        // vertical centre is within half the field's height of the field's centre. Among such
        // labels, the one whose right edge is closest to the field wins.
        for (const QLabel* label : labels)
            if (!label->text().isEmpty() && label->geometry().right() < feld.left()
                && qAbs(label->geometry().center().y() - feld.center().y()) <= feld.height() / 2
                && (!gefunden || label->geometry().right() > gefunden->geometry().right()))
                gefunden = label;
    }
    if (!gefunden)
        return QString();
    // e.g. "&Steuernummer:" gives "Steuernummer".
    QString text = gefunden->text();
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// A small red dot beside the caption of a page that holds a field still to be filled.
QIcon Markierung()
{
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(Qt::NoPen);
    maler.setBrush(QColor(200, 0, 0));
    // A 10-pixel dot centred in the 16-pixel icon, with 3 pixels free on each side.
    maler.drawEllipse(QRectF(3, 3, 10, 10));
    return QIcon(bild);
}

// A button that sits inside the right end of its text field, in a layout of the field's own, so it
// follows the field whatever its size.
void Einbetten(QLineEdit* aFeld, QToolButton* aKnopf)
{
    // The layout belongs to the field; the stretch pushes the button to the right end.
    auto* innen = new QHBoxLayout(aFeld);
    innen->setContentsMargins(0, 1, 1, 1);
    innen->setSpacing(0);
    innen->addStretch(1);
    innen->addWidget(aKnopf);
    aKnopf->setCursor(Qt::ArrowCursor);
    aKnopf->setAutoRaise(true);
    aKnopf->show();
    // A right text margin of the button's width plus one keeps typed text from running under the
    // button.
    aFeld->setTextMargins(0, 0, aKnopf->sizeHint().width() + 1, 0);
}

// The property that keeps an action's own tip while the tip shown also names what keeps it disabled.
constexpr const char* EigenerTipp = "eigenerTipp";

// An action's tip, with what keeps it from being possible: the fields, and reasons beyond them (ERiC
// did not start, or cannot check the year).
QString Tipp(const QString& aTipp, bool aFrei, const QStringList& aFehlend, const QStringList& aGruende = {})
{
    // An enabled action shows its own tip unchanged. Otherwise the missing fields and then each
    // reason follow, each as a paragraph after a blank line.
    if (aFrei)
        return aTipp;
    QString text = aTipp;
    if (!aFehlend.isEmpty())
        text += QStringLiteral("\n\n") + TexteFenster::NochNichtMoeglich(aFehlend);
    for (const QString& grund : aGruende)
        text += QStringLiteral("\n\n") + grund;
    return text;
}

// The first size: room for the log and the tables where the screen has it, and on a 1024 × 768 screen
// the whole window with its frame and the task bar.
constexpr QSize KleinsteAnfangsgroesse(800, 560);
constexpr QSize GroessteAnfangsgroesse(1000, 700);
} // namespace

TMain::TMain(Anwendung& aAnwendung, QWidget* aParent)
    : QWidget(aParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Kartendienst(TexteFenster::Kartendienst), mApp(aAnwendung), ui(std::make_unique<Ui::TMainForm>()), mDialoge(this),
      mArbeit(this), mFaden(mArbeit, &mDialoge), mShell(SystemShell())
{
    // From here on the application asks its questions through mFaden, which is built on mArbeit
    // and the box provider; the destructor unregisters it.
    mApp.setzeDialoge(&mFaden);
    ui->setupUi(this);
    setObjectName(QStringLiteral("Main"));
    // -1, a stored port that is no number, shows as an empty field.
    ui->ProxyPortEdit->setSpecialValueText(QStringLiteral(" "));
    // The window may grow beyond the size its layout needs, never shrink below it.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // Captions that do not fit side by side scroll; they are never shortened.
    ui->MainPager->tabBar()->setUsesScrollButtons(true);
    ui->MainPager->tabBar()->setElideMode(Qt::ElideNone);
    ui->PeriodeCombo->addItems(PeriodeComboEintraege());
    ui->ProxyProtokollCombo->addItems(ProxyProtokollEintraege());

    // At first no state, office or period is chosen, and the proxy protocol starts at its first
    // entry. ZeigeFelder sets them from Felder at the end of construction.
    ui->FALandCombo->setCurrentIndex(-1);
    ui->FAFinanzamtCombo->setCurrentIndex(-1);
    ui->PeriodeCombo->setCurrentIndex(-1);
    ui->ProxyProtokollCombo->setCurrentIndex(0);

    // The tax number allows digits and slashes, the other three fields digits only. Each validator
    // is a child of its field.
    const QRegularExpression steuernummer(QStringLiteral("[0-9/]*"));
    const QRegularExpression ziffern(QStringLiteral("[0-9]*"));
    ui->FASteuernummerEdit->setValidator(new QRegularExpressionValidator(steuernummer, ui->FASteuernummerEdit));
    for (QLineEdit* feld : {ui->FAElsterSteuernummerEdit, ui->BeraterHNrEdit, ui->BeraterPLZEdit})
        feld->setValidator(new QRegularExpressionValidator(ziffern, feld));

    // The platform's own mask character differs; the users know the asterisk.
    for (QLineEdit* feld : {ui->AuthPasswordEdit, ui->ProxyPassword1Edit, ui->ProxyPassword2Edit})
        feld->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));

    Einbetten(ui->FASteuernummerEdit, ui->FASteuernummerEditBtn);
    Einbetten(ui->FAEMailEdit, ui->FAEMailEditBtn);
    Einbetten(ui->FAURLEdit, ui->FAURLEditBtn);
    Einbetten(ui->AuthFileFNEdit, ui->AuthFileFNEditBtn);
    Einbetten(ui->PfadFNEdit, ui->PfadFNEditBtn);
    // The controls by name, found once: the readiness check names them at every change.
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->objectName().isEmpty())
            mSteuerelemente.insert(w->objectName(), w);

    // Verbinde looks up fields through mSteuerelemente, so it must run after the map is filled.
    Bilder();
    Verbinde();
    Tastatur();
    // CheckAction runs the readiness check; Pruefe does nothing as long as it is unset.
    CheckAction = [this] { CheckActionExecute(); };
    // The application reports a style change through this hook, and the handler repaints the page
    // backgrounds.
    mApp.start().anschluesse.AppStylerChange = [this] { AppStylerChange(); };

    ui->MainPager->setCurrentIndex(0);
    // A page shown for the first time gets its content first.
    connect(ui->MainPager, &QTabWidget::currentChanged, this,
            [this](int aIndex) { BaueSeite(ui->MainPager->widget(aIndex)); });
    QString hinweis = TexteApp::AuthPasswordHint;
    // Tooltips break lines at LF, so the CR LF of the text is replaced.
    ui->AuthPasswordEdit->setToolTip(hinweis.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Runs last, when every control and connection is in place.
    ZeigeFelder();
}

TMain::~TMain()
{
    // Work still running ends first (its questions count as cancelled): it uses the boxes.
    mArbeit.Beende();
    // The application may outlive the window; its boxes must not.
    mApp.setzeDialoge(nullptr);
}

QWidget* TMain::Steuerelement(const QString& aName) const
{
    // A control of a page added later is looked for.
    QWidget* w = mSteuerelemente.value(aName);
    // The map is tried first; findChild then searches the window's whole subtree.
    return w ? w : findChild<QWidget*>(aName);
}

QLineEdit* TMain::Feld(const char* aName) const
{
    // Only the map is searched, so the name must belong to a QLineEdit that existed when the
    // window was built.
    return static_cast<QLineEdit*>(mSteuerelemente.value(QLatin1String(aName)));
}

void TMain::Bilder()
{
    // Each picture is drawn at the current size of its label from the form.
    ui->LogoImage->setPixmap(Logo(ui->LogoImage->size()));
    ui->FAMapImg->setPixmap(Karte(ui->FAMapImg->size()));
    ui->AuthLogoImg->setPixmap(Schild(ui->AuthLogoImg->size()));
    ui->ProxyImage->setPixmap(Netzwerk(ui->ProxyImage->size()));
    ui->ElsterDruckenBtn->setIcon(Symbol(Symbolart::Drucker));
    ui->ElsterSendenBtn->setIcon(Symbol(Symbolart::Senden));
    ui->ElsterTestsendungBtn->setIcon(Symbol(Symbolart::Testsendung));
    ui->AdvGlowButton3->setIcon(Symbol(Symbolart::Update));
    // The event filters make the map and the logo clickable; eventFilter handles the clicks.
    ui->FAMapImg->installEventFilter(this);
    ui->LogoImage->installEventFilter(this);
}

void TMain::Tastatur()
{
    // The three actions are reached by key and by Tab, before the pages.
    const std::tuple<QToolButton*, QString, QString> knoepfe[] = {
        {ui->ElsterDruckenBtn, TexteFenster::DruckenTaste, TexteFenster::DruckenTipp},
        {ui->ElsterSendenBtn, TexteFenster::SendenTaste, TexteFenster::SendenTipp},
        {ui->ElsterTestsendungBtn, TexteFenster::TestsendungTaste, TexteFenster::TestsendungTipp},
    };
    for (const auto& [knopf, taste, tipp] : knoepfe) {
        knopf->setFocusPolicy(Qt::StrongFocus);
        knopf->setToolTip(tipp);
        // A shortcut of the button itself would be replaced by the caption's mnemonic at every text change.
        auto* kurzwahl = new QShortcut(QKeySequence(taste), this);
        // The shortcut clicks only an enabled button, so the key does nothing while the action is
        // not possible.
        connect(kurzwahl, &QShortcut::activated, knopf, [knopf = knopf] {
            if (knopf->isEnabled())
                knopf->click();
        });
    }
    ui->AdvGlowButton3->setFocusPolicy(Qt::StrongFocus);
    // Tab runs from print to send, test send and update, then to the pages.
    setTabOrder(ui->ElsterDruckenBtn, ui->ElsterSendenBtn);
    setTabOrder(ui->ElsterSendenBtn, ui->ElsterTestsendungBtn);
    setTabOrder(ui->ElsterTestsendungBtn, ui->AdvGlowButton3);
    setTabOrder(ui->AdvGlowButton3, ui->MainPager);
}

void TMain::Verbinde()
{
    // Only watched fields run EditChange on every text change. The others reach Felder at the next
    // LeseFelder.
    for (const Textfeld& t : Textfelder)
        if (t.Beobachtet)
            connect(Feld(t.Name), &QLineEdit::textChanged, this, &TMain::EditChange);
    for (const Anschriftrolle rolle : Anschriftrollen)
        for (const Anschriftfeld& feld : Anschriftfelder(rolle))
            if (Beobachtet(feld))
                connect(Feld(feld.Steuerelement), &QLineEdit::textChanged, this, &TMain::EditChange);
    connect(ui->ProxyPortEdit, &QSpinBox::valueChanged, this, &TMain::EditChange);
    connect(ui->JahrSE, &QSpinBox::valueChanged, this, &TMain::EditChange);
    connect(ui->PeriodeCombo, &QComboBox::currentIndexChanged, this, &TMain::EditChange);
    connect(ui->ProxyProtokollCombo, &QComboBox::currentIndexChanged, this, &TMain::EditChange);
    // clicked rather than toggled, so a radio button switched by code through SetzeHaken starts no
    // check.
    for (QRadioButton* art : {ui->OptUStVARB, ui->OptDFVRB, ui->OptSVZRB})
        connect(art, &QRadioButton::clicked, this, &TMain::EditChange);
    // The amount runs the check when clicked; typing alone does not.
    ui->OptSVZEdit->installEventFilter(this);
    if (auto* innen = ui->OptSVZEdit->findChild<QLineEdit*>())
        innen->installEventFilter(this);

    // Each switch first enables or disables its group's fields, then runs the check.
    connect(ui->AuthActiveCB, &QCheckBox::clicked, this, &TMain::AuthActiveCBClick);
    connect(ui->BeraterUseCB, &QCheckBox::clicked, this, &TMain::BeraterUseCBClick);
    connect(ui->ProxyUseCB, &QCheckBox::clicked, this, &TMain::ProxyUseCBClick);
    connect(ui->DatenLieferantRB1, &QRadioButton::clicked, this, &TMain::DatenLieferantRBClick);
    connect(ui->DatenLieferantRB2, &QRadioButton::clicked, this, &TMain::DatenLieferantRBClick);
    connect(ui->K23CB, &QCheckBox::clicked, this, &TMain::K23CBClick);
    connect(ui->Kz23_BegruendungEdit, &QLineEdit::textChanged, this, &TMain::Kz23_BegruendungEditChange);
    // editingFinished runs the check once, when the user leaves the field.
    connect(ui->PDFirmaEdit, &QLineEdit::editingFinished, this, &TMain::PDFirmaEditValueValidate);

    // activated fires only on a choice by the user, not when ZeigeListe sets the index from code.
    connect(ui->FALandCombo, &QComboBox::activated, this, &TMain::FALandComboClick);
    connect(ui->FAFinanzamtCombo, &QComboBox::activated, this, &TMain::FAFinanzamtComboClick);
    connect(ui->FASteuernummerEditBtn, &QToolButton::clicked, this, &TMain::FASteuernummerEditClickBtnClick);
    connect(ui->FAEMailEditBtn, &QToolButton::clicked, this, &TMain::FAEMailEditClickBtn);
    connect(ui->FAURLEditBtn, &QToolButton::clicked, this, &TMain::FAURLEditClickBtn);
    connect(ui->AuthInfoBtn, &QPushButton::clicked, this, &TMain::AuthInfoActionExecute);
    connect(ui->AdvGlowButton1, &QPushButton::clicked, this, &TMain::AdvGlowButton1Click);
    connect(ui->AuthFileFNEditBtn, &QToolButton::clicked, this, &TMain::WaehleSignaturdatei);
    connect(ui->AdvGlowButton3, &QToolButton::clicked, this, &TMain::AdvGlowButton3Click);

    // The figure boxes, the reason and the SVZ amount are no part of the readiness check, but of the return.
    for (QCheckBox* box : {ui->K10CB, ui->K22CB, ui->K23CB, ui->K26CB, ui->K29CB})
        connect(box, &QCheckBox::toggled, this, &TMain::RueckgabeGeaendert);
    connect(ui->Kz23_BegruendungEdit, &QLineEdit::textChanged, this, &TMain::RueckgabeGeaendert);
    connect(ui->OptSVZEdit, &QDoubleSpinBox::valueChanged, this, &TMain::RueckgabeGeaendert);
    // The payment part: who collects, and whether the extension is in force.
    connect(ui->OptLastschriftCB, &QCheckBox::toggled, this, &TMain::RueckgabeGeaendert);
    // Clearing the box by hand withdraws the extension, also one filed and accepted from here before.
    connect(ui->OptDauerfristCB, &QCheckBox::clicked, this, [this](bool aGewaehrt) {
        if (!aGewaehrt)
            mApp.felder().DauerfristWiderrufenAm = mApp.umgebung().Jetzt();
        RueckgabeGeaendert();
    });
}

void TMain::ZeigeSVZEuro()
{
    // Only whole euros are sent: typed cents are named with what goes out instead.
    const QString euro = SVZInVollenEuro(Deutsch().toString(ui->OptSVZEdit->value(), 'f', 2));
    // The amount goes to SVZInVollenEuro as German text with two decimals. An empty result clears
    // both label and tooltip; a disabled field clears the label but keeps the tooltip.
    ui->OptSVZEuroLabel->setText(euro.isEmpty() || !ui->OptSVZEdit->isEnabled() ? QString()
                                                                                : TexteFenster::SVZGesendet(euro));
    ui->OptSVZEuroLabel->setToolTip(euro.isEmpty() ? QString() : TextePruefung::SVZCentEntfallen(euro));
}

void TMain::RueckgabeGeaendert()
{
    ZeigeSVZEuro();
    // The euro label always follows. Felder is read and EingabenGeaendert emitted only for a
    // change by the user in the visible window with no work running, never during ZeigeFelder. No
    // readiness check runs here.
    if (mZeige || !isVisible() || mArbeit.Laeuft())
        return;
    LeseFelder();
    emit EingabenGeaendert();
}

void TMain::FASteuernummerEditClickBtnClick()
{
    // Runs on the work's thread, with a title and a step text for its progress.
    FuehreImHintergrundAus(TexteFenster::ArbeitSteuernummer, TexteFenster::SchrittSteuernummer,
                           FASteuernummerEditClickBtn);
}

void TMain::AdvGlowButton1Click()
{
    FuehreImHintergrundAus(TexteFenster::ArbeitZertifikat, TexteFenster::SchrittZertifikat, CheckZertifikatAction);
}

void TMain::AdvGlowButton3Click()
{
    // The update runs on the window's thread with the current fields, and only when it is set and
    // no work runs.
    if (mArbeit.Laeuft())
        return;
    LeseFelder();
    if (DoUpdateAction)
        DoUpdateAction();
}

void TMain::setzeDatenmodul(TPRDMod* aDMod)
{
    mDMod = aDMod;
    const std::pair<QAction*, QString> tipps[] = {{aDMod->PrintUStVAAction, TexteFenster::DruckenTipp},
                                                  {aDMod->ElsterSendenAction, TexteFenster::SendenTipp},
                                                  {aDMod->ElsterTestsendungAction, TexteFenster::TestsendungTipp}};
    for (const auto& [aktion, tipp] : tipps) {
        aktion->setToolTip(tipp);
        // The tip is also kept under EigenerTipp, so SetzeFreigabe always builds on the plain tip
        // and never on one already extended.
        aktion->setProperty(EigenerTipp, tipp);
    }
    BindeKnopf(ui->ElsterDruckenBtn, aDMod->PrintUStVAAction);
    BindeKnopf(ui->ElsterSendenBtn, aDMod->ElsterSendenAction);
    BindeKnopf(ui->ElsterTestsendungBtn, aDMod->ElsterTestsendungAction);
}

void TMain::BindeKnopf(QToolButton* aKnopf, QAction* aAction)
{
    // abgleich copies caption, enabled state and tip from the action to the button. It runs once
    // now and again on every changed signal of the action.
    auto abgleich = [aKnopf, aAction] {
        // The captions carry LF CR between their lines; a button shows a plain line break.
        QString text = aAction->text();
        aKnopf->setText(text.replace(QStringLiteral("\n\r"), QStringLiteral("\n")));
        aKnopf->setEnabled(aAction->isEnabled());
        // An action's own tip, with what keeps it disabled; without one the button keeps its tip.
        const QVariant tipp = aAction->property(EigenerTipp);
        if (tipp.isValid())
            aKnopf->setToolTip(aAction->toolTip());
    };
    abgleich();
    connect(aAction, &QAction::changed, aKnopf, abgleich);
    // A click reads the form into Felder first and triggers the action through the application.
    // The fields are shown again unless the action started background work, whose end shows them
    // instead.
    connect(aKnopf, &QToolButton::clicked, aAction, [this, aAction] {
        if (mArbeit.Laeuft())
            return;
        LeseFelder();
        mApp.FuehreAus([aAction] { aAction->trigger(); });
        if (!mArbeit.Laeuft())
            ZeigeFelder();
    });
}

void TMain::ZeigeFelder()
{
    // mZeige stays true until the method returns and then goes back to its former value. The
    // signals fired by setText, setValue and setCurrentIndex therefore start no check and emit
    // nothing.
    const QScopedValueRollback<bool> sperre(mZeige, true);
    const auto zeige = [this](const char* aName, const QString& aWert) {
        auto* feld = Feld(aName);
        // Only a differing value is set, so unchanged fields keep their cursor and selection.
        if (feld->text() != aWert) {
            feld->setText(aWert);
            // A long address shows its beginning, not its end.
            if (!feld->hasFocus())
                feld->setCursorPosition(0);
        }
    };
    for (const Textfeld& t : Textfelder)
        zeige(t.Name, mApp.felder().*t.Wert);
    for (const Anschriftrolle rolle : Anschriftrollen)
        for (const Anschriftfeld& feld : Anschriftfelder(rolle))
            zeige(feld.Steuerelement, mApp.felder().AnschriftVon(rolle).*feld.Wert);
    // Felder keeps CR LF with a final line break, while the editor shows LF without it, e.g. "Mo
    // 8-12\r\nDi 8-12\r\n" shows as two lines with no empty third one.
    QString zeiten = mApp.felder().FAOeffnungszeitenEdit;
    zeiten.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (zeiten.endsWith(QLatin1Char('\n')))
        zeiten.chop(1);
    if (ui->FAOeffnungszeitenEdit->toPlainText() != zeiten)
        ui->FAOeffnungszeitenEdit->setPlainText(zeiten);

    ZeigeListe(ui->FALandCombo, mApp.felder().FALandListe, mApp.felder().FALandIndex);
    ZeigeListe(ui->FAFinanzamtCombo, mApp.felder().FAFinanzamtListe, mApp.felder().FAFinanzamtIndex);

    SetzeHaken(ui->AuthActiveCB, mApp.felder().AuthActiveCB);
    ui->AuthActiveCB->setEnabled(mApp.felder().AuthActiveCBEnabled);
    SetzeHaken(ui->DatenLieferantRB1, !mApp.felder().DatenLieferantRB2);
    SetzeHaken(ui->DatenLieferantRB2, mApp.felder().DatenLieferantRB2);
    SetzeHaken(ui->BeraterUseCB, mApp.felder().BeraterUseCB);
    SetzeHaken(ui->ProxyUseCB, mApp.felder().ProxyUseCB);
    if (ui->ProxyPortEdit->value() != mApp.felder().ProxyPortEdit)
        ui->ProxyPortEdit->setValue(mApp.felder().ProxyPortEdit);
    // The protocol is matched ignoring case; no match gives -1, which shows no choice.
    int protokoll = -1;
    for (int i = 0; i < ui->ProxyProtokollCombo->count() && protokoll < 0; ++i)
        if (ui->ProxyProtokollCombo->itemText(i).compare(mApp.felder().ProxyProtokollCombo, Qt::CaseInsensitive) == 0)
            protokoll = i;
    if (ui->ProxyProtokollCombo->currentIndex() != protokoll)
        ui->ProxyProtokollCombo->setCurrentIndex(protokoll);

    // An empty period shows no choice; findText also gives -1 for a text not in the list.
    const int periode =
        mApp.felder().PeriodeCombo.isEmpty() ? -1 : ui->PeriodeCombo->findText(mApp.felder().PeriodeCombo);
    if (ui->PeriodeCombo->currentIndex() != periode)
        ui->PeriodeCombo->setCurrentIndex(periode);
    if (ui->JahrSE->value() != mApp.felder().JahrSE)
        ui->JahrSE->setValue(mApp.felder().JahrSE);
    SetzeHaken(ui->OptUStVARB, mApp.felder().OptUStVARB());
    SetzeHaken(ui->OptDFVRB, mApp.felder().OptDFVRB());
    SetzeHaken(ui->OptSVZRB, mApp.felder().OptSVZRB());
    ui->OptSVZRB->setEnabled(mApp.felder().OptSVZRBEnabled);
    bool zahl = false;
    // The amount text is parsed as German. A text that is no number leaves the spin box as it is.
    // Both sides are compared as two-decimal text, e.g. "12,5" and 12.50 both give "12,50", so
    // nothing is set.
    const double betrag = Deutsch().toDouble(mApp.felder().OptSVZEdit, &zahl);
    if (zahl && Deutsch().toString(ui->OptSVZEdit->value(), 'f', 2) != Deutsch().toString(betrag, 'f', 2))
        ui->OptSVZEdit->setValue(betrag);
    ui->OptSVZEdit->setEnabled(mApp.felder().OptSVZEditEnabled);
    ZeigeSVZEuro();
    // These four boxes carry only value and enabled state; K23CB follows on its own.
    const std::pair<QCheckBox*, std::pair<bool, bool>> kennzahlen[] = {
        {ui->K10CB, {mApp.felder().K10CB, mApp.felder().K10CBEnabled}},
        {ui->K22CB, {mApp.felder().K22CB, mApp.felder().K22CBEnabled}},
        {ui->K26CB, {mApp.felder().K26CB, mApp.felder().K26CBEnabled}},
        {ui->K29CB, {mApp.felder().K29CB, mApp.felder().K29CBEnabled}},
    };
    for (const auto& [box, wert] : kennzahlen) {
        SetzeHaken(box, wert.first);
        box->setEnabled(wert.second);
    }
    SetzeHaken(ui->K23CB, mApp.felder().K23CB);
    ui->K23CB->setEnabled(mApp.felder().K23CBEnabled);
    ui->Kz70Edit->setEnabled(mApp.felder().Kz70EditEnabled);
    ui->Kz70Label->setEnabled(mApp.felder().Kz70EditEnabled);
    SetzeHaken(ui->OptShowPDFCB, mApp.felder().OptShowPDFCB);
    SetzeHaken(ui->OptPDFDuplexCB, mApp.felder().OptPDFDuplexCB);
    SetzeHaken(ui->OptDauerfristCB, mApp.felder().OptDauerfristCB);
    SetzeHaken(ui->OptLastschriftCB, mApp.felder().OptLastschriftCB);

    // Freigaben enables the groups from the switches just set; then the reason field gets its
    // colour. Its EditChange returns at once, since mZeige is still true.
    Freigaben();
    Kz23_BegruendungEditChange();
}

void TMain::LeseFelder()
{
    // The counterpart of ZeigeFelder: every control is copied back, enabled states included, so a
    // check or action sees the form as it is now.
    for (const Textfeld& t : Textfelder)
        mApp.felder().*t.Wert = Feld(t.Name)->text();
    for (const Anschriftrolle rolle : Anschriftrollen)
        for (const Anschriftfeld& feld : Anschriftfelder(rolle))
            mApp.felder().AnschriftVon(rolle).*feld.Wert = Feld(feld.Steuerelement)->text();
    // The memo holds one line per entry; Felder ends each with CR LF, as the office data have it.
    QString zeiten = ui->FAOeffnungszeitenEdit->toPlainText();
    // An empty editor stays empty; otherwise a final line break is added, e.g. "Mo\nDi" becomes
    // "Mo\r\nDi\r\n".
    if (!zeiten.isEmpty())
        zeiten += QLatin1Char('\n');
    mApp.felder().FAOeffnungszeitenEdit = zeiten.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));

    mApp.felder().FALandListe = LeseListe(ui->FALandCombo);
    mApp.felder().FALandIndex = ui->FALandCombo->currentIndex();
    mApp.felder().FAFinanzamtListe = LeseListe(ui->FAFinanzamtCombo);
    mApp.felder().FAFinanzamtIndex = ui->FAFinanzamtCombo->currentIndex();

    mApp.felder().AuthActiveCB = ui->AuthActiveCB->isChecked();
    mApp.felder().AuthActiveCBEnabled = ui->AuthActiveCB->isEnabled();
    mApp.felder().DatenLieferantRB2 = ui->DatenLieferantRB2->isChecked();
    mApp.felder().BeraterUseCB = ui->BeraterUseCB->isChecked();
    mApp.felder().ProxyUseCB = ui->ProxyUseCB->isChecked();
    mApp.felder().ProxyPortEdit = ui->ProxyPortEdit->value();
    // No choice is stored as an empty text.
    mApp.felder().ProxyProtokollCombo =
        ui->ProxyProtokollCombo->currentIndex() < 0 ? QString() : ui->ProxyProtokollCombo->currentText();

    mApp.felder().PeriodeCombo = ui->PeriodeCombo->currentIndex() < 0 ? QString() : ui->PeriodeCombo->currentText();
    mApp.felder().JahrSE = ui->JahrSE->value();
    // SVZ wins over DFV and DFV over UStVA; with none checked, UStVA is stored.
    mApp.felder().Art = ui->OptSVZRB->isChecked() ? Felder::Anmeldung::SVZ
        : ui->OptDFVRB->isChecked()               ? Felder::Anmeldung::DFV
                                                  : Felder::Anmeldung::UStVA;
    mApp.felder().OptSVZRBEnabled = ui->OptSVZRB->isEnabled();
    // Stored as German text with two decimals, e.g. 12.5 as "12,50".
    mApp.felder().OptSVZEdit = Deutsch().toString(ui->OptSVZEdit->value(), 'f', 2);
    mApp.felder().OptSVZEditEnabled = ui->OptSVZEdit->isEnabled();
    mApp.felder().K10CB = ui->K10CB->isChecked();
    mApp.felder().K22CB = ui->K22CB->isChecked();
    mApp.felder().K26CB = ui->K26CB->isChecked();
    mApp.felder().K29CB = ui->K29CB->isChecked();
    mApp.felder().K23CB = ui->K23CB->isChecked();
    mApp.felder().K10CBEnabled = ui->K10CB->isEnabled();
    mApp.felder().K22CBEnabled = ui->K22CB->isEnabled();
    mApp.felder().K26CBEnabled = ui->K26CB->isEnabled();
    mApp.felder().K29CBEnabled = ui->K29CB->isEnabled();
    mApp.felder().K23CBEnabled = ui->K23CB->isEnabled();
    mApp.felder().Kz70EditEnabled = ui->Kz70Edit->isEnabled();
    mApp.felder().OptShowPDFCB = ui->OptShowPDFCB->isChecked();
    mApp.felder().OptPDFDuplexCB = ui->OptPDFDuplexCB->isChecked();
    mApp.felder().OptDauerfristCB = ui->OptDauerfristCB->isChecked();
    mApp.felder().OptLastschriftCB = ui->OptLastschriftCB->isChecked();
}

void TMain::Freigaben()
{
    // The switches are read from the widgets, not from Felder, so this works before LeseFelder has
    // run.
    const bool auth = ui->AuthActiveCB->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(ui->AuthPasswordEdit), static_cast<QWidget*>(ui->AuthFileFNEdit),
                       static_cast<QWidget*>(ui->AuthFileFNEditBtn)})
        w->setEnabled(auth);
    for (const Anschriftfeld& feld : Anschriftfelder(Anschriftrolle::Berater))
        Feld(feld.Steuerelement)->setEnabled(ui->BeraterUseCB->isChecked());
    const bool proxy = ui->ProxyUseCB->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(ui->ProxyHostEdit), static_cast<QWidget*>(ui->ProxyUserEdit),
                       static_cast<QWidget*>(ui->ProxyPortEdit), static_cast<QWidget*>(ui->ProxyPassword1Edit),
                       static_cast<QWidget*>(ui->ProxyPassword2Edit), static_cast<QWidget*>(ui->ProxyProtokollCombo)})
        w->setEnabled(proxy);
    for (const Anschriftfeld& feld : Anschriftfelder(Anschriftrolle::Datenlieferant))
        Feld(feld.Steuerelement)->setEnabled(ui->DatenLieferantRB2->isChecked());
    ui->Kz23_BegruendungEdit->setEnabled(ui->K23CB->isChecked());
}

void TMain::Pruefe()
{
    // Nothing happens without CheckAction or while work runs.
    if (!CheckAction || mArbeit.Laeuft())
        return;
    // FALandComboClick and FAFinanzamtComboClick compare this count to learn whether a check has
    // run since their click.
    ++mPruefungen;
    LeseFelder();
    CheckAction();
    ZeigeFelder();
    emit EingabenGeaendert();
}

void TMain::Fuehreaus(const std::function<void()>& aOperation, Zeiger aZeiger)
{
    // Runs aOperation on the window's thread. It takes a snapshot of the watched values first and
    // sets the wait cursor if asked.
    if (!aOperation || mArbeit.Laeuft())
        return;
    LeseFelder();
    const QStringList vorher = Beobachtete(mApp.felder());
    const bool warten = aZeiger == Zeiger::Warten;
    if (warten)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool erfolg = mApp.FuehreAus(aOperation, [warten] {
        if (warten)
            QApplication::restoreOverrideCursor();
    });
    // A failed operation shows Felder as it now is, without a new check.
    if (!erfolg) {
        ZeigeFelder();
        return;
    }
    if (warten)
        QApplication::restoreOverrideCursor();
    // After success, the check runs again only if a watched value changed.
    ZeigeErgebnis(vorher);
}

bool TMain::FuehreImHintergrundAus(const QString& aTitel, const QString& aSchritt,
                                   const std::function<void()>& aOperation, const std::function<void()>& aDanach)
{
    // Returns false without starting when there is no operation or work already runs, so a caller
    // can run its follow-up itself. Felder is read here, before the work starts.
    if (!aOperation || mArbeit.Laeuft())
        return false;
    LeseFelder();
    const QStringList vorher = Beobachtete(mApp.felder());
    // Set by the work's thread, read on the window's thread once it has ended.
    auto erfolg = std::make_shared<bool>(false);
    return mArbeit.Starte(
        aTitel, aSchritt, [this, aOperation, erfolg] { *erfolg = mApp.FuehreAus(aOperation); },
        [this, vorher, erfolg, aDanach] {
            if (*erfolg)
                ZeigeErgebnis(vorher);
            else
                ZeigeFelder();
            if (aDanach)
                aDanach();
            if (mSchliessenNachEnde)
                close();
        });
}

void TMain::ZeigeErgebnis(const QStringList& aVorher)
{
    ZeigeFelder();
    // e.g. an operation that filled the office list changes a watched value and runs the check
    // once; with no change the check is skipped.
    if (Beobachtete(mApp.felder()) != aVorher)
        EditChange();
}

void TMain::CheckActionExecute()
{
    // One call asks the application for the readiness of all three actions.
    WendeAn(mApp.Freigaben({Aktion::Drucken, Aktion::Testsendung, Aktion::Senden}));
}

void TMain::WendeAn(const QMap<Aktion, Bereitschaft>& aFreigaben)
{
    // The three rest on one readiness check of the fields: its colours and hints go onto the fields.
    const Bereitschaft druck = aFreigaben.value(Aktion::Drucken);
    const Bereitschaft test = aFreigaben.value(Aktion::Testsendung);
    const Bereitschaft senden = aFreigaben.value(Aktion::Senden);
    // The print entry must carry the check's result; send and test send use the same one.
    Q_ASSERT(druck.Check);
    const CheckErgebnis& aErgebnis = *druck.Check;
    aErgebnis.Anwenden(mApp.felder());
    // Each tint names a control by its object name; SetzeFarbe and ZeigeHinweis skip names that
    // have no control.
    for (const Toenung& t : aErgebnis.Toenungen) {
        SetzeFarbe(t.Name, Farbton(FarbwertVon(t.Wert)));
        ZeigeHinweis(t.Name, t.Hinweis);
    }
    // The fields of a switched-off group cannot be edited, so they show no request either.
    const std::pair<bool, Anschriftrolle> adressen[] = {
        {ui->DatenLieferantRB2->isChecked(), Anschriftrolle::Datenlieferant},
        {ui->BeraterUseCB->isChecked(), Anschriftrolle::Berater},
    };
    for (const auto& [an, rolle] : adressen)
        if (!an)
            for (const Anschriftfeld& feld : Anschriftfelder(rolle))
                SetzeFarbe(QLatin1String(feld.Steuerelement), Farbton(FarbeNormal));
    if (!ui->ProxyUseCB->isChecked())
        for (QWidget* feld : {ui->ProxyHostEdit, ui->ProxyUserEdit, ui->ProxyPassword1Edit, ui->ProxyPassword2Edit})
            SetzeFarbe(feld->objectName(), Farbton(FarbeNormal));
    // Pages are marked only after all colours are set, because MarkiereSeiten reads the colours
    // back.
    MarkiereSeiten();
    // A disabled action says what keeps it so.
    const QStringList fehlenDruck = Fehlend(aErgebnis, false);
    const QStringList fehlenSenden = Fehlend(aErgebnis, true);
    // With the data module set, the actions change and their buttons follow through BindeKnopf.
    // Without it, only the buttons' tips are set.
    if (mDMod) {
        SetzeFreigabe(mDMod->PrintUStVAAction, druck.Freigegeben, fehlenDruck, druck.Gruende);
        SetzeFreigabe(mDMod->ElsterSendenAction, senden.Freigegeben, fehlenSenden, senden.Gruende);
        SetzeFreigabe(mDMod->ElsterTestsendungAction, test.Freigegeben, fehlenSenden, test.Gruende);
    } else {
        ui->ElsterDruckenBtn->setToolTip(
            Tipp(TexteFenster::DruckenTipp, druck.Freigegeben, fehlenDruck, druck.Gruende));
        ui->ElsterSendenBtn->setToolTip(
            Tipp(TexteFenster::SendenTipp, senden.Freigegeben, fehlenSenden, senden.Gruende));
        ui->ElsterTestsendungBtn->setToolTip(
            Tipp(TexteFenster::TestsendungTipp, test.Freigegeben, fehlenSenden, test.Gruende));
    }
}

void TMain::SetzeFreigabe(QAction* aAktion, bool aFrei, const QStringList& aFehlend, const QStringList& aGruende)
{
    // The first call keeps the current tip as the action's own, so later calls never append to a
    // tip that is already extended.
    QVariant eigener = aAktion->property(EigenerTipp);
    if (!eigener.isValid()) {
        eigener = aAktion->toolTip();
        aAktion->setProperty(EigenerTipp, eigener);
    }
    aAktion->setToolTip(Tipp(eigener.toString(), aFrei, aFehlend, aGruende));
    aAktion->setEnabled(aFrei);
}

QStringList TMain::Fehlend(const CheckErgebnis& aErgebnis, bool aSenden) const
{
    const Felder& f = mApp.felder();
    // Fields whose red keeps printing from being possible; every other red one keeps sending only.
    static const QStringList druckFelder = DruckPflichtfelder();
    // Each name is listed once, in the order it is found.
    QStringList namen;
    const auto dazu = [&namen](const QString& aName) {
        if (!aName.isEmpty() && !namen.contains(aName))
            namen << aName;
    };
    // Lists that could not be filled (no ERiC library) are no fault of the user's: the reasons say why.
    const bool listenOffen = f.FALandListe.isEmpty() && !f.EricStartfehler.isEmpty();
    // An index outside the list, e.g. -1, or 4 for a list of four, counts as not chosen. The
    // list's label names it, or a fixed name when no label is found.
    if (aSenden && !listenOffen && (f.FALandIndex < 0 || f.FALandIndex >= f.FALandListe.size()))
        dazu(Beschriftung(ui->FALandCombo).isEmpty() ? TexteFenster::LandName : Beschriftung(ui->FALandCombo));
    if (aSenden && !listenOffen && (f.FAFinanzamtIndex < 0 || f.FAFinanzamtIndex >= f.FAFinanzamtListe.size()))
        dazu(Beschriftung(ui->FAFinanzamtCombo).isEmpty() ? TexteFenster::FinanzamtName
                                                          : Beschriftung(ui->FAFinanzamtCombo));
    // Empty required fields that are disabled or have no control are not named, just as their
    // colour is reset.
    for (const QString& name : aErgebnis.PflichtLeerFelder()) {
        if (!aSenden && !druckFelder.contains(name))
            continue;
        const QWidget* feld = Steuerelement(name);
        if (!feld || !feld->isEnabled())
            continue;
        QString text = Beschriftung(feld);
        dazu(text.isEmpty() ? name : text);
    }
    if (f.PfadFNEdit.isEmpty())
        dazu(TexteFenster::ZahlendateiName);
    // Years up to 1990 and from 2100 on count as missing, e.g. 1990 is missing and 1991 is fine.
    if (f.JahrSE <= 1990 || f.JahrSE >= 2100)
        dazu(TexteFenster::JahrName);
    const int periode = PeriodeComboEintraege().indexOf(f.PeriodeCombo);
    // Sending needs the period at positions 0 to 11 or 14 to 17 of the period list. Positions 12
    // and 13, any other position, or a text not in the list (-1) count as missing.
    if (aSenden && !((periode >= 0 && periode <= 11) || (periode >= 14 && periode <= 17)))
        dazu(TexteFenster::ZeitraumName);
    // With the proxy on, a port of -1, which shows as an empty field, or an empty protocol names
    // the proxy.
    if (aSenden && f.ProxyUseCB && (f.ProxyPortEdit < 0 || f.ProxyProtokollCombo.isEmpty()))
        dazu(TexteFenster::ProxyName);
    return namen;
}

void TMain::MarkiereSeiten()
{
    const QColor rot = Farbton(FarbePflichtLeer);
    // Every tab widget in the window, inner ones included, is checked page by page.
    for (QTabWidget* pager : findChildren<QTabWidget*>()) {
        for (int i = 0; i < pager->count(); ++i) {
            bool markiert = false;
            // A field counts as red only when it is enabled, has its own palette set, and has the
            // required-empty colour as its active base.
            for (const QLineEdit* feld : pager->widget(i)->findChildren<QLineEdit*>())
                if (feld->isEnabled() && feld->testAttribute(Qt::WA_SetPalette)
                    && feld->palette().color(QPalette::Active, QPalette::Base) == rot)
                    markiert = true;
            // State and office are lists, not tinted fields: their page is marked while one is unchosen.
            for (const QComboBox* liste : {ui->FALandCombo, ui->FAFinanzamtCombo})
                if (liste->isEnabled() && liste->currentIndex() < 0 && pager->widget(i)->isAncestorOf(liste))
                    markiert = true;
            // The icon is replaced only when the mark changes, so repeated checks leave it alone.
            if (markiert != !pager->tabIcon(i).isNull())
                pager->setTabIcon(i, markiert ? Markierung() : QIcon());
        }
    }
}

void TMain::EditChange()
{
    // While work runs off the window's thread it owns the snapshot; the result is checked after it.
    if (mZeige || !isVisible() || mArbeit.Laeuft())
        return;
    Pruefe();
}

void TMain::AuthActiveCBClick()
{
    // Freigaben runs first, so the check sees the fields' new enabled state.
    Freigaben();
    Pruefe();
}

void TMain::BeraterUseCBClick()
{
    Freigaben();
    Pruefe();
}

void TMain::ProxyUseCBClick()
{
    Freigaben();
    Pruefe();
}

void TMain::DatenLieferantRBClick()
{
    Freigaben();
    Pruefe();
}

void TMain::K23CBClick()
{
    Freigaben();
    // No direct check here: Kz23_BegruendungEditChange ends in EditChange.
    Kz23_BegruendungEditChange();
}

void TMain::Kz23_BegruendungEditChange()
{
    // The same verdict as the readiness check's, which runs as well so that sending waits for a reason.
    const QString wert = ElsterWert(ui->Kz23_BegruendungEdit->text());
    // Measured after ElsterWert. For example, 181 characters, or an empty reason with K23 checked,
    // turns the field red.
    const bool falsch =
        (wert.isEmpty() && ui->K23CB->isChecked()) || FremdesZeichen(wert).has_value() || wert.size() > 180;
    SetzeFarbe(ui->Kz23_BegruendungEdit->objectName(), Farbton(falsch ? FarbePflichtLeer : FarbeNormal));
    MarkiereSeiten();
    EditChange();
}

void TMain::ZeigeHinweis(const QString& aObjectName, const QString& aHinweis)
{
    auto* feld = Steuerelement(aObjectName);
    if (!feld)
        return;
    // A field's own tooltip comes back once its value is in order.
    static const char* const eigener = "eigenerTooltip";
    // The field's first tooltip is kept once under the property, before any hint replaces it.
    if (!feld->property(eigener).isValid())
        feld->setProperty(eigener, feld->toolTip());
    feld->setToolTip(aHinweis.isEmpty() ? feld->property(eigener).toString() : aHinweis);
}

void TMain::PDFirmaEditValueValidate()
{
    EditChange();
}

void TMain::AppStylerChange()
{
    // Every page of every tab widget gets the window's background colour and fills it itself, so
    // after a palette or style change the pages match the window.
    const QColor fenster = palette().color(QPalette::Window);
    for (QTabWidget* pager : findChildren<QTabWidget*>()) {
        for (int i = 0; i < pager->count(); ++i) {
            QWidget* seite = pager->widget(i);
            QPalette p = seite->palette();
            p.setColor(QPalette::Window, fenster);
            seite->setPalette(p);
            seite->setAutoFillBackground(true);
        }
    }
}

void TMain::FALandComboClick()
{
    // The choice itself decides readiness, even when the office list comes back unchanged.
    const int vorher = mPruefungen;
    // danach runs the check only if none has run since the click, e.g. when the operation changed
    // no watched value or never started.
    const auto danach = [this, vorher] {
        if (mPruefungen == vorher)
            EditChange();
    };
    // If the work does not start, danach runs at once.
    if (!FuehreImHintergrundAus(TexteFenster::ArbeitFinanzamt, TexteFenster::SchrittAemter, GetAemterAction, danach))
        danach();
}

void TMain::FAFinanzamtComboClick()
{
    const int vorher = mPruefungen;
    const auto danach = [this, vorher] {
        if (mPruefungen == vorher)
            EditChange();
    };
    if (!FuehreImHintergrundAus(TexteFenster::ArbeitFinanzamt, TexteFenster::SchrittFinanzamt, GetFinanzamtAction,
                                danach))
        danach();
}

void TMain::FAURLEditClickBtn()
{
    const QUrl url = WebAdresse(ui->FAURLEdit->text());
    // Only an http or https address with a host is opened; anything else does nothing.
    if (url.isValid())
        mShell->ShellAusfuehren(this, TexteFenster::VerbOeffnen, url.toString(QUrl::FullyEncoded),
                                Shell::Anzeige::Normal, QString(), QString());
}

void TMain::FAEMailEditClickBtn()
{
    // The fields are read first, so the mail uses the current address and tax number.
    LeseFelder();
    mShell->SendeMail(MailBetreff(mApp.felder()), MailText(mApp.felder()), mApp.felder().FAEMailEdit, QString());
}

void TMain::FAMapImgClick()
{
    const QString suchtext = KartenSuchtext(ui->FAStrasseEdit->text(), ui->FAPLZEdit->text(), ui->FAOrtEdit->text());
    // Without street or city nothing is opened.
    if (suchtext.isEmpty())
        return;
    mShell->ShellAusfuehren(this, TexteFenster::VerbOeffnen,
                            KartenAdresse(Kartendienst, suchtext).toString(QUrl::FullyEncoded), Shell::Anzeige::Normal,
                            QString(), QString());
}

void TMain::LogoImageClick()
{
    mShell->ShellAusfuehren(this, TexteFenster::VerbOeffnen, TexteFenster::HerstellerWebseite, Shell::Anzeige::Normal,
                            QString(), QString());
}

void TMain::AuthInfoActionExecute()
{
    // The video is not part of every installation; a click always gets an answer.
    const QString datei = mApp.umgebung().Pfad(TexteFenster::AuthInfoDatei);
    if (!QFileInfo(datei).isFile()) {
        dialoge().Hinweis(TexteFenster::AuthInfoFehlt(QDir::toNativeSeparators(datei)));
        return;
    }
    // A file that exists but fails to open is reported with its path in native separators.
    if (!mShell->ShellAusfuehren(nullptr, TexteFenster::VerbOeffnen, datei, Shell::Anzeige::Zeigen, QString(),
                                 QString()))
        dialoge().Fehler(TexteFenster::AuthInfoNichtGeoeffnet(QDir::toNativeSeparators(datei)));
}

void TMain::WaehleSignaturdatei()
{
    const QString bisher = ui->AuthFileFNEdit->text();
    // The dialog starts in the folder of the current file; with an empty field it starts in its
    // default folder.
    const QString datei = QFileDialog::getOpenFileName(this, TexteFenster::SignaturdateiWaehlen,
                                                       bisher.isEmpty() ? QString() : QFileInfo(bisher).absolutePath(),
                                                       TexteFenster::SignaturdateiFilter);
    // Cancelling leaves the field unchanged. A chosen file is set, and through textChanged that
    // runs the check.
    if (!datei.isEmpty())
        ui->AuthFileFNEdit->setText(QDir::toNativeSeparators(datei));
}

void TMain::SetzeFarbe(const QString& aObjectName, const QColor& aFarbe)
{
    auto* feld = Steuerelement(aObjectName);
    if (!feld)
        return;
    QPalette p = feld->palette();
    // Returns early when this colour was already set here, so the palette is not set again at
    // every check.
    if (p.color(QPalette::Active, QPalette::Base) == aFarbe && feld->testAttribute(Qt::WA_SetPalette))
        return;
    // The disabled look stays the platform's, so a switched-off field looks switched off.
    p.setColor(QPalette::Active, QPalette::Base, aFarbe);
    p.setColor(QPalette::Inactive, QPalette::Base, aFarbe);
    feld->setPalette(p);
}

QColor TMain::Farbe(const QString& aObjectName) const
{
    const auto* feld = Steuerelement(aObjectName);
    // An invalid QColor when no control has that name.
    return feld ? feld->palette().color(QPalette::Active, QPalette::Base) : QColor();
}

void TMain::SetzeUpdateVerfuegbar(bool aVerfuegbar, const QString& aVersion)
{
    // The tooltip names the version only when one is given; the button is visible only while an
    // update is available.
    ui->AdvGlowButton3->setToolTip(aVersion.isEmpty()
                                       ? TexteUpdate::NeueVersionVerfuegbar
                                       : TexteUpdate::NeueVersionVerfuegbar + QStringLiteral(": ") + aVersion);
    ui->AdvGlowButton3->setVisible(aVerfuegbar);
}

void TMain::SetzeProtokollSeite(QWidget* aSeite)
{
    ui->ProtokollPage->layout()->addWidget(aSeite);
    // Added while the page is on screen: shown with it now, not one pass of the event loop later.
    if (ui->ProtokollPage->isVisible())
        aSeite->show();
}

void TMain::SetzeProtokollSeite(const std::function<QWidget*()>& aBauen)
{
    // The protocol page's builder is registered. It runs now if that page is showing; otherwise it
    // runs on first show or through BaueAlleSeiten.
    mSeitenbau.insert(ui->ProtokollPage, [this, aBauen] { SetzeProtokollSeite(aBauen()); });
    if (ui->MainPager->currentWidget() == ui->ProtokollPage)
        BaueSeite(ui->ProtokollPage);
}

void TMain::FuegeSeiteHinzu(QWidget* aSeite, const QString& aTitel, Seitenplatz aPlatz, std::function<void()> aBauen)
{
    // The builder is stored before the tab is added: a page added at the front becomes current,
    // and currentChanged then builds it. In that case the test below finds nothing left to build.
    mSeitenbau.insert(aSeite, std::move(aBauen));
    FuegeSeiteHinzu(aSeite, aTitel, aPlatz);
    if (ui->MainPager->currentWidget() == aSeite)
        BaueSeite(aSeite);
}

void TMain::BaueSeite(QWidget* aSeite)
{
    const auto bau = mSeitenbau.find(aSeite);
    if (bau == mSeitenbau.end())
        return;
    // The entry is moved out and erased before the builder runs, so a builder that adds pages or
    // calls back cannot run twice.
    const std::function<void()> bauen = std::move(bau.value());
    mSeitenbau.erase(bau);
    if (bauen)
        bauen();
    // Inner pages it brought get the window's background, as the others did at the start.
    if (mGezeigt)
        AppStylerChange();
}

void TMain::BaueAlleSeiten()
{
    // Builds the first remaining page until none is left; a page registered by a builder is built
    // as well.
    while (!mSeitenbau.isEmpty())
        BaueSeite(mSeitenbau.constBegin().key());
}

void TMain::FuegeSeiteHinzu(QWidget* aSeite, const QString& aTitel, Seitenplatz aPlatz)
{
    // A page at the front becomes the current page; a page at the back is appended without
    // changing the current one.
    if (aPlatz == Seitenplatz::Vorne) {
        ui->MainPager->insertTab(0, aSeite, aTitel);
        ui->MainPager->setCurrentIndex(0);
    } else {
        ui->MainPager->addTab(aSeite, aTitel);
    }
}

QToolButton* TMain::FuegeAktionHinzu(QAction* aAktion)
{
    auto* knopf = new QToolButton(this);
    // e.g. the object name "ExportAction" gives "ExportBtn".
    knopf->setObjectName(aAktion->objectName().replace(QStringLiteral("Action"), QStringLiteral("Btn")));
    knopf->setMinimumSize(ui->ElsterTestsendungBtn->minimumSize());
    knopf->setIconSize(ui->ElsterTestsendungBtn->iconSize());
    knopf->setToolButtonStyle(ui->ElsterTestsendungBtn->toolButtonStyle());
    knopf->setAutoRaise(true);
    knopf->setFocusPolicy(Qt::StrongFocus);
    knopf->setIcon(aAktion->icon());
    // The action's own tip from the start, never its caption.
    knopf->setToolTip(aAktion->toolTip());
    // After the last button of an action, before "Update installieren".
    const int platz = ui->Werkzeugzeile->indexOf(ui->AdvGlowButton3);
    QWidget* vorgaenger = ui->Werkzeugzeile->itemAt(platz - 1)->widget();
    ui->Werkzeugzeile->insertWidget(platz, knopf);
    setTabOrder(vorgaenger, knopf);
    setTabOrder(knopf, ui->AdvGlowButton3);
    BindeKnopf(knopf, aAktion);
    // Its caption whole at the smallest size too.
    knopf->setMinimumWidth(qMax(knopf->minimumWidth(), knopf->sizeHint().width()));
    return knopf;
}

void TMain::ZeigePasswoerterNurFuerDiesenLauf()
{
    const auto ergaenze = [](QWidget* aFeld, const QString& aText) {
        // Appends to each field's tooltip, after a blank line when the field already has one.
        aFeld->setToolTip(aFeld->toolTip() + (aFeld->toolTip().isEmpty() ? QString() : QStringLiteral("\n\n")) + aText);
    };
    ergaenze(ui->AuthPasswordEdit, TexteEinstellungen::PasswortNurFuerDiesenLauf);
    ergaenze(ui->ProxyPassword1Edit, TexteEinstellungen::ProxyPasswortNichtGespeichert);
    ergaenze(ui->ProxyPassword2Edit, TexteEinstellungen::ProxyPasswortNichtGespeichert);
}

bool TMain::eventFilter(QObject* aObjekt, QEvent* aEvent)
{
    // A left release on the map opens the map search; on the logo it opens the maker's web page.
    if (aEvent->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(aEvent)->button() == Qt::LeftButton) {
        if (aObjekt == ui->FAMapImg)
            FAMapImgClick();
        else if (aObjekt == ui->LogoImage)
            LogoImageClick();
    }
    // A press on the amount or on its inner edit runs the check while the field is enabled. Events
    // are never consumed.
    if (aEvent->type() == QEvent::MouseButtonPress && ui->OptSVZEdit->isEnabled()
        && (aObjekt == ui->OptSVZEdit || aObjekt->parent() == ui->OptSVZEdit))
        EditChange();
    return QWidget::eventFilter(aObjekt, aEvent);
}

void TMain::changeEvent(QEvent* aEvent)
{
    QWidget::changeEvent(aEvent);
    // After the base handling, a palette or style change colours the pages again.
    if (aEvent->type() == QEvent::PaletteChange || aEvent->type() == QEvent::StyleChange)
        AppStylerChange();
}

QSize TMain::Anfangsgroesse() const
{
    // What the pages ask for, wide enough to show every page caption side by side, within a 1024 × 768
    // screen and the screen the window is on.
    QSize groesse = sizeHint().expandedTo(minimumSizeHint()).expandedTo(KleinsteAnfangsgroesse);
    const QMargins rand = layout()->contentsMargins();
    const int reiter = ui->MainPager->tabBar()->sizeHint().width() + rand.left() + rand.right() + 4;
    groesse.setWidth(qMax(groesse.width(), reiter));
    QSize grenze = GroessteAnfangsgroesse;
    if (const QScreen* bildschirm = screen())
        grenze = grenze.boundedTo(bildschirm->availableGeometry().size());
    return groesse.boundedTo(grenze).expandedTo(minimumSize());
}

void TMain::showEvent(QShowEvent* aEvent)
{
    QWidget::showEvent(aEvent);
    // Only the first show sizes and centres the window and runs FormShow.
    if (!mGezeigt) {
        mGezeigt = true;
        // The pages other parts added are in place now.
        resize(Anfangsgroesse());
        if (const QScreen* bildschirm = screen())
            move(bildschirm->availableGeometry().center() - rect().center());
        FormShow();
    }
}

void TMain::StelleGroesseWiederHer()
{
    const Felder& f = mApp.felder();
    // A width or height of zero or less means no size was stored. A stored size replaces
    // Anfangsgroesse, kept at least at the minimum size.
    if (f.FensterBreite <= 0 || f.FensterHoehe <= 0)
        return;
    QSize groesse(qMax(f.FensterBreite, minimumWidth()), qMax(f.FensterHoehe, minimumHeight()));
    // A size kept on a larger screen still fits this one.
    if (const QScreen* bildschirm = screen())
        groesse = groesse.boundedTo(bildschirm->availableGeometry().size()).expandedTo(minimumSize());
    resize(groesse);
}

void TMain::FormShow()
{
    setWindowTitle(TexteApp::FensterTitel + HoleDateiVersion() + TitelZusatz);
    Startergebnis ergebnis = Startergebnis::Bereit;
    // The start runs through the application. If that fails, the fields are shown and nothing else
    // happens.
    if (!mApp.FuehreAus([this, &ergebnis] { ergebnis = mApp.start().FormShow(); }, [this] { ZeigeFelder(); }))
        return;
    ZeigeFelder();
    StelleGroesseWiederHer();
    if (ergebnis != Startergebnis::Bereit) {
        // mStartabbruch keeps the start's result, which becomes the exit code.
        mStartabbruch = int(ergebnis);
        // A stopped start ends at once, without the closing steps.
        QTimer::singleShot(0, qApp, [code = mStartabbruch] { QCoreApplication::exit(code); });
        return;
    }
    // The first readiness check runs only after a start that is ready.
    Pruefe();
}

void TMain::closeEvent(QCloseEvent* aEvent)
{
    // A transmission that has begun is not broken off: the window closes once it has ended, and says so.
    if (mArbeit.Laeuft()) {
        mSchliessenNachEnde = true;
        mArbeit.SchliesseNachEnde();
        aEvent->ignore();
        return;
    }
    // Only after a start that did not stop are the fields and the window size stored and the
    // application's closing steps run.
    if (mStartabbruch < 0) {
        LeseFelder();
        mApp.felder().FensterBreite = width();
        mApp.felder().FensterHoehe = height();
        mApp.FuehreAus([this] { mApp.start().FormClose(true); });
    }
    aEvent->accept();
}
