#include "print/fenster/DruckVorschau.h"

#include "basis/ElsterFehler.h"
#include "print/Texte.h"
#include "basis/Datei.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTranslator>
#include <QVBoxLayout>

void InstalliereQtDeutsch()
{
    static bool installiert = false;
    if (installiert || !QCoreApplication::instance())
        return;
    auto* uebersetzer = new QTranslator(QCoreApplication::instance());
    const QStringList orte{QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& ort : orte) {
        if (uebersetzer->load(QStringLiteral("qtbase_de"), ort)) {
            QCoreApplication::installTranslator(uebersetzer);
            installiert = true;
            return;
        }
    }
    delete uebersetzer;
}

BerichtVorschau::BerichtVorschau(const Bericht& aBericht, QWidget* aParent)
    : QPrintPreviewDialog(aParent), mBericht(aBericht)
{
    setObjectName(QStringLiteral("BerichtVorschau"));
    setWindowTitle(TexteDruck::VorschauTitel);
    QPrinter* drucker = printer();
    drucker->setResolution(600);
    // Positions count from the paper's corner, so that values meet the boxes of the pre-printed form.
    drucker->setFullPage(true);
    if (!mBericht.VorbereiteteSeiten().isEmpty())
        drucker->setPageSize(QPageSize(mBericht.VorbereiteteSeiten().first().GroesseMm, QPageSize::Millimeter));
    drucker->setCreator(TexteDruck::PdfErsteller);
    drucker->setDocName(TexteDruck::AktionTitel);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &BerichtVorschau::Zeichne);
    mPdfAktion = new QAction(TexteDruck::AlsPdfSpeichern, this);
    mPdfAktion->setObjectName(QStringLiteral("AlsPdfSpeichernAktion"));
    mPdfAktion->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    connect(mPdfAktion, &QAction::triggered, this, &BerichtVorschau::FragePdfDatei);
    if (auto* leiste = findChild<QToolBar*>()) {
        leiste->addSeparator();
        leiste->addAction(mPdfAktion);
    }
    FrageDatei = [](QWidget* aEltern, const QString& aVorschlag) {
        // The export replaces an existing file without asking, as the printout always did.
        return QFileDialog::getSaveFileName(aEltern, TexteDruck::AlsPdfSpeichern, aVorschlag, TexteDruck::PdfFilter,
                                            nullptr, QFileDialog::DontConfirmOverwrite);
    };
    resize(900, 1000);
    PasseAnBildschirmAn();
}

void BerichtVorschau::showEvent(QShowEvent* aEvent)
{
    PasseAnBildschirmAn();
    QPrintPreviewDialog::showEvent(aEvent);
}

void BerichtVorschau::PasseAnBildschirmAn()
{
    // The screen of the window it opens over; the frame and the task bar need room too.
    QScreen* bildschirm = parentWidget() ? parentWidget()->screen() : screen();
    if (!bildschirm)
        return;
    const QRect frei = bildschirm->availableGeometry();
    const QSize rahmen(16, 48);
    const QSize passend = size().boundedTo(frei.size() - rahmen).expandedTo(minimumSizeHint());
    if (passend != size())
        resize(passend);
    if (!frei.contains(frameGeometry()))
        move(frei.topLeft()
             + QPoint((frei.width() - passend.width()) / 2, (frei.height() - passend.height() - rahmen.height()) / 2));
}

QString BerichtVorschau::VorgeschlagenePdfDatei() const
{
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (ordner.isEmpty())
        return mBericht.PdfName();
    return mBericht.PdfName().isEmpty() ? ordner : QDir(ordner).filePath(mBericht.PdfName());
}

QString BerichtVorschau::MitPdfEndung(const QString& aDatei)
{
    if (aDatei.isEmpty() || aDatei.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return aDatei;
    return aDatei + QStringLiteral(".pdf");
}

void BerichtVorschau::Zeichne(QPrinter* aDrucker)
{
    aDrucker->setFullPage(true);
    QPainter painter(aDrucker);
    mBericht.Zeichne(*aDrucker, painter);
}

void BerichtVorschau::SpeichereAlsPdf(const QString& aDatei) const
{
    mBericht.ExportierePDF(aDatei);
}

void BerichtVorschau::FragePdfDatei()
{
    const QString datei = MitPdfEndung(FrageDatei(this, QDir::toNativeSeparators(VorgeschlagenePdfDatei())));
    if (datei.isEmpty())
        return;
    try {
        SpeichereAlsPdf(datei);
    } catch (const ElsterFehler& e) {
        QMessageBox::critical(this, TexteDruck::AlsPdfSpeichern, e.Text());
    }
}

BerichtDesigner::BerichtDesigner(const Bericht& aBericht, QWidget* aParent) : QDialog(aParent), mBericht(aBericht)
{
    setObjectName(QStringLiteral("BerichtDesigner"));
    setWindowTitle(TexteDruck::DesignerTitel + QStringLiteral(" - ")
                   + QDir::toNativeSeparators(aBericht.Vorlagendatei()));
    mVariablen = new QListWidget;
    mVariablen->setObjectName(QStringLiteral("VariablenListe"));
    mSeiten = new QComboBox;
    mSeiten->setObjectName(QStringLiteral("SeitenAuswahl"));
    mBild = new QLabel;
    mBild->setObjectName(QStringLiteral("SeitenBild"));
    mText = new QPlainTextEdit;
    mText->setObjectName(QStringLiteral("VorlagenText"));
    mText->setLineWrapMode(QPlainTextEdit::NoWrap);
    mMeldung = new QLabel;
    mMeldung->setObjectName(QStringLiteral("DesignerMeldung"));
    mMeldung->setWordWrap(true);

    auto* links = new QWidget;
    auto* linksLayout = new QVBoxLayout(links);
    linksLayout->addWidget(new QLabel(TexteDruck::DesignerVariablen));
    linksLayout->addWidget(mVariablen);

    auto* bildBereich = new QScrollArea;
    bildBereich->setWidget(mBild);
    auto* seite = new QWidget;
    auto* seiteLayout = new QVBoxLayout(seite);
    auto* auswahl = new QHBoxLayout;
    auswahl->addWidget(new QLabel(TexteDruck::DesignerSeite));
    auswahl->addWidget(mSeiten, 1);
    seiteLayout->addLayout(auswahl);
    seiteLayout->addWidget(bildBereich);

    auto* reiter = new QTabWidget;
    reiter->addTab(seite, TexteDruck::DesignerSeite.chopped(2));
    reiter->addTab(mText, TexteDruck::DesignerVorlagentext);

    auto* teiler = new QSplitter;
    teiler->addWidget(links);
    teiler->addWidget(reiter);
    teiler->setStretchFactor(1, 1);

    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Close);
    auto* uebernehmen = knoepfe->addButton(TexteDruck::DesignerUebernehmen, QDialogButtonBox::ActionRole);
    uebernehmen->setObjectName(QStringLiteral("UebernehmenKnopf"));
    auto* neu = knoepfe->addButton(TexteDruck::DesignerNeueSeite, QDialogButtonBox::ActionRole);
    neu->setObjectName(QStringLiteral("NeueSeiteKnopf"));
    auto* speichern = knoepfe->addButton(TexteDruck::DesignerSpeichern, QDialogButtonBox::ActionRole);
    speichern->setObjectName(QStringLiteral("SpeichernKnopf"));
    connect(uebernehmen, &QPushButton::clicked, this, &BerichtDesigner::Uebernehmen);
    connect(neu, &QPushButton::clicked, this, &BerichtDesigner::NeueSeite);
    connect(speichern, &QPushButton::clicked, this, &BerichtDesigner::Speichern);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(mSeiten, &QComboBox::currentIndexChanged, this, &BerichtDesigner::ZeigeSeite);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(teiler, 1);
    layout->addWidget(mMeldung);
    layout->addWidget(knoepfe);

    // The editor shows the file as it is, not the values this printout has put into it.
    QFile datei(aBericht.Vorlagendatei());
    mText->setPlainText(datei.open(QIODevice::ReadOnly) ? QString::fromUtf8(datei.readAll())
                                                        : QString::fromUtf8(aBericht.VorlageText()));
    ZeigeBericht();
    resize(1100, 800);
}

QString BerichtDesigner::Meldung() const
{
    return mMeldung->text();
}

void BerichtDesigner::ZeigeBericht()
{
    mVariablen->clear();
    for (const BerichtVariable& v : mBericht.Variablen())
        mVariablen->addItem(v.Name + QStringLiteral(" = ") + v.Wert);
    const int alt = mSeiten->currentIndex();
    const QSignalBlocker sperre(mSeiten);
    mSeiten->clear();
    for (const BerichtSeite& s : mBericht.Seiten())
        mSeiten->addItem(s.Name);
    const int neu = alt >= 0 && alt < mSeiten->count() ? alt : 0;
    mSeiten->setCurrentIndex(neu);
    ZeigeSeite(neu);
}

void BerichtDesigner::ZeigeSeite(int aIndex)
{
    if (aIndex < 0 || aIndex >= mBericht.Seiten().size())
        return;
    const BerichtSeite& s = mBericht.Seiten()[aIndex];
    constexpr double pixelProMm = 4; // about 100 dpi
    QImage bild((s.GroesseMm * pixelProMm).toSize(), QImage::Format_RGB32);
    bild.setDotsPerMeterX(4000);
    bild.setDotsPerMeterY(4000);
    bild.fill(Qt::white);
    VorbereiteteSeite v;
    v.Name = s.Name;
    v.GroesseMm = s.GroesseMm;
    v.RandMm = s.RandMm;
    v.Hintergrund = s.Hintergrund;
    for (const BerichtFeld& f : s.Felder)
        v.Texte.append({f, Bericht::Anzeigetext(f, mBericht.Variablenwert(f.Variable))});
    QPainter painter(&bild);
    Bericht::ZeichneSeite(painter, v, pixelProMm);
    painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    if (s.RandMm > 0)
        painter.drawRect(QRectF(s.RandMm * pixelProMm, s.RandMm * pixelProMm,
                                (s.GroesseMm.width() - 2 * s.RandMm) * pixelProMm,
                                (s.GroesseMm.height() - 2 * s.RandMm) * pixelProMm));
    painter.setPen(QPen(Qt::blue, 1));
    QFont klein = painter.font();
    klein.setPointSizeF(5);
    painter.setFont(klein);
    for (const BerichtFeld& f : s.Felder) {
        const QRectF r((f.Mm.x() + s.RandMm) * pixelProMm, (f.Mm.y() + s.RandMm) * pixelProMm,
                       f.Mm.width() * pixelProMm, f.Mm.height() * pixelProMm);
        painter.drawRect(r);
        painter.drawText(r.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, f.Variable);
    }
    painter.end();
    mBild->setPixmap(QPixmap::fromImage(bild));
    mBild->resize(bild.size());
}

bool BerichtDesigner::Uebernehmen()
{
    Bericht neu = mBericht;
    try {
        neu.LadeVorlageText(mText->toPlainText().toUtf8(), mBericht.Vorlagendatei());
    } catch (const ElsterFehler& e) {
        mMeldung->setText(e.Text());
        return false;
    }
    // Values of this printout stay where the variable still exists.
    for (const BerichtVariable& v : mBericht.Variablen())
        neu.SetzeVariable(v.Name, v.Wert);
    mBericht = neu;
    mMeldung->clear();
    ZeigeBericht();
    return true;
}

void BerichtDesigner::NeueSeite()
{
    if (!Uebernehmen())
        return;
    Bericht vorlage = mBericht;
    vorlage.LadeVorlageText(mText->toPlainText().toUtf8(), mBericht.Vorlagendatei());
    BerichtSeite seite;
    seite.Name = QStringLiteral("Seite") + QString::number(vorlage.Seiten().size() + 1);
    seite.GroesseMm = QSizeF(210, 297);
    seite.RandMm = 10;
    vorlage.Seiten().append(seite);
    mText->setPlainText(QString::fromUtf8(vorlage.VorlageText()));
    Uebernehmen();
    mSeiten->setCurrentIndex(mSeiten->count() - 1);
}

bool BerichtDesigner::Speichern()
{
    if (!Uebernehmen())
        return false;
    const QByteArray text = mText->toPlainText().toUtf8();
    QString grund;
    if (!SpeichereDatei(mBericht.Vorlagendatei(), text, grund)) {
        mMeldung->setText(
            TexteDruck::VorlageNichtGespeichert(QDir::toNativeSeparators(mBericht.Vorlagendatei()), grund));
        return false;
    }
    return true;
}

bool DruckAnzeigeQt::LinkeStrgGedrueckt()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

void DruckAnzeigeQt::ZeigeVorschau(Bericht& aBericht)
{
    InstalliereQtDeutsch();
    BerichtVorschau vorschau(aBericht, mFenster);
    vorschau.exec();
}

void DruckAnzeigeQt::ZeigeDesigner(Bericht& aBericht)
{
    InstalliereQtDeutsch();
    BerichtDesigner designer(aBericht, mFenster);
    designer.exec();
}
