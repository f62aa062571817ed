#include "protocol/fenster/ProtokollSeite.h"

#include "log/ProgrammLog.h"
#include "protocol/Bilder.h"
#include "protocol/fenster/EmoticonMemoStyler.h"
#include "protocol/ProtokollDateien.h"
#include "protocol/Texte.h"
#include "protocol/XMLMemoStyler.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
void Fuelle(QPlainTextEdit* aMemo, const QStringList& aZeilen)
{
    aMemo->setPlainText(aZeilen.join(QLatin1Char('\n')));
}

void LadeInMemo(QPlainTextEdit* aMemo, const QString& aPfad, Kodierung aKodierung)
{
    if (auto zeilen = LeseDatei(aPfad, aKodierung))
        Fuelle(aMemo, *zeilen);
    else
        aMemo->setPlainText(TexteProtokoll::NichtLesbar(QDir::toNativeSeparators(aPfad)));
}
} // namespace

ProtokollSeite::ProtokollSeite(const Umgebung& aUmgebung, const ProgrammLog& aLog,
                               std::function<QString()> aUebergabedatei, Dialoge& aDialoge, MailVersand& aMail,
                               QWidget* aParent)
    : QWidget(aParent), mUmgebung(aUmgebung), mLog(aLog), mUebergabedatei(std::move(aUebergabedatei))
{
    setObjectName(QStringLiteral("ProtokollSeite"));
    ViewerDienste dienste;
    dienste.dialoge = &aDialoge;
    dienste.mail = &aMail;
    mAnsichten = std::make_unique<ProtokollAnsichten>(
        this, [this] { return Programmordner(); }, dienste);

    LogPager = new QTabWidget(this);
    LogPager->setObjectName(QStringLiteral("LogPager"));
    const QFont fest = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    auto seite = [this, &fest](QPlainTextEdit* aMemo, const char* aMemoName, const char* aName, const QString& aTitel) {
        auto* page = new QWidget;
        page->setObjectName(QLatin1String(aName));
        aMemo->setObjectName(QLatin1String(aMemoName));
        aMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
        aMemo->setFont(fest);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->addWidget(aMemo);
        LogPager->addTab(page, aTitel);
        return page;
    };
    ProtokollMemo = new EmoticonMemo;
    ProgrammLogPage = seite(ProtokollMemo, "ProtokollMemo", "ProgrammLogPage", TexteProtokoll::ProgrammLogPage);
    EricLogMemo = new QPlainTextEdit;
    ERiCPage = seite(EricLogMemo, "EricLogMemo", "ERiCPage", TexteProtokoll::ERiCPage);
    XMLMemo = new QPlainTextEdit;
    XMLPage = seite(XMLMemo, "XMLMemo", "XMLPage", TexteProtokoll::XMLPage);
    XMLRetMemo = new QPlainTextEdit;
    XMLRueckgabePage = seite(XMLRetMemo, "XMLRetMemo", "XMLRueckgabePage", TexteProtokoll::XMLRueckgabePage);
    UebergabeMemo = new QPlainTextEdit;
    UebergabePage = seite(UebergabeMemo, "UebergabeMemo", "UebergabePage", TexteProtokoll::UebergabePage);
    UebergabeMemo->setReadOnly(true);
    new XMLMemoStyler(XMLMemo->document());
    new XMLMemoStyler(XMLRetMemo->document());

    ShowCurrentProtokollAction = new QAction(AnsichtBild(), TexteProtokoll::Anzeigen, this);
    ShowCurrentProtokollAction->setObjectName(QStringLiteral("ShowCurrentProtokollAction"));
    AdvGlowButton2 = new QToolButton(LogPager);
    AdvGlowButton2->setObjectName(QStringLiteral("AdvGlowButton2"));
    AdvGlowButton2->setDefaultAction(ShowCurrentProtokollAction);
    AdvGlowButton2->setToolButtonStyle(Qt::ToolButtonIconOnly);
    AdvGlowButton2->setIconSize(QSize(24, 24));
    AdvGlowButton2->setAutoRaise(true);
    LogPager->setCornerWidget(AdvGlowButton2, Qt::TopRightCorner);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LogPager);

    connect(LogPager, &QTabWidget::currentChanged, this, [this](int aPosition) { ZeigeInnereSeite(aPosition); });
    connect(ShowCurrentProtokollAction, &QAction::triggered, this, [this] { ShowCurrentProtokollActionExecute(); });
}

ProtokollSeite::~ProtokollSeite() = default;

void ProtokollSeite::setzeSupportAdresse(const QString& aAdresse)
{
    mAnsichten->setzeSupportAdresse(aAdresse);
}

QString ProtokollSeite::Programmordner() const
{
    return mUmgebung.Programmordner;
}

QString ProtokollSeite::XMLDatei() const
{
    return mUmgebung.Pfad(QStringLiteral("XML/") + mLog.LetzteUebertragung() + QStringLiteral(".XML"));
}

QString ProtokollSeite::XMLRueckgabeDatei() const
{
    return mUmgebung.Pfad(QStringLiteral("XML/R_") + mLog.LetzteUebertragung() + QStringLiteral(".XML"));
}

void ProtokollSeite::showEvent(QShowEvent* aEvent)
{
    QWidget::showEvent(aEvent);
    ProtokollPageShow();
}

void ProtokollSeite::ProtokollPageShow()
{
    ZeigeInnereSeite(LogPager->currentIndex());
}

void ProtokollSeite::ZeigeInnereSeite(int aPosition)
{
    switch (aPosition) {
    case 0: ProgrammLogPageShow(); break;
    case 1: ERiCPageShow(); break;
    case 2: XMLPageShow(); break;
    case 3: XMLRueckgabePageShow(); break;
    case 4: UebergabePageShow(); break;
    default: break;
    }
}

void ProtokollSeite::ProgrammLogPageShow()
{
    // The log exists from the first show of the main window on, so there is no existence check.
    // The newest lines are at the end, so that is where the page opens.
    LadeInMemo(ProtokollMemo, mLog.Logdatei(), Kodierung::Ansi);
    ProtokollMemo->moveCursor(QTextCursor::End);
    auto ansEnde = [memo = ProtokollMemo] {
        memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
    };
    ansEnde();
    // Once more after the pending layout: a horizontal scroll bar that appears then changes the range.
    QTimer::singleShot(0, ProtokollMemo, ansEnde);
}

void ProtokollSeite::ERiCPageShow()
{
    const QString datei = EricLogDatei(Programmordner());
    QStringList zeilen;
    if (QFileInfo::exists(datei))
        LadeDateiGeteilt(datei, zeilen);
    Fuelle(EricLogMemo, zeilen);
}

void ProtokollSeite::XMLPageShow()
{
    const QString datei = XMLDatei();
    if (QFileInfo::exists(datei))
        LadeInMemo(XMLMemo, datei, Kodierung::Utf8);
    else
        XMLMemo->setPlainText(TexteProtokoll::DateiFehlt);
}

void ProtokollSeite::XMLRueckgabePageShow()
{
    const QString datei = XMLRueckgabeDatei();
    if (QFileInfo::exists(datei))
        LadeInMemo(XMLRetMemo, datei, Kodierung::Utf8);
    else
        XMLRetMemo->setPlainText(TexteProtokoll::DateiFehlt);
}

void ProtokollSeite::UebergabePageShow()
{
    const QString datei = mUebergabedatei ? mUebergabedatei() : QString();
    if (!datei.isEmpty() && QFileInfo::exists(datei))
        LadeInMemo(UebergabeMemo, datei, Kodierung::Ansi);
    else
        UebergabeMemo->setPlainText(TexteProtokoll::UebergabeFehlt);
}

void ProtokollSeite::ShowCurrentProtokollActionExecute()
{
    const int position = LogPager->currentIndex();
    if (position == 0)
        mAnsichten->ZeigeProtokollText(TeileZeilen(ProtokollMemo->toPlainText()), mLog.Logdatei());
    else
        mAnsichten->ZeigeProtokollDatei(position);
}
