#include "app/fenster/UebermittlungenSeite.h"

#include "app/fenster/TexteAnmeldung.h"
#include "transfer/Anmeldungsansicht.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace TexteAnmeldung;

UebermittlungenSeite::UebermittlungenSeite(const Umgebung& aUmgebung, std::function<void(const QString&)> aOeffne,
                                           QWidget* aParent)
    : QWidget(aParent)
    , mUmgebung(aUmgebung)
    , mOeffne(std::move(aOeffne))
    , mTabelle(new QTableWidget(0, 7, this))
    , mProtokoll(new QPushButton(Protokoll, this))
    , mDokument(new QPushButton(Dokument, this))
    , mAntwort(new QPushButton(Antwort, this))
{
    setObjectName(QStringLiteral("UebermittlungenPage"));
    mTabelle->setObjectName(QStringLiteral("UebermittlungenTabelle"));
    mProtokoll->setObjectName(QStringLiteral("UebermittlungProtokollBtn"));
    mDokument->setObjectName(QStringLiteral("UebermittlungDokumentBtn"));
    mAntwort->setObjectName(QStringLiteral("UebermittlungAntwortBtn"));
    mTabelle->setHorizontalHeaderLabels(
        {SpalteZeit, SpalteArt, SpalteZeitraum, SpalteSteuernummer, SpalteTest, SpalteErgebnis, SpalteKz83});
    mTabelle->verticalHeader()->hide();
    mTabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    mTabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    mTabelle->horizontalHeader()->setStretchLastSection(true);
    auto* knoepfe = new QHBoxLayout;
    auto* aktualisieren = new QPushButton(Aktualisieren, this);
    for (QPushButton* k : {mProtokoll, mDokument, mAntwort, aktualisieren})
        knoepfe->addWidget(k);
    knoepfe->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mTabelle, 1);
    layout->addLayout(knoepfe);
    connect(mTabelle, &QTableWidget::itemSelectionChanged, this, &UebermittlungenSeite::Freigaben);
    connect(mProtokoll, &QPushButton::clicked, this, [this] { Oeffne(&Uebermittlung::Protokoll); });
    connect(mDokument, &QPushButton::clicked, this, [this] { Oeffne(&Uebermittlung::Dokument); });
    connect(mAntwort, &QPushButton::clicked, this, [this] { Oeffne(&Uebermittlung::Antwort); });
    connect(aktualisieren, &QPushButton::clicked, this, &UebermittlungenSeite::Aktualisiere);
    Aktualisiere();
}

void UebermittlungenSeite::Aktualisiere()
{
    mListe = LiesHistorie(mUmgebung);
    mTabelle->setRowCount(0);
    for (const Uebermittlung& u : std::as_const(mListe)) {
        const int r = mTabelle->rowCount();
        mTabelle->insertRow(r);
        if (!u.Lesbar) {
            mTabelle->setItem(r, 0, new QTableWidgetItem(u.Basis));
            mTabelle->setItem(r, 5, new QTableWidgetItem(u.Problem));
            continue;
        }
        const QString ergebnis = ErgebnisText(u);
        const QStringList spalten{u.Zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm")), u.Art,
                                  u.Zeitraum.isEmpty() ? QString::number(u.Jahr)
                                                       : u.Zeitraum + QLatin1Char('/') + QString::number(u.Jahr),
                                  u.Steuernummer, u.Test ? QStringLiteral("Test") : QStringLiteral("Echt"), ergebnis,
                                  FormatiereBetrag(u.Kz83)};
        for (int c = 0; c < spalten.size(); ++c)
            mTabelle->setItem(r, c, new QTableWidgetItem(spalten[c]));
    }
    Freigaben();
}

void UebermittlungenSeite::Freigaben()
{
    const int r = mTabelle->currentRow();
    const bool da = r >= 0 && r < mListe.size() && mTabelle->selectionModel()->hasSelection();
    mProtokoll->setEnabled(da && !mListe[r].Protokoll(mUmgebung).isEmpty());
    mDokument->setEnabled(da && !mListe[r].Dokument(mUmgebung).isEmpty());
    mAntwort->setEnabled(da && !mListe[r].Antwort(mUmgebung).isEmpty());
}

void UebermittlungenSeite::Oeffne(QString (Uebermittlung::*aDatei)(const Umgebung&) const)
{
    const int r = mTabelle->currentRow();
    if (r < 0 || r >= mListe.size() || !mOeffne)
        return;
    const QString pfad = (mListe[r].*aDatei)(mUmgebung);
    if (!pfad.isEmpty())
        mOeffne(pfad);
}
