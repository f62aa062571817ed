/*
 * Shows the program's message boxes and choice dialogs through Qt, as the Qt side of the Dialoge
 * interface. TaskDialog builds a white upper area with an icon, a large instruction and an
 * optional text, and below it a strip of standard buttons that stays hidden until Knopf adds the
 * first one. Befehl adds command links into the upper column. PasswortDlg, DFV_SVZ_JahrDlg and
 * DruckTaskDialog are built on TaskDialog and end with fixed result numbers, which DialogeQt maps
 * to its answer types. Every box of DialogeQt gets its parent from Eltern, except the findings
 * window, which uses the main window. Boxes that wait for the user hold a NormalerZeiger while
 * open, so any wait cursor gives way to the arrow until the method returns.
 */
#include "app/fenster/DialogeQt.h"

#include "app/fenster/BefundeFenster.h"
#include "app/fenster/Bilder.h"
#include "app/fenster/TexteAnmeldung.h"
#include "basis/Texte.h"
#include "app/fenster/TexteFenster.h"
#include "print/QRCode.h"

#include <QApplication>
#include <QCommandLinkButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FensterBilder;

namespace {
// A box shown while an operation runs with the wait cursor gets the normal pointer.
class NormalerZeiger {
public:
    // Pushes the arrow onto Qt's override cursor stack, and the destructor pops it. However the
    // box ends, the cursor set before it (a wait cursor, or none) comes back.
    NormalerZeiger() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~NormalerZeiger() { QApplication::restoreOverrideCursor(); }
    // Copying is forbidden: each copy's destructor would pop the cursor stack once more than was
    // pushed.
    NormalerZeiger(const NormalerZeiger&) = delete;
    NormalerZeiger& operator=(const NormalerZeiger&) = delete;
};

// The print dialog's icon: the printer symbol rendered at 32 by 32 pixels.
QPixmap Druckerbild()
{
    return Symbol(Symbolart::Drucker).pixmap(32, 32);
}
} // namespace

// The window flags keep only the title and the close button, so the dialog gets no help or
// minimize button.
TaskDialog::TaskDialog(QWidget* aParent, const QString& aTitel, const QString& aAnweisung, const QString& aText,
                       const QPixmap& aSymbol)
    : QDialog(aParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(aTitel);
    auto* aussen = new QVBoxLayout(this);
    // The outer layout has no margins and no spacing, so the white area and the strip below meet
    // edge to edge and reach the window border.
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);

    auto* oben = new QWidget(this);
    oben->setObjectName(QStringLiteral("TaskDialogInhalt"));
    // A plain QWidget paints its palette's window colour only with auto fill on; without it the
    // area would not turn white.
    oben->setAutoFillBackground(true);
    QPalette weiss = oben->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    oben->setPalette(weiss);
    auto* zeile = new QHBoxLayout(oben);
    zeile->setContentsMargins(12, 12, 16, 12);
    zeile->setSpacing(12);
    auto* symbol = new QLabel(oben);
    symbol->setPixmap(aSymbol);
    symbol->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    zeile->addWidget(symbol, 0, Qt::AlignTop);
    // mInhalt is the column to the right of the icon. It is created without a parent and is owned
    // by the row once addLayout takes it. The instruction, the text, the subclasses' controls and
    // the command links stack in it in the order they are added.
    mInhalt = new QVBoxLayout;
    mInhalt->setSpacing(8);
    auto* anweisung = new QLabel(aAnweisung, oben);
    anweisung->setObjectName(QStringLiteral("Anweisung"));
    QFont gross = anweisung->font();
    // The instruction is 1.35 times the default point size, e.g. 9 pt becomes 12.15 pt.
    gross.setPointSizeF(gross.pointSizeF() * 1.35);
    anweisung->setFont(gross);
    QPalette blau = anweisung->palette();
    blau.setColor(QPalette::WindowText, QColor(0, 51, 153));
    anweisung->setPalette(blau);
    mInhalt->addWidget(anweisung);
    // Without a text, no empty label takes up a gap of spacing in the column.
    if (!aText.isEmpty()) {
        auto* text = new QLabel(aText, oben);
        text->setObjectName(QStringLiteral("Text"));
        text->setWordWrap(true);
        mInhalt->addWidget(text);
    }
    zeile->addLayout(mInhalt, 1);
    // Stretch 1 gives all extra height to the upper area; the button strip keeps its own height.
    aussen->addWidget(oben, 1);

    auto* unten = new QWidget(this);
    auto* knopfzeile = new QHBoxLayout(unten);
    knopfzeile->setContentsMargins(12, 8, 12, 8);
    mKnoepfe = new QDialogButtonBox(unten);
    knopfzeile->addWidget(mKnoepfe);
    aussen->addWidget(unten);
    // The strip stays hidden until Knopf adds a button, so a dialog with only command links shows
    // no empty grey strip.
    unten->hide();
    setMinimumWidth(420);
}

// The link goes to the end of the column, below any controls added before it. Clicking it ends
// exec() with aErgebnis through done().
QPushButton* TaskDialog::Befehl(const QString& aText, int aErgebnis)
{
    auto* link = new QCommandLinkButton(aText, this);
    mInhalt->addWidget(link);
    connect(link, &QPushButton::clicked, this, [this, aErgebnis] { done(aErgebnis); });
    return link;
}

// With ActionRole the button box treats the button as neither accept nor reject, so the result
// comes only from done(aErgebnis). Esc or closing the window still ends with QDialog's Rejected,
// which is 0.
QPushButton* TaskDialog::Knopf(const QString& aText, int aErgebnis)
{
    auto* knopf = mKnoepfe->addButton(aText, QDialogButtonBox::ActionRole);
    // The first button makes the strip visible; later calls show it again with no effect.
    mKnoepfe->parentWidget()->show();
    connect(knopf, &QPushButton::clicked, this, [this, aErgebnis] { done(aErgebnis); });
    return knopf;
}

// Delegates to the second constructor with the standard password wording.
PasswortDlg::PasswortDlg(QWidget* aParent)
    : PasswortDlg(aParent, TexteFenster::PasswortAnweisung, TexteFenster::PasswortText)
{ }

// The shield picture at 40 by 40 pixels serves as the icon.
PasswortDlg::PasswortDlg(QWidget* aParent, const QString& aAnweisung, const QString& aText)
    : TaskDialog(aParent, TexteFenster::PasswortTitel, aAnweisung, aText, Schild(QSize(40, 40)))
{
    setObjectName(QStringLiteral("PasswortDlg"));
    DlgPasswortEdit = new QLineEdit(this);
    DlgPasswortEdit->setObjectName(QStringLiteral("DlgPasswortEdit"));
    DlgPasswortEdit->setEchoMode(QLineEdit::Password);
    DlgPasswortEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // The field goes into the content column below the instruction and the text. The dialog adds
    // no command links, so the field is the column's last widget.
    Inhalt()->addWidget(DlgPasswortEdit);
    // OK ends with 1 and is the default button, so Enter in the field accepts. Abbrechen ends with
    // 2.
    QPushButton* ok = Knopf(TexteFenster::Ok, 1);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    Knopf(TexteFenster::Abbrechen, 2)->setObjectName(QStringLiteral("Abbrechen"));
    // Focus is set before exec, so typing goes into the field as soon as the dialog opens.
    DlgPasswortEdit->setFocus();
}

// Must be called after construction and before exec. The position of the password field is looked
// up in the column, so the red reason lands directly above the field whatever came before it.
void PasswortDlg::ZeigeGrund(const QString& aGrund)
{
    auto* grund = new QLabel(aGrund, this);
    grund->setObjectName(QStringLiteral("PasswortGrund"));
    grund->setWordWrap(true);
    QPalette rot = grund->palette();
    rot.setColor(QPalette::WindowText, QColor(176, 0, 0));
    grund->setPalette(rot);
    Inhalt()->insertWidget(Inhalt()->indexOf(DlgPasswortEdit), grund);
}

// The empty pixmap leaves the icon label empty.
DFV_SVZ_JahrDlg::DFV_SVZ_JahrDlg(QWidget* aParent, int aJahr)
    : TaskDialog(aParent, TexteFenster::JahrTitel, TexteFenster::JahrAnweisung, TexteFenster::JahrText, QPixmap())
{
    setObjectName(QStringLiteral("DFV_SVZ_JahrDlg"));
    // The links for this year and next year end with 100 and 101; Abbrechen ends with 2.
    QPushButton* dieses = Befehl(TexteFenster::JahrDieses(aJahr), 100);
    dieses->setObjectName(QStringLiteral("DiesesJahr"));
    // The usual case is the default, so Enter never files for a year not meant.
    dieses->setDefault(true);
    Befehl(TexteFenster::JahrNaechstes(aJahr), 101)->setObjectName(QStringLiteral("NaechstesJahr"));
    Knopf(TexteFenster::Abbrechen, 2)->setObjectName(QStringLiteral("Abbrechen"));
}

DruckTaskDialog::DruckTaskDialog(QWidget* aParent, const QString& aOhneAmtlicheVorlage)
    : TaskDialog(aParent, TexteFenster::DruckTitel, TexteFenster::DruckAnweisung, TexteFenster::DruckText,
                 Druckerbild())
{
    setObjectName(QStringLiteral("DruckTaskDialog"));
    QPushButton* vorlage = Befehl(TexteFenster::DruckVorlage, 100);
    vorlage->setObjectName(QStringLiteral("Vorlage"));
    // A non-empty reason disables the official-form link and shows the reason as its tooltip; the
    // link itself stays visible.
    if (!aOhneAmtlicheVorlage.isEmpty()) {
        vorlage->setEnabled(false);
        vorlage->setToolTip(aOhneAmtlicheVorlage);
    }
    QPushButton* leer = Befehl(TexteFenster::DruckLeer, 101);
    leer->setObjectName(QStringLiteral("Leer"));
    // Plain paper is the default and has the focus, so Enter prints on plain paper even when the
    // official form is available.
    leer->setDefault(true);
    leer->setFocus();
    Knopf(TexteFenster::Abbrechen, 2)->setObjectName(QStringLiteral("Abbrechen"));
}

// The active window is used only when it is visible, not the main window and not a dialog. In
// every other case, including when no window is active, the main window is the parent.
QWidget* DialogeQt::Eltern() const
{
    QWidget* aktiv = QApplication::activeWindow();
    if (aktiv && aktiv != mFenster && aktiv->isVisible() && !qobject_cast<QDialog*>(aktiv))
        return aktiv;
    return mFenster;
}

void DialogeQt::Fehler(const QString& aText)
{
    const NormalerZeiger zeiger;
    // Each standard box uses the application's name as its title.
    QMessageBox::critical(Eltern(), QApplication::applicationName(), aText);
}
void DialogeQt::Warnung(const QString& aText)
{
    const NormalerZeiger zeiger;
    QMessageBox::warning(Eltern(), QApplication::applicationName(), aText);
}
void DialogeQt::Hinweis(const QString& aText)
{
    const NormalerZeiger zeiger;
    QMessageBox::information(Eltern(), QApplication::applicationName(), aText);
}
void DialogeQt::HinweisMitCode(const QString& aText, const QString& aCode)
{
    // Without a code the plain information box is shown.
    if (aCode.isEmpty()) {
        Hinweis(aText);
        return;
    }
    const NormalerZeiger zeiger;
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), aText, QMessageBox::Ok, Eltern());
    box.setObjectName(QStringLiteral("ZahlungBox"));
    // The GiroCode in the icon's place, where the eye looks first.
    box.setIconPixmap(QPixmap::fromImage(QRCodeBild(ErzeugeQRCode(aCode.toUtf8()), 3)));
    box.exec();
}
void DialogeQt::Nachricht(const QString& aText)
{
    const NormalerZeiger zeiger;
    // NoIcon gives a bare message with only OK.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), aText, QMessageBox::Ok, Eltern());
    box.exec();
}
bool DialogeQt::FrageJaNein(const QString& aText)
{
    const NormalerZeiger zeiger;
    // No is the default button, so Enter declines. Only Yes returns true.
    return QMessageBox::warning(Eltern(), QApplication::applicationName(), aText, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No)
        == QMessageBox::Yes;
}
Dialoge::PasswortAntwort DialogeQt::Passwort()
{
    const NormalerZeiger zeiger;
    PasswortDlg dlg(Eltern());
    const int ergebnis = dlg.exec();
    // Closing the window counts as cancelled.
    return {ergebnis == 1 ? 1 : 2, dlg.DlgPasswortEdit->text()};
}
Dialoge::PasswortAntwort DialogeQt::PasswortErneut(const QString& aGrund)
{
    const NormalerZeiger zeiger;
    PasswortDlg dlg(Eltern());
    // The reason is added before exec, so it is visible from the first moment.
    dlg.ZeigeGrund(aGrund);
    const int ergebnis = dlg.exec();
    return {ergebnis == 1 ? 1 : 2, dlg.DlgPasswortEdit->text()};
}
Dialoge::PasswortAntwort DialogeQt::ProxyPasswort()
{
    const NormalerZeiger zeiger;
    // The same prompt with the proxy wording; the answer is again 1 or 2.
    PasswortDlg dlg(Eltern(), TexteFenster::ProxyPasswortAnweisung, TexteFenster::ProxyPasswortText);
    const int ergebnis = dlg.exec();
    return {ergebnis == 1 ? 1 : 2, dlg.DlgPasswortEdit->text()};
}
Dialoge::Jahrwahl DialogeQt::JahrWahl(int aJahr)
{
    const NormalerZeiger zeiger;
    DFV_SVZ_JahrDlg dlg(Eltern(), aJahr);
    // The task dialog ends with the number of the command button; Abbrechen, Esc and closing end with
    // anything else.
    switch (dlg.exec()) {
    case 100: return Jahrwahl::DiesesJahr;
    case 101: return Jahrwahl::NaechstesJahr;
    default: return Jahrwahl::Abgebrochen;
    }
}
int DialogeQt::DruckWahl(const QString& aOhneAmtlicheVorlage)
{
    const NormalerZeiger zeiger;
    DruckTaskDialog dlg(Eltern(), aOhneAmtlicheVorlage);
    const int ergebnis = dlg.exec();
    // 100 and 101 pass through. Anything else, including 2 from Abbrechen and 0 from Esc or
    // closing, becomes 2. For example, pressing Esc gives exec() 0, and the caller gets 2.
    return ergebnis == 100 || ergebnis == 101 ? ergebnis : 2;
}

void DialogeQt::ZeigeBefunde(const Befundliste& aBefunde)
{
    // An empty list opens no window.
    if (aBefunde.isEmpty())
        return;
    // Not modal: the user works through the list while the window shows each field.
    auto* fenster = new BefundeFenster(mFenster, aBefunde);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->show();
}

Dialoge::Doppelt DialogeQt::DoppelteAnmeldung(const QString& aText, bool aBerichtigung)
{
    const NormalerZeiger zeiger;
    // The title comes from the registration texts, not from the application name.
    QMessageBox box(QMessageBox::Warning, TexteAnmeldung::DoppeltTitel, aText, QMessageBox::NoButton, Eltern());
    box.setObjectName(QStringLiteral("DoppeltBox"));
    // The choice to file as a correction is offered only when aBerichtigung is set. Otherwise its
    // pointer stays null and the first test below is false.
    QPushButton* berichtigt =
        aBerichtigung ? box.addButton(TexteBasis::AlsBerichtigt, QMessageBox::AcceptRole) : nullptr;
    QPushButton* trotzdem = box.addButton(TexteBasis::Trotzdem, QMessageBox::DestructiveRole);
    QPushButton* abbrechen = box.addButton(TexteBasis::Abbrechen, QMessageBox::RejectRole);
    // Abbrechen is both default and escape button, so Enter, Esc and closing all end as
    // Doppelt::Abbrechen.
    box.setDefaultButton(abbrechen);
    box.setEscapeButton(abbrechen);
    box.exec();
    if (berichtigt && box.clickedButton() == berichtigt)
        return Doppelt::Berichtigt;
    if (box.clickedButton() == trotzdem)
        return Doppelt::Trotzdem;
    return Doppelt::Abbrechen;
}

QString DialogeQt::WaehleSpeicherdatei(const QString& aTitel, const QString& aVorschlag, const QString& aFilter)
{
    const NormalerZeiger zeiger;
    // The question about a file that exists is the caller's, so that it can be answered in tests.
    return QFileDialog::getSaveFileName(Eltern(), aTitel, aVorschlag, aFilter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}
