#pragma once
// The main window TMain: the form Hauptfenster.ui, the snapshot of its controls into Felder and back, and
// the small handlers of its pages.

#include "app/Anwendung.h"
#include "app/fenster/DialogeQt.h"
#include "app/fenster/Hintergrundarbeit.h"
#include "app/fenster/Shell.h"

#include <QColor>
#include <QHash>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QLineEdit;
struct CheckErgebnis;
class QToolButton;
class TPRDMod;
namespace Ui {
class TMainForm;
}

class TMain : public QWidget {
    Q_OBJECT
public:
    // The window shows and edits the application's Felder; its boxes become the application's. The
    // application is created (Anwendung::Erstelle) by whoever builds the window, after it.
    explicit TMain(Anwendung& aAnwendung, QWidget* aParent = nullptr);
    ~TMain() override;

    Anwendung& anwendung() { return mApp; }
    // Exit code when the start stopped in FormShow, else -1.
    int Startabbruch() const { return mStartabbruch; }

    // Binds the three large buttons to the data module's actions.
    void setzeDatenmodul(TPRDMod* aDMod);

    ProgrammLog& Log() { return mApp.Log(); }
    const Umgebung& umgebung() const { return mApp.umgebung(); }
    Dialoge& dialoge() { return mApp.dialoge(); }
    // Tests answer the boxes from a script; nullptr goes back to the window's own boxes. Either way a
    // box asked for by work off the window's thread appears on the window's thread.
    void setzeDialoge(Dialoge* aDialoge) { mFaden.setzeZiel(aDialoge ? aDialoge : &mDialoge); }
    // Appended to the caption set at the first show (" [Simulation]" while the simulator stands in).
    QString TitelZusatz;

    Felder& felder() { return mApp.felder(); }
    Programmstart& start() { return mApp.start(); }

    // The pointer while an operation runs on the window's thread.
    enum class Zeiger { Warten, Normal };
    // Runs an operation of another subsystem on the window's thread, on a fresh snapshot, and shows the
    // result; an error it raises is shown as an error box. Nothing runs while work off the thread does.
    void Fuehreaus(const std::function<void()>& aOperation, Zeiger aZeiger = Zeiger::Warten);
    // The same for long work (ERiC calls): it runs off the window's thread with the progress dialog
    // (aTitel, first step aSchritt), while the window repaints and takes no input. The operation may
    // change felder() and ask through dialoge(), but touches no widget. aDanach runs on the window's
    // thread after the result is shown. False when other work is still running.
    bool FuehreImHintergrundAus(const QString& aTitel, const QString& aSchritt, const std::function<void()>& aOperation,
                                const std::function<void()>& aDanach = {});
    Hintergrundarbeit& Arbeit() { return mArbeit; }

    // Shows Felder in the controls and takes the controls back into Felder.
    void ZeigeFelder();
    void LeseFelder();

    // Operations of other subsystems. Each works on felder(): the window takes its snapshot before and
    // shows the result after the call. An empty one does nothing.
    // The readiness check; by default CheckActionExecute, tests put their own.
    std::function<void()> CheckAction;
    // Long work, run off the window's thread.
    std::function<void()> GetAemterAction;            // office list of the selected state
    std::function<void()> GetFinanzamtAction;         // office data of the selected office
    std::function<void()> FASteuernummerEditClickBtn; // the button "berechnen"
    std::function<void()> CheckZertifikatAction;      // "Zertifikat prüfen"
    // On the window's thread.
    std::function<void()> DoUpdateAction; // "Update installieren"

    // Asks the readiness of printing and both transmissions (Anwendung::Freigaben) and applies it: the
    // check's options and tints, the three actions' enabled states and their reasons.
    void CheckActionExecute();
    void WendeAn(const QMap<Aktion, Bereitschaft>& aFreigaben);
    // Names (by their labels) of what keeps printing, or sending, from being possible.
    QStringList Fehlend(const CheckErgebnis& aErgebnis, bool aSenden) const;

    // Background tint of a control, by objectName.
    void SetzeFarbe(const QString& aObjectName, const QColor& aFarbe);
    // Shows the readiness check's hint on a marked field, or its own tooltip again.
    void ZeigeHinweis(const QString& aObjectName, const QString& aHinweis);
    QColor Farbe(const QString& aObjectName) const;

    // Shows "Update installieren" when the update check found a newer version (aVersion, when known).
    void SetzeUpdateVerfuegbar(bool aVerfuegbar, const QString& aVersion = {});
    // Puts the protocol pages into the page "Protokoll" (the window takes ownership).
    void SetzeProtokollSeite(QWidget* aSeite);
    // The same, built by aBauen the first time the page "Protokoll" is shown.
    void SetzeProtokollSeite(const std::function<QWidget*()>& aBauen);
    // Adds a page of another part in front of the window's own pages (and shows it) or after them.
    enum class Seitenplatz { Vorne, Hinten };
    void FuegeSeiteHinzu(QWidget* aSeite, const QString& aTitel, Seitenplatz aPlatz);
    // The same for a page whose content aBauen builds the first time the page is shown: the window
    // opens without that work.
    void FuegeSeiteHinzu(QWidget* aSeite, const QString& aTitel, Seitenplatz aPlatz, std::function<void()> aBauen);
    // Builds at once what the pages still hold back until they are shown (for a look into every page).
    void BaueAlleSeiten();
    // Adds a large button for aAktion to the row of actions, after the ones already there; it shows and
    // triggers the action, with the window's snapshot taken first.
    QToolButton* FuegeAktionHinzu(QAction* aAktion);
    // Enables or disables aAktion; a disabled one names in its tip what keeps it so.
    void SetzeFreigabe(QAction* aAktion, bool aFrei, const QStringList& aFehlend, const QStringList& aGruende = {});
    // The passwords are kept for this run only (no keychain): their fields say so.
    void ZeigePasswoerterNurFuerDiesenLauf();

    // Tests replace the system's shell and mail interface.
    void setzeShell(std::unique_ptr<Shell> aShell) { mShell = std::move(aShell); }
    // The web map service searched by the map image.
    QUrl Kartendienst;

signals:
    // What the return is made of changed: after every readiness check, and when a figure box, the
    // reason or the SVZ amount changes while the window is shown. felder() holds the new values.
    void EingabenGeaendert();

protected:
    void showEvent(QShowEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;
    void changeEvent(QEvent* aEvent) override;
    bool eventFilter(QObject* aObjekt, QEvent* aEvent) override;

private slots:
    // Handlers of the window.
    void EditChange();
    void AuthActiveCBClick();
    void BeraterUseCBClick();
    void ProxyUseCBClick();
    void DatenLieferantRBClick();
    void K23CBClick();
    void Kz23_BegruendungEditChange();
    void PDFirmaEditValueValidate();
    void AppStylerChange();
    void FALandComboClick();
    void FAFinanzamtComboClick();
    void FASteuernummerEditClickBtnClick();
    void AdvGlowButton1Click();
    void AdvGlowButton3Click();
    void FAURLEditClickBtn();
    void FAEMailEditClickBtn();
    void FAMapImgClick();
    void LogoImageClick();
    void AuthInfoActionExecute();
    void WaehleSignaturdatei();
    void RueckgabeGeaendert();

private:
    void FormShow();
    void Verbinde();
    void Tastatur();
    // The size the window opens in, before a size kept in the settings file replaces it.
    QSize Anfangsgroesse() const;
    // The size the window had when it was last closed (from the settings file), within the screen.
    void StelleGroesseWiederHer();
    void Bilder();
    // The whole euros of the special advance payment beside its field, when cents were typed.
    void ZeigeSVZEuro();
    // Runs the readiness check on a fresh snapshot (nothing without CheckAction).
    void Pruefe();
    // Enabled states that follow the check boxes and radio buttons.
    void Freigaben();
    void BindeKnopf(QToolButton* aKnopf, QAction* aAction);
    // Marks the page captions of pages that hold a field still to be filled.
    void MarkiereSeiten();
    // After an operation: shows felder() and runs the readiness check when a watched value changed.
    void ZeigeErgebnis(const QStringList& aVorher);
    // Builds the content of page aSeite of the pager, when it is still held back.
    void BaueSeite(QWidget* aSeite);
    // A control of the form by its objectName; nullptr when there is none.
    QWidget* Steuerelement(const QString& aName) const;
    // A text field of the form by its objectName.
    QLineEdit* Feld(const char* aName) const;

    Anwendung& mApp;
    std::unique_ptr<Ui::TMainForm> ui;
    QHash<QString, QWidget*> mSteuerelemente;
    QHash<QWidget*, std::function<void()>> mSeitenbau; // pages whose content is built when first shown
    DialogeQt mDialoge;
    Hintergrundarbeit mArbeit;
    DialogeImFensterfaden mFaden;
    std::unique_ptr<Shell> mShell;
    TPRDMod* mDMod = nullptr;
    bool mGezeigt = false;
    bool mZeige = false; // ZeigeFelder is setting controls: their change signals run nothing
    bool mSchliessenNachEnde = false;
    int mStartabbruch = -1;
    int mPruefungen = 0; // readiness checks run so far
};
