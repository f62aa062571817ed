#include "app/fenster/AnmeldungSeite.h"

#include "app/fenster/TexteAnmeldung.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

AnmeldungSeite::AnmeldungSeite(QWidget* aParent)
    : QWidget(aParent), mKopf(new QLabel(this)), mFehler(new QLabel(this)), mTabelle(new QTableWidget(0, 3, this))
{
    setObjectName(QStringLiteral("AnmeldungPage"));
    mKopf->setObjectName(QStringLiteral("AnmeldungKopf"));
    mFehler->setObjectName(QStringLiteral("AnmeldungFehler"));
    mFehler->setWordWrap(true);
    mFehler->setStyleSheet(QStringLiteral("color: #b00000"));
    mTabelle->setObjectName(QStringLiteral("AnmeldungTabelle"));
    mTabelle->setHorizontalHeaderLabels(
        {TexteAnmeldung::SpalteKz, TexteAnmeldung::SpalteBezeichnung, TexteAnmeldung::SpalteWert});
    mTabelle->verticalHeader()->hide();
    mTabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTabelle->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    mTabelle->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    mTabelle->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mKopf);
    layout->addWidget(mFehler);
    layout->addWidget(mTabelle, 1);
}

void AnmeldungSeite::Zeige(const Anmeldungsansicht& a)
{
    QString kopf = a.Art + QStringLiteral("  ")
                   + (a.Zeitraum.isEmpty() ? QString::number(a.Jahr) : a.Zeitraum + QLatin1Char('/') + QString::number(a.Jahr))
                   + QStringLiteral("\n") + TexteAnmeldung::KopfFinanzamt + a.Finanzamt + QStringLiteral("\n")
                   + TexteAnmeldung::KopfSteuernummer + a.Steuernummer;
    if (!a.Hinweis.isEmpty())
        kopf += QStringLiteral("\n") + a.Hinweis;
    mKopf->setText(kopf);
    mFehler->setText(a.Fehler);
    mFehler->setVisible(!a.istGueltig());
    mTabelle->setVisible(a.istGueltig());
    mTabelle->setRowCount(0);
    for (const Anmeldungszeile& z : a.Zeilen) {
        const int r = mTabelle->rowCount();
        mTabelle->insertRow(r);
        mTabelle->setItem(r, 0, new QTableWidgetItem(z.Kennzahl));
        mTabelle->setItem(r, 1, new QTableWidgetItem(z.Text));
        auto* wert = new QTableWidgetItem(z.Kennzahl == QStringLiteral("83") && !a.Kz83Art.isEmpty()
                                              ? z.Wert + QStringLiteral("  ") + a.Kz83Art
                                              : z.Wert);
        wert->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        mTabelle->setItem(r, 2, wert);
    }
}

bool AnmeldungSeite::MarkiereKennzahl(const QString& aKennzahl)
{
    for (int r = 0; r < mTabelle->rowCount(); ++r)
        if (mTabelle->item(r, 0)->text() == aKennzahl) {
            mTabelle->selectRow(r);
            mTabelle->scrollToItem(mTabelle->item(r, 0));
            mTabelle->setFocus();
            return true;
        }
    return false;
}
