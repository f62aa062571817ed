#include "app/fenster/AnmeldungSeite.h"

#include "app/fenster/TexteAnmeldung.h"
#include "print/QRCode.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QTableWidget>
#include <QVBoxLayout>

AnmeldungSeite::AnmeldungSeite(QWidget* aParent)
    : QWidget(aParent), mKopf(new QLabel(this)), mFehler(new QLabel(this)), mTabelle(new QTableWidget(0, 3, this)),
      mZahlung(new QWidget(this)), mZahlungsraster(new QGridLayout(mZahlung)), mGiroCode(new QLabel(this))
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
    mZahlung->setObjectName(QStringLiteral("AnmeldungZahlung"));
    // Plain labels in a grid: each layout pass of the window measures them at little cost, where a
    // rich-text table is laid out anew for every width asked.
    mZahlungsraster->setContentsMargins(0, 0, 0, 0);
    mZahlungsraster->setHorizontalSpacing(8);
    mZahlungsraster->setVerticalSpacing(2);
    mZahlungsraster->setColumnStretch(1, 1);
    mGiroCode->setObjectName(QStringLiteral("AnmeldungGiroCode"));
    mGiroCode->setToolTip(TexteAnmeldung::GiroCodeTipp);
    mGiroCode->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mKopf);
    layout->addWidget(mFehler);
    layout->addWidget(mTabelle, 1);
    auto* zahlung = new QHBoxLayout;
    zahlung->addWidget(mZahlung, 1, Qt::AlignTop);
    zahlung->addWidget(mGiroCode, 0, Qt::AlignTop);
    layout->addLayout(zahlung);
}

void AnmeldungSeite::ZeigeZahlung(const Zahlungsauskunft& aZahlung)
{
    const QList<QPair<QString, QString>> zeilen = ZahlungsauskunftZeilen(aZahlung);
    // Each label shown inside a visible block lays the whole window out anew. When lines come or go,
    // the block is hidden while they change and shown once after: one layout pass instead of one a
    // label. Not while a label of it has the focus, which hiding would move.
    bool andereZeilen = mZahlungszeilen.size() < zeilen.size();
    for (qsizetype r = 0; r < mZahlungszeilen.size(); ++r)
        andereZeilen = andereZeilen || mZahlungszeilen[r].second->isHidden() == (r < zeilen.size());
    const bool verdecken =
        andereZeilen && mZahlung->isVisible() && !mZahlung->isAncestorOf(QApplication::focusWidget());
    if (verdecken)
        mZahlung->hide();
    while (mZahlungszeilen.size() < zeilen.size()) {
        const int r = int(mZahlungszeilen.size());
        auto* label = new QLabel(mZahlung);
        label->setTextFormat(Qt::PlainText);
        QFont fett = label->font();
        fett.setBold(true);
        label->setFont(fett);
        auto* wert = new QLabel(mZahlung);
        wert->setTextFormat(Qt::PlainText);
        wert->setWordWrap(true);
        // IBAN and reference are there to be copied into a banking program.
        wert->setTextInteractionFlags(Qt::TextSelectableByMouse);
        mZahlungsraster->addWidget(label, r, 0, Qt::AlignLeft | Qt::AlignTop);
        mZahlungsraster->addWidget(wert, r, 1, Qt::AlignTop);
        mZahlungszeilen.append(qMakePair(label, wert));
    }
    for (qsizetype r = 0; r < mZahlungszeilen.size(); ++r) {
        const bool da = r < zeilen.size();
        const auto& [label, wert] = mZahlungszeilen[r];
        label->setText(da ? zeilen[r].first : QString());
        wert->setText(da ? zeilen[r].second : QString());
        label->setVisible(da);
        wert->setVisible(da);
    }
    if (verdecken)
        mZahlung->show();
    const QString code = aZahlung.Zahlung.GiroCode;
    if (code != mCodeText) {
        mCodeText = code;
        // Three pixels a module: sharp on the screen and large enough for a phone's camera.
        mGiroCode->setPixmap(QPixmap::fromImage(QRCodeBild(ErzeugeQRCode(code.toUtf8()), 3)));
    }
    mGiroCode->setVisible(!code.isEmpty());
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
    ZeigeZahlung(a.Zahlung);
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
