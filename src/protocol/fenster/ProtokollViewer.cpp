#include "protocol/fenster/ProtokollViewer.h"

#include "basis/Dialoge.h"
#include "protocol/Bilder.h"
#include "protocol/fenster/EmoticonMemoStyler.h"
#include "protocol/ProtokollDateien.h"
#include "protocol/fenster/Suchdialog.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

QString EricLogDatei(const QString& aProgrammordner)
{
    return FindeDatei(QDir(aProgrammordner).filePath(QStringLiteral("Log/ERIC.Log")));
}

TProtokollViewer::TProtokollViewer(QWidget* aOwner, const QString& aFileName, const ViewerDienste& aDienste)
    : QWidget(aOwner, Qt::Window), mDienste(aDienste)
{
    setObjectName(QStringLiteral("ProtokollViewer"));
    setWindowTitle(TexteProtokoll::ViewerTitel);
    resize(640, 535);
    if (!mDienste.DruckDialog)
        mDienste.DruckDialog = [](QPrinter& aDrucker, QWidget* aEltern) {
            QPrintDialog dialog(&aDrucker, aEltern);
            return dialog.exec() == QDialog::Accepted;
        };

    auto aktion = [this](const QString& aText, const char* aName, const QIcon& aBild) {
        auto* a = new QAction(aBild, aText, this);
        a->setObjectName(QLatin1String(aName));
        return a;
    };
    SearchAction = aktion(TexteProtokoll::Suchen, "SearchAction", LupenBild());
    SearchAction->setShortcut(QKeySequence::Find);
    PrintAction = aktion(TexteProtokoll::Drucken, "PrintAction", DruckerBild());
    PrintAction->setShortcut(QKeySequence::Print);
    MailAction = aktion(TexteProtokoll::Mailen, "MailAction", BriefBild());
    addActions({SearchAction, PrintAction, MailAction});

    MenuPanel = new QWidget(this);
    MenuPanel->setObjectName(QStringLiteral("MenuPanel"));
    auto knopf = [this](QAction* aAktion, const char* aName) {
        auto* b = new QToolButton(MenuPanel);
        b->setObjectName(QLatin1String(aName));
        b->setDefaultAction(aAktion);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setIconSize(QSize(32, 32));
        b->setAutoRaise(true);
        return b;
    };
    FindBtn = knopf(SearchAction, "FindBtn");
    AdvGlowButton1 = knopf(PrintAction, "AdvGlowButton1");
    MailBtn = knopf(MailAction, "MailBtn");
    auto* leiste = new QHBoxLayout(MenuPanel);
    leiste->setContentsMargins(4, 4, 4, 4);
    leiste->addWidget(FindBtn);
    leiste->addWidget(AdvGlowButton1);
    leiste->addWidget(MailBtn);
    leiste->addStretch();

    ProtokollMemo = new EmoticonMemo(this);
    ProtokollMemo->setObjectName(QStringLiteral("ProtokollMemo"));
    ProtokollMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    ProtokollMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    haupt->addWidget(MenuPanel);
    haupt->addWidget(ProtokollMemo, 1);

    connect(SearchAction, &QAction::triggered, this, [this] { SearchActionExecute(); });
    connect(PrintAction, &QAction::triggered, this, [this] { PrintActionExecute(); });
    connect(MailAction, &QAction::triggered, this, [this] { MailActionExecute(); });

    Load(aFileName);
}

TProtokollViewer::~TProtokollViewer() = default;

void TProtokollViewer::Load(const QString& aFileName)
{
    setzeQuelle(aFileName);
    ProtokollMemo->clear();
    if (aFileName.isEmpty() || !QFileInfo::exists(aFileName))
        return;
    if (auto zeilen = LeseDatei(aFileName, Kodierung::Erkennen))
        ProtokollMemo->setPlainText(zeilen->join(QLatin1Char('\n')));
    else
        ProtokollMemo->setPlainText(TexteProtokoll::NichtLesbar(QDir::toNativeSeparators(aFileName)));
}

void TProtokollViewer::Load(const QStringList& aText)
{
    ProtokollMemo->clear();
    ProtokollMemo->setPlainText(aText.join(QLatin1Char('\n')));
}

void TProtokollViewer::setzeQuelle(const QString& aDatei)
{
    setWindowTitle(aDatei.isEmpty() ? TexteProtokoll::ViewerTitel
                                    : TexteProtokoll::ViewerTitelMitDatei(QDir::toNativeSeparators(aDatei)));
}

QStringList TProtokollViewer::Zeilen() const
{
    return TeileZeilen(ProtokollMemo->toPlainText());
}

void TProtokollViewer::SearchActionExecute()
{
    if (!mFindDlg)
        mFindDlg = new Suchdialog(ProtokollMemo, *mDienste.dialoge, this);
    mFindDlg->show();
    mFindDlg->raise();
    mFindDlg->activateWindow();
}

void TProtokollViewer::PrintActionExecute()
{
    QPrinter drucker;
    drucker.setDocName(TexteProtokoll::DruckAuftrag);
    if (!mDienste.DruckDialog(drucker, this))
        return;
    DruckeText(ProtokollMemo->toPlainText(), ProtokollMemo->font(), drucker);
}

bool TProtokollViewer::DruckeText(const QString& aText, const QFont& aSchrift, QPrinter& aDrucker)
{
    // QTextDocument::print would add page numbers; the pages are laid out and painted here instead.
    QTextDocument dokument;
    dokument.setDefaultFont(aSchrift);
    dokument.setPlainText(aText);
    dokument.setDocumentMargin(0);
    dokument.documentLayout()->setPaintDevice(&aDrucker);
    const QRectF seite = aDrucker.pageLayout().paintRectPixels(aDrucker.resolution());
    dokument.setPageSize(seite.size());

    QPainter painter;
    if (!painter.begin(&aDrucker))
        return false;
    const int seiten = dokument.pageCount();
    for (int i = 0; i < seiten; ++i) {
        if (i > 0)
            aDrucker.newPage();
        painter.save();
        painter.translate(0, -i * seite.height());
        QAbstractTextDocumentLayout::PaintContext kontext;
        kontext.clip = QRectF(0, i * seite.height(), seite.width(), seite.height());
        painter.setClipRect(kontext.clip);
        dokument.documentLayout()->draw(&painter, kontext);
        painter.restore();
    }
    return painter.end();
}

Mail TProtokollViewer::Mailer() const
{
    Mail mail;
    mail.Betreff = TexteProtokoll::MailBetreff;
    mail.An = {{TexteProtokoll::SupportName, mDienste.SupportAdresse}};
    QString text;
    for (const QString& zeile : Zeilen())
        text += zeile + QStringLiteral("\r\n");
    mail.Text = text;
    return mail;
}

void TProtokollViewer::MailActionExecute()
{
    // A failed hand-over stays silent: the mail client reports its own problems.
    if (mDienste.mail)
        mDienste.mail->SendeMail(Mailer());
}

ProtokollAnsichten::ProtokollAnsichten(QWidget* aBezug, std::function<QString()> aProgrammordner,
                                       ViewerDienste aDienste)
    : mBezug(aBezug), mProgrammordner(std::move(aProgrammordner)), mDienste(std::move(aDienste))
{ }

void ProtokollAnsichten::ZeigeProtokollDatei(int aPosition)
{
    if (aPosition != 1)
        return;
    const QString datei = EricLogDatei(mProgrammordner());
    if (mDateiviewer)
        mDateiviewer->Load(datei);
    else
        mDateiviewer = new TProtokollViewer(mBezug->window(), datei, mDienste);
    mDateiviewer->show();
    mDateiviewer->raise();
}

void ProtokollAnsichten::ZeigeProtokollText(const QStringList& aZeilen, const QString& aQuelle)
{
    if (!mTextviewer)
        mTextviewer = new TProtokollViewer(mBezug->window(), QString(), mDienste);
    mTextviewer->Load(aZeilen);
    mTextviewer->setzeQuelle(aQuelle);
    mTextviewer->show();
    mTextviewer->raise();
}

void ProtokollAnsichten::setzeSupportAdresse(const QString& aAdresse)
{
    mDienste.SupportAdresse = aAdresse;
    for (TProtokollViewer* v : {mDateiviewer.data(), mTextviewer.data()})
        if (v)
            v->setzeSupportAdresse(aAdresse);
}
