#include "app/fenster/BefundeFenster.h"

#include "app/fenster/AnmeldungSeite.h"
#include "app/fenster/TexteAnmeldung.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace TexteAnmeldung;

namespace {
// Brings the tab that holds aWidget (through nested pagers) to the front.
void ZeigeSeiteVon(QWidget* aWidget)
{
    for (QWidget* w = aWidget; w; w = w->parentWidget())
        if (auto* pager = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
            const int i = pager->indexOf(w);
            if (i >= 0)
                pager->setCurrentIndex(i);
        }
}
} // namespace

void BefundeFenster::GibFeldFrei(const QWidget* aFeld)
{
    const QRect feld(aFeld->mapToGlobal(QPoint(0, 0)), aFeld->size());
    const QRect rahmen = frameGeometry();
    if (!isVisible() || !rahmen.intersects(feld))
        return;
    // Below the field when there is room on its screen, else above it; the list stays as wide as it is.
    const QRect bildschirm = aFeld->screen() ? aFeld->screen()->availableGeometry() : QRect();
    const int abstand = 8;
    int oben = feld.bottom() + abstand;
    if (bildschirm.isValid() && oben + rahmen.height() > bildschirm.bottom())
        oben = feld.top() - abstand - rahmen.height();
    move(rahmen.left(), oben);
}

BefundeFenster::BefundeFenster(QWidget* aHauptfenster, const Befundliste& aBefunde)
    : QDialog(aHauptfenster), mHauptfenster(aHauptfenster), mBefunde(aBefunde), mListe(new QListWidget(this))
{
    setObjectName(QStringLiteral("BefundeFenster"));
    setWindowTitle(BefundeTitel);
    mListe->setObjectName(QStringLiteral("BefundeListe"));
    // Rule texts are long: wrapped, not cut.
    mListe->setWordWrap(true);
    mListe->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const Befund& b : mBefunde) {
        auto* eintrag = new QListWidgetItem(
            style()->standardIcon(b.istFehler() ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxInformation),
            (b.istFehler() ? Fehler : Hinweis) + QStringLiteral(" – ")
                + (b.Feld.isEmpty() ? b.Text : b.Feld + QStringLiteral(": ") + b.Text),
            mListe);
        eintrag->setToolTip(b.Regel.isEmpty() ? b.Feldpfad
                                              : b.Regel + QStringLiteral(" (") + b.Code + QLatin1Char(')'));
    }
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Close, this);
    knoepfe->button(QDialogButtonBox::Close)->setText(Schliessen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(BefundeAnleitung, this));
    layout->addWidget(mListe, 1);
    layout->addWidget(knoepfe);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(mListe, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* aEintrag) { ZeigeFeld(mListe->row(aEintrag)); });
    resize(560, 260);
}

bool BefundeFenster::ZeigeFeld(int aIndex)
{
    if (aIndex < 0 || aIndex >= mBefunde.size() || !mHauptfenster)
        return false;
    const Befund& b = mBefunde[aIndex];
    if (!b.Steuerelement.isEmpty()) {
        if (auto* w = mHauptfenster->findChild<QWidget*>(b.Steuerelement)) {
            ZeigeSeiteVon(w);
            // The field is only reachable by keyboard once its window is the active one.
            w->window()->raise();
            w->window()->activateWindow();
            w->setFocus(Qt::OtherFocusReason);
            GibFeldFrei(w);
            return true;
        }
    }
    if (!b.Kennzahl.isEmpty()) {
        if (auto* seite = mHauptfenster->findChild<AnmeldungSeite*>()) {
            ZeigeSeiteVon(seite);
            return seite->MarkiereKennzahl(b.Kennzahl);
        }
    }
    return false;
}
