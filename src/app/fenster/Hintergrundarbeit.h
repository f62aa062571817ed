#pragma once
// Long work off the window's thread: a transmission, a check, the office directory, a certificate check.
// One piece of work runs at a time, on a thread of its own, so ERiC is called from one thread at a
// time; the window keeps repainting, takes no input meanwhile and shows a progress dialog that names
// the step. The boxes and prompts the work asks for appear on the window's thread as before.

#include "basis/Dialoge.h"

#include <QDialog>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QThread;
class QTimer;

// The dialog beside the window while work runs: the step in large letters, a moving bar, and, once the
// window was asked to close, that it closes at the end. It has no button: work that has reached ERiC
// cannot be taken back.
class Fortschrittsdialog : public QDialog {
    Q_OBJECT
public:
    explicit Fortschrittsdialog(QWidget* aFenster);

    void ZeigeSchritt(const QString& aSchritt);
    QString Schritt() const;
    // The window closes once the work has ended; the dialog says so.
    void ZeigeSchliessen();

protected:
    void closeEvent(QCloseEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    QLabel* mSchritt;
    QLabel* mSchliessen;
};

class Hintergrundarbeit : public QObject {
    Q_OBJECT
public:
    // aFenster: the window whose input waits while work runs and whose thread answers every question.
    explicit Hintergrundarbeit(QWidget* aFenster);
    ~Hintergrundarbeit() override;
    // Abandons running work before the window goes away: its questions are answered as cancelled from
    // here on, and it is waited for. What was to follow it does not run.
    void Beende();

    bool Laeuft() const { return mFaden != nullptr; }

    // Runs aArbeit on a thread of its own and aDanach on the window's thread once it has ended. aTitel
    // names the work in the dialog's caption, aSchritt is its first step. False (and nothing runs) while
    // other work is running.
    bool Starte(const QString& aTitel, const QString& aSchritt, std::function<void()> aArbeit,
                std::function<void()> aDanach = {});

    // The step the work is at; from any thread.
    void Schritt(const QString& aSchritt);
    // Schritt as a function to hand to a workflow.
    std::function<void(const QString&)> Fortschritt();
    // The steps shown so far by the running or the last work, in order.
    QStringList Schritte() const { return mSchritte; }

    // Runs aAufruf on the window's thread and waits for it; called on that thread it just runs.
    // Returns false when the work is being abandoned (the window goes away) and aAufruf did not run.
    bool ImFensterfaden(const std::function<void()>& aAufruf);

    // The window was asked to close: the dialog says it will close at the end.
    void SchliesseNachEnde();
    Fortschrittsdialog* Dialog() const { return mDialog; }

    // A question to the user begins (true) or ends (false); the dialog steps aside meanwhile.
    void Frage(bool aOffen);

    // How long work runs before the dialog shows; quick work shows none.
    static constexpr int VerzoegerungMs = 300;

signals:
    void SchrittGezeigt(const QString& aSchritt);
    void Beendet();

protected:
    bool eventFilter(QObject* aObjekt, QEvent* aEvent) override;
    void customEvent(QEvent* aEvent) override;

private:
    void Ende();

    QWidget* mFenster;
    QPointer<Fortschrittsdialog> mDialog;
    QThread* mFaden = nullptr;
    QTimer* mVerzoegerung;
    std::function<void()> mDanach;
    QPointer<QWidget> mFokus; // the control that had the keyboard when the work began
    QStringList mSchritte;
    int mFragen = 0;
    bool mSchliessen = false;
    // Guards mAufgegeben and the posting of calls to the window's thread.
    QMutex mSperre;
    bool mAufgegeben = false;
};

// Boxes and prompts for work off the window's thread: each call made from another thread is carried to
// the window's thread and waits there for its answer, so the prompts still appear as boxes, one at a
// time, over the window. Calls made on the window's thread go straight through.
class DialogeImFensterfaden : public Dialoge {
public:
    DialogeImFensterfaden(Hintergrundarbeit& aArbeit, Dialoge* aZiel) : mArbeit(aArbeit), mZiel(aZiel) { }
    void setzeZiel(Dialoge* aZiel) { mZiel = aZiel; }
    Dialoge* Ziel() const { return mZiel; }

    void Fehler(const QString& aText) override;
    void Warnung(const QString& aText) override;
    void Hinweis(const QString& aText) override;
    void Nachricht(const QString& aText) override;
    void HinweisMitCode(const QString& aText, const QString& aCode) override;
    PasswortAntwort PasswortErneut(const QString& aGrund) override;
    bool FrageJaNein(const QString& aText) override;
    PasswortAntwort Passwort() override;
    PasswortAntwort ProxyPasswort() override;
    Jahrwahl JahrWahl(int aJahr) override;
    int DruckWahl(const QString& aOhneAmtlicheVorlage) override;
    void ZeigeBefunde(const Befundliste& aBefunde) override;
    bool HinweiseSenden(const Befundliste& aHinweise) override;
    Doppelt DoppelteAnmeldung(const QString& aText, bool aBerichtigung) override;
    QString WaehleSpeicherdatei(const QString& aTitel, const QString& aVorschlag, const QString& aFilter) override;

private:
    // The answer of aAufruf on the window's thread; aAbgebrochen when the work is being abandoned.
    template<typename T> T Frage(const std::function<T()>& aAufruf, T aAbgebrochen);

    Hintergrundarbeit& mArbeit;
    Dialoge* mZiel;
};
