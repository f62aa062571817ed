#include "app/fenster/UebermittlungenSeite.h"

#include "app/fenster/TexteAnmeldung.h"
#include "transfer/Anmeldungsansicht.h"
#include "transfer/Texte.h"

#include "basis/Texte.h"
#include "protocol/ProtokollDateien.h"
#include "protocol/Texte.h"
#include "protocol/XMLMemoStyler.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace TexteAnmeldung;

namespace {
// The columns in the order of the row's facts; the header shows them in another order.
constexpr int SpalteNrArt = 1;
constexpr int SpalteNrSteuernummer = 3;
constexpr int SpalteNrErgebnis = 5;
constexpr int SpalteNrKz83 = 6;
} // namespace

UebermittlungenSeite::UebermittlungenSeite(const Umgebung& aUmgebung, std::function<void(const QString&)> aOeffne,
                                           QWidget* aParent, Aufbau aAufbau)
    : QWidget(aParent), mUmgebung(aUmgebung), mOeffne(std::move(aOeffne))
{
    setObjectName(QStringLiteral("UebermittlungenPage"));
    mListe = LiesHistorie(mUmgebung);
    if (aAufbau == Aufbau::Sofort)
        Baue();
}

void UebermittlungenSeite::Baue()
{
    if (mTabelle)
        return;
    mTabelle = new QTableWidget(0, 7, this);
    mProtokoll = new QPushButton(Protokoll, this);
    mDokument = new QPushButton(Dokument, this);
    mAntwort = new QPushButton(Antwort, this);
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
    // Every column as wide as its longest text, so that nothing is cut short. At the window's first
    // size the seven columns do not fit side by side; the result with its transfer ticket is what a
    // look at the list is for, so it stands beside the date and shows whole without scrolling. The
    // tax number, the same in most lines, goes to the end and takes the room a larger window gives.
    QHeaderView* kopf = mTabelle->horizontalHeader();
    kopf->setSectionResizeMode(QHeaderView::ResizeToContents);
    kopf->moveSection(SpalteNrErgebnis, 1);
    kopf->moveSection(kopf->visualIndex(SpalteNrSteuernummer), mTabelle->columnCount() - 1);
    kopf->setStretchLastSection(true);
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
    // The history read with the page; the button "Aktualisieren" reads it again.
    FuelleTabelle();
    // Made while the page is on screen: shown with it now, not one pass of the event loop later.
    if (isVisible())
        for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            w->show();
}

void UebermittlungenSeite::Aktualisiere()
{
    mListe = LiesHistorie(mUmgebung);
    FuelleTabelle();
}

void UebermittlungenSeite::FuelleTabelle()
{
    if (!mTabelle)
        return;
    mTabelle->setRowCount(0);
    for (const Uebermittlung& u : std::as_const(mListe)) {
        const int r = mTabelle->rowCount();
        mTabelle->insertRow(r);
        if (!u.Lesbar) {
            mTabelle->setItem(r, 0, new QTableWidgetItem(u.Basis));
            auto* problem = new QTableWidgetItem(u.Problem);
            problem->setToolTip(u.Problem);
            mTabelle->setItem(r, SpalteNrErgebnis, problem);
            continue;
        }
        const QString ergebnis = ErgebnisText(u);
        const QStringList spalten{u.Zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                                  ArtText(u),
                                  u.Zeitraum.isEmpty() ? QString::number(u.Jahr)
                                                       : u.Zeitraum + QLatin1Char('/') + QString::number(u.Jahr),
                                  u.Steuernummer,
                                  u.Datei      ? TexteSenden::HistorieDateiArt
                                      : u.Test ? QStringLiteral("Test")
                                               : QStringLiteral("Echt"),
                                  ergebnis,
                                  FormatiereBetrag(u.Kz83)};
        // At a glance: a test transmission in grey italics, never to be taken for a filing; a corrected
        // filing says so in bold.
        const bool test = u.Test && !u.Datei;
        for (int c = 0; c < spalten.size(); ++c) {
            auto* zelle = new QTableWidgetItem(spalten[c]);
            zelle->setToolTip(test ? spalten[c] + QStringLiteral("\n") + TestsendungTipp : spalten[c]);
            if (c == SpalteNrKz83)
                zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QFont schrift = mTabelle->font();
            schrift.setItalic(test);
            schrift.setBold(c == SpalteNrArt && u.Berichtigt);
            zelle->setFont(schrift);
            if (test)
                zelle->setForeground(QColor(112, 112, 112));
            mTabelle->setItem(r, c, zelle);
        }
    }
    Freigaben();
}

void UebermittlungenSeite::Freigaben()
{
    if (!mTabelle)
        return;
    const int r = mTabelle->currentRow();
    const bool da = r >= 0 && r < mListe.size() && mTabelle->selectionModel()->hasSelection();
    mProtokoll->setEnabled(da && !mListe[r].Protokoll(mUmgebung).isEmpty());
    mDokument->setEnabled(da && !mListe[r].Dokument(mUmgebung).isEmpty());
    mAntwort->setEnabled(da && !mListe[r].Antwort(mUmgebung).isEmpty());
}

void UebermittlungenSeite::Oeffne(QString (Uebermittlung::*aDatei)(const Umgebung&) const)
{
    if (!mTabelle)
        return;
    const int r = mTabelle->currentRow();
    if (r < 0 || r >= mListe.size())
        return;
    const QString pfad = (mListe[r].*aDatei)(mUmgebung);
    if (pfad.isEmpty())
        return;
    // The documents are shown here: a desktop without a program for XML would show nothing.
    if (pfad.endsWith(QStringLiteral(".XML"), Qt::CaseInsensitive))
        ZeigeDokument(pfad);
    else if (mOeffne)
        mOeffne(pfad);
}

QDialog* UebermittlungenSeite::ZeigeDokument(const QString& aPfad)
{
    auto* fenster = new QDialog(this, Qt::Window);
    fenster->setObjectName(QStringLiteral("DokumentAnsicht"));
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->setWindowTitle(TexteBasis::Fenstertitel(QFileInfo(aPfad).fileName()));
    auto* text = new QPlainTextEdit(fenster);
    text->setObjectName(QStringLiteral("DokumentText"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    if (const std::optional<QStringList> zeilen = LeseDatei(aPfad, Kodierung::Utf8))
        text->setPlainText(zeilen->join(QLatin1Char('\n')));
    else
        text->setPlainText(TexteProtokoll::NichtLesbar(QDir::toNativeSeparators(aPfad)));
    new XMLMemoStyler(text->document());
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Close, fenster);
    knoepfe->button(QDialogButtonBox::Close)->setText(Schliessen);
    connect(knoepfe, &QDialogButtonBox::rejected, fenster, &QDialog::close);
    auto* layout = new QVBoxLayout(fenster);
    layout->addWidget(text, 1);
    layout->addWidget(knoepfe);
    fenster->resize(760, 560);
    fenster->show();
    return fenster;
}
