/*
 * Runs one piece of long work on a thread of its own while the window's thread keeps repainting.
 * Starte creates the thread, installs an application-wide filter that drops input aimed at the
 * window, sets a busy cursor and arms a delay timer for the progress dialog; Ende, reached through
 * the thread's finished signal, undoes this, gives the focus back and runs the follow-up.
 * DialogeImFensterfaden carries each box the work asks for to the window's thread as an
 * Aufrufereignis and blocks on a semaphore until that event is destroyed. Beende marks the work
 * abandoned under mSperre, so waiting and later calls return their cancelled answers.
 */
#include "app/fenster/Hintergrundarbeit.h"

#include "app/fenster/TexteFenster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QSemaphore>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// A call carried to the window's thread. Whoever waits for it is released when the event goes away,
// whether it ran or was dropped because the window went away first.
class Aufrufereignis : public QEvent {
public:
    static QEvent::Type Typ()
    {
        // Registered once, on the first call; static local initialisation is thread-safe, so the
        // work's thread and the window's thread get the same type.
        static const auto typ = QEvent::Type(QEvent::registerEventType());
        return typ;
    }
    Aufrufereignis(std::function<void()> aAufruf, QSemaphore* aFertig)
        : QEvent(Typ()), Aufruf(std::move(aAufruf)), mFertig(aFertig)
    { }
    // Qt deletes a posted event after delivering it and also when removePostedEvents drops it, so
    // the waiting thread is released in both cases; ImFensterfaden tells them apart by whether the
    // call set its flag.
    ~Aufrufereignis() override { mFertig->release(); }
    Aufrufereignis(const Aufrufereignis&) = delete;
    Aufrufereignis& operator=(const Aufrufereignis&) = delete;

    std::function<void()> Aufruf;

private:
    // Points at a semaphore on the waiting thread's stack; that thread stays blocked until this
    // release, so the frame outlives the pointer's use.
    QSemaphore* mFertig;
};

// Only these types are dropped by the filter; paint, resize and timer events still reach the
// window, which is why it keeps repainting.
bool IstEingabe(QEvent::Type aTyp)
{
    switch (aTyp) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop: return true;
    default: return false;
    }
}
} // namespace

Fortschrittsdialog::Fortschrittsdialog(QWidget* aFenster)
    : QDialog(aFenster, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Fortschrittsdialog"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(16, 14, 16, 14);
    spalte->setSpacing(10);
    mSchritt = new QLabel(this);
    mSchritt->setObjectName(QStringLiteral("FortschrittSchritt"));
    QFont gross = mSchritt->font();
    gross.setPointSizeF(gross.pointSizeF() * 1.25);
    mSchritt->setFont(gross);
    spalte->addWidget(mSchritt);
    auto* balken = new QProgressBar(this);
    balken->setObjectName(QStringLiteral("FortschrittBalken"));
    // No end is known: the bar keeps moving while the work runs.
    balken->setRange(0, 0);
    balken->setTextVisible(false);
    spalte->addWidget(balken);
    mSchliessen = new QLabel(TexteFenster::SchliessenNachEnde, this);
    mSchliessen->setObjectName(QStringLiteral("FortschrittSchliessen"));
    mSchliessen->setWordWrap(true);
    mSchliessen->hide();
    spalte->addWidget(mSchliessen);
    setMinimumWidth(380);
}

void Fortschrittsdialog::ZeigeSchritt(const QString& aSchritt)
{
    mSchritt->setText(aSchritt + QStringLiteral(" …"));
}

QString Fortschrittsdialog::Schritt() const
{
    QString text = mSchritt->text();
    // Removes the two characters ZeigeSchritt appended, a space and the ellipsis: "Senden" is
    // shown as "Senden …" and read back as "Senden".
    text.chop(2);
    return text;
}

void Fortschrittsdialog::ZeigeSchliessen()
{
    mSchliessen->show();
}

void Fortschrittsdialog::closeEvent(QCloseEvent* aEvent)
{
    // The caption's close button cannot dismiss the dialog while work runs; Ende hides it.
    aEvent->ignore();
}

void Fortschrittsdialog::keyPressEvent(QKeyEvent* aEvent)
{
    // Escape would reject the dialog; the work goes on regardless.
    if (aEvent->key() == Qt::Key_Escape)
        aEvent->accept();
    else
        QDialog::keyPressEvent(aEvent);
}

Hintergrundarbeit::Hintergrundarbeit(QWidget* aFenster)
    : QObject(aFenster), mFenster(aFenster), mVerzoegerung(new QTimer(this))
{
    mVerzoegerung->setSingleShot(true);
    mVerzoegerung->setInterval(VerzoegerungMs);
    connect(mVerzoegerung, &QTimer::timeout, this, [this] {
        // Fires once, VerzoegerungMs after Starte; work that ends sooner stops the timer in Ende
        // and never shows a dialog, and an open box keeps it hidden.
        if (Laeuft() && mFragen == 0 && mDialog)
            mDialog->show();
    });
}

Hintergrundarbeit::~Hintergrundarbeit()
{
    Beende();
}

void Hintergrundarbeit::Beende()
{
    {
        // From here on no call reaches the window's thread; one already on its way is dropped, which
        // releases the work waiting for it.
        const QMutexLocker sperre(&mSperre);
        mAufgegeben = true;
        // Done under the mutex, so no call can be posted between setting the flag and clearing the
        // queue; dropped events release their waiters.
        QCoreApplication::removePostedEvents(this, Aufrufereignis::Typ());
    }
    if (!mFaden)
        return;
    // Blocks the window's thread until the work returns; its remaining questions no longer wait,
    // since ImFensterfaden sees mAufgegeben. A finished signal still queued finds mFaden null and
    // Ende returns at once.
    mFaden->wait();
    delete mFaden;
    mFaden = nullptr;
    mDanach = {};
    qApp->removeEventFilter(this);
    // Only reached with a thread present, so this balances the override cursor Starte set.
    QApplication::restoreOverrideCursor();
}

bool Hintergrundarbeit::Starte(const QString& aTitel, const QString& aSchritt, std::function<void()> aArbeit,
                               std::function<void()> aDanach)
{
    // Refuses before touching any state, so a running piece of work keeps its steps, follow-up and
    // focus.
    if (Laeuft() || !aArbeit)
        return false;
    mSchritte.clear();
    mSchliessen = false;
    mFragen = 0;
    mDanach = std::move(aDanach);
    // Kept for Ende, which gives the keyboard back to this control.
    mFokus = QApplication::focusWidget();
    // Created once and reused; the QPointer turns null if the window deletes the dialog, and a new
    // one is made.
    if (!mDialog)
        mDialog = new Fortschrittsdialog(mFenster);
    mDialog->setWindowTitle(aTitel);
    mFaden = QThread::create(std::move(aArbeit));
    mFaden->setObjectName(QStringLiteral("Hintergrundarbeit"));
    // finished is emitted on the work's thread; this object lives on the window's thread, so Ende
    // runs there through a queued connection.
    connect(mFaden, &QThread::finished, this, &Hintergrundarbeit::Ende);
    // Called on the window's thread, so the first step lands in the freshly cleared list and
    // dialog before the thread starts.
    Schritt(aSchritt);
    // Clicks and keys meant for the window are dropped until the work has ended: nothing in it may
    // change what the work reads, and nothing may start a second piece of work.
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    mVerzoegerung->start();
    mFaden->start();
    return true;
}

void Hintergrundarbeit::Ende()
{
    // Abandoned work was already waited for.
    if (!mFaden)
        return;
    mVerzoegerung->stop();
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    // The thread has already signalled finished, so this wait is short; it is needed before the
    // QThread can be deleted.
    mFaden->wait();
    delete mFaden;
    mFaden = nullptr;
    if (mDialog)
        mDialog->hide();
    // Under a window manager the hidden dialog may leave the keyboard with no window: it goes back to
    // the control that started the work, so Tab goes on from there.
    if (mFokus && mFokus->isVisible() && !QApplication::activeModalWidget()) {
        mFokus->window()->activateWindow();
        mFokus->setFocus(Qt::OtherFocusReason);
    }
    // Moved out first and mFaden is already null, so a follow-up that calls Starte can set a new
    // mDanach without this one being overwritten or run twice.
    const std::function<void()> danach = std::move(mDanach);
    mDanach = {};
    if (danach)
        danach();
    emit Beendet();
}

void Hintergrundarbeit::Schritt(const QString& aSchritt)
{
    // From the work's thread the step is queued with a copy of aSchritt and the work goes on at
    // once; the list, the dialog and the signal are only touched on the window's thread.
    if (QThread::currentThread() != thread()) {
        // The work does not wait for the dialog.
        QMetaObject::invokeMethod(
            this, [this, aSchritt] { Schritt(aSchritt); }, Qt::QueuedConnection);
        return;
    }
    mSchritte << aSchritt;
    if (mDialog)
        mDialog->ZeigeSchritt(aSchritt);
    emit SchrittGezeigt(aSchritt);
}

std::function<void(const QString&)> Hintergrundarbeit::Fortschritt()
{
    return [this](const QString& aSchritt) { Schritt(aSchritt); };
}

bool Hintergrundarbeit::ImFensterfaden(const std::function<void()>& aAufruf)
{
    // Posting to its own thread and waiting would block forever, so a call on the window's thread
    // runs directly.
    if (QThread::currentThread() == thread()) {
        aAufruf();
        return true;
    }
    QSemaphore fertig;
    bool gelaufen = false;
    {
        const QMutexLocker sperre(&mSperre);
        if (mAufgegeben)
            return false;
        // The lambda refers to aAufruf and gelaufen in this frame; they stay valid because this
        // thread blocks at acquire until the event is destroyed.
        QCoreApplication::postEvent(this,
                                    new Aufrufereignis(
                                        [&aAufruf, &gelaufen] {
                                            aAufruf();
                                            gelaufen = true;
                                        },
                                        &fertig));
    }
    fertig.acquire();
    return gelaufen;
}

void Hintergrundarbeit::customEvent(QEvent* aEvent)
{
    // Runs the call; Qt deletes the event afterwards, whose destructor releases the waiting
    // thread.
    if (aEvent->type() == Aufrufereignis::Typ())
        static_cast<Aufrufereignis*>(aEvent)->Aufruf();
}

void Hintergrundarbeit::SchliesseNachEnde()
{
    if (!Laeuft() || !mDialog)
        return;
    mSchliessen = true;
    mDialog->ZeigeSchliessen();
    // With no box open the dialog shows at once instead of after the delay, so the closing note is
    // seen.
    if (mFragen == 0) {
        mVerzoegerung->stop();
        mDialog->show();
    }
}

void Hintergrundarbeit::Frage(bool aOffen)
{
    // The count moves even without running work, so each true must be paired with a false to keep
    // it balanced.
    mFragen += aOffen ? 1 : -1;
    if (!Laeuft())
        return;
    // A box asked for by the work comes first; the dialog waits until it is answered.
    if (mFragen > 0)
        mVerzoegerung->stop();
    else if (mDialog && !mDialog->isVisible())
        mVerzoegerung->start();
}

bool Hintergrundarbeit::eventFilter(QObject* aObjekt, QEvent* aEvent)
{
    if (!IstEingabe(aEvent->type()))
        return false;
    const QWidget* ziel = qobject_cast<QWidget*>(aObjekt);
    // A shortcut event targets the QShortcut; its parent widget decides which window it belongs
    // to.
    if (!ziel)
        if (const auto* kurzwahl = qobject_cast<QShortcut*>(aObjekt))
            ziel = qobject_cast<const QWidget*>(kurzwahl->parent());
    // Input is dropped only when its target's top-level window is the work's window; the progress
    // dialog and the boxes are windows of their own and still take input.
    return ziel && ziel->window() == mFenster;
}

// The boxes: every call carried to the window's thread.

template<typename T> T DialogeImFensterfaden::Frage(const std::function<T()>& aAufruf, T aAbgebrochen)
{
    // Stays at the cancelled value when ImFensterfaden returns false because the call never ran.
    T antwort = aAbgebrochen;
    mArbeit.ImFensterfaden([&] {
        // Counted before the box opens, so the delay timer stops and the progress dialog does not
        // appear over it.
        mArbeit.Frage(true);
        antwort = aAufruf();
        mArbeit.Frage(false);
    });
    return antwort;
}

void DialogeImFensterfaden::Fehler(const QString& aText)
{
    // The bool only carries a void call through the template; its value is discarded.
    Frage<bool>(
        [&] {
            mZiel->Fehler(aText);
            return true;
        },
        false);
}
void DialogeImFensterfaden::Warnung(const QString& aText)
{
    Frage<bool>(
        [&] {
            mZiel->Warnung(aText);
            return true;
        },
        false);
}
void DialogeImFensterfaden::Hinweis(const QString& aText)
{
    Frage<bool>(
        [&] {
            mZiel->Hinweis(aText);
            return true;
        },
        false);
}
void DialogeImFensterfaden::Nachricht(const QString& aText)
{
    Frage<bool>(
        [&] {
            mZiel->Nachricht(aText);
            return true;
        },
        false);
}
bool DialogeImFensterfaden::FrageJaNein(const QString& aText)
{
    return Frage<bool>([&] { return mZiel->FrageJaNein(aText); }, false);
}
Dialoge::PasswortAntwort DialogeImFensterfaden::Passwort()
{
    return Frage<PasswortAntwort>([&] { return mZiel->Passwort(); }, PasswortAntwort{});
}
Dialoge::PasswortAntwort DialogeImFensterfaden::PasswortErneut(const QString& aGrund)
{
    return Frage<PasswortAntwort>([&] { return mZiel->PasswortErneut(aGrund); }, PasswortAntwort{});
}
Dialoge::PasswortAntwort DialogeImFensterfaden::ProxyPasswort()
{
    return Frage<PasswortAntwort>([&] { return mZiel->ProxyPasswort(); }, PasswortAntwort{});
}
void DialogeImFensterfaden::HinweisMitCode(const QString& aText, const QString& aCode)
{
    Frage<bool>(
        [&] {
            mZiel->HinweisMitCode(aText, aCode);
            return true;
        },
        false);
}
Dialoge::Jahrwahl DialogeImFensterfaden::JahrWahl(int aJahr)
{
    return Frage<Jahrwahl>([&] { return mZiel->JahrWahl(aJahr); }, Jahrwahl::Abgebrochen);
}
int DialogeImFensterfaden::DruckWahl(const QString& aOhneAmtlicheVorlage)
{
    return Frage<int>([&] { return mZiel->DruckWahl(aOhneAmtlicheVorlage); }, 2);
}
void DialogeImFensterfaden::ZeigeBefunde(const Befundliste& aBefunde)
{
    Frage<bool>(
        [&] {
            mZiel->ZeigeBefunde(aBefunde);
            return true;
        },
        false);
}
bool DialogeImFensterfaden::HinweiseSenden(const Befundliste& aHinweise)
{
    return Frage<bool>([&] { return mZiel->HinweiseSenden(aHinweise); }, false);
}
Dialoge::Doppelt DialogeImFensterfaden::DoppelteAnmeldung(const QString& aText, bool aBerichtigung)
{
    return Frage<Doppelt>([&] { return mZiel->DoppelteAnmeldung(aText, aBerichtigung); }, Doppelt::Abbrechen);
}
QString DialogeImFensterfaden::WaehleSpeicherdatei(const QString& aTitel, const QString& aVorschlag,
                                                   const QString& aFilter)
{
    return Frage<QString>([&] { return mZiel->WaehleSpeicherdatei(aTitel, aVorschlag, aFilter); }, QString());
}
