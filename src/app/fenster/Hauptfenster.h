#pragma once
// The main window TMain: the form Hauptfenster.ui, the snapshot of its controls into Felder and back, and
// the small handlers of its pages.

#include "app/Anwendung.h"
#include "app/fenster/DialogeQt.h"
#include "app/fenster/Shell.h"

#include <QColor>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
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
    // Tests answer the boxes from a script; nullptr goes back to the window's own boxes.
    void setzeDialoge(Dialoge* aDialoge) { mApp.setzeDialoge(aDialoge ? aDialoge : &mDialoge); }
    // Appended to the caption set at the first show (" [Simulation]" while the simulator stands in).
    QString TitelZusatz;

    // Runs an operation of another subsystem on a fresh snapshot and shows the result; an error it
    // raises is shown as an error box. aSperren: the window takes no input while it runs, and clicks
    // made meanwhile are dropped, so a transmission cannot be started twice.
    void Fuehreaus(const std::function<void()>& aOperation, bool aWarten = true, bool aSperren = false);
    Felder& felder() { return mApp.felder(); }
    Programmstart& start() { return mApp.start(); }

    // Shows Felder in the controls and takes the controls back into Felder.
    void ZeigeFelder();
    void LeseFelder();

    // Operations of other subsystems. Each works on felder(): the window takes its snapshot before and
    // shows the result after the call. An empty one does nothing.
    // The readiness check; by default CheckActionExecute, tests put their own.
    std::function<void()> CheckAction;
    std::function<void()> GetAemterAction;            // office list of the selected state
    std::function<void()> GetFinanzamtAction;         // office data of the selected office
    std::function<void()> FASteuernummerEditClickBtn; // the button "berechnen"
    std::function<void()> CheckZertifikatAction;      // "Zertifikat prüfen"
    std::function<void()> DoUpdateAction;             // "Update installieren"

    // Runs CheckEingaben on felder() and applies the result: options, tints, the three actions.
    void CheckActionExecute();
    void WendeAn(const CheckErgebnis& aErgebnis);

    // Background tint of a control, by objectName.
    void SetzeFarbe(const QString& aObjectName, const QColor& aFarbe);
    // Shows the readiness check's hint on a marked field, or its own tooltip again.
    void ZeigeHinweis(const QString& aObjectName, const QString& aHinweis);
    QColor Farbe(const QString& aObjectName) const;

    // Shows "Update installieren" when the update check found a newer version.
    void SetzeUpdateVerfuegbar(bool aVerfuegbar);
    // Puts the protocol pages into the page "Protokoll" (the window takes ownership).
    void SetzeProtokollSeite(QWidget* aSeite);

    // Tests replace the system's shell and mail interface.
    void setzeShell(std::unique_ptr<Shell> aShell) { mShell = std::move(aShell); }
    // The web map service searched by the map image.
    QUrl Kartendienst;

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
    void FAURLEditClickBtn();
    void FAEMailEditClickBtn();
    void FAMapImgClick();
    void LogoImageClick();
    void AuthInfoActionExecute();

protected:
    void showEvent(QShowEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;
    void changeEvent(QEvent* aEvent) override;
    bool eventFilter(QObject* aObjekt, QEvent* aEvent) override;

private:
    void FormShow();
    void Verbinde();
    void Tastatur();
    void PasseBeschriftungenAn();
    // The row above the pages: "Update installieren" after the last action button (buttons added
    // later, such as "Prüfen", included), the logo at the right edge where there is room for it.
    void OrdneKopfzeile();
    // The size the window had when it was last closed (from the settings file), within the screen.
    void StelleGroesseWiederHer();
    void Bilder();
    // Runs the readiness check on a fresh snapshot (nothing without CheckAction).
    void Pruefe();
    // Enabled states that follow the check boxes and radio buttons.
    void Freigaben();
    void BindeKnopf(QToolButton* aKnopf, QAction* aAction);
    void WaehleSignaturdatei();
    // Names (by their labels) of what keeps printing, or sending, from being possible.
    QStringList Fehlend(const CheckErgebnis& aErgebnis, bool aSenden) const;
    // Marks the page captions of pages that hold a field still to be filled.
    void MarkiereSeiten();

    Anwendung& mApp;
    std::unique_ptr<Ui::TMainForm> ui;
    DialogeQt mDialoge;
    std::unique_ptr<Shell> mShell;
    TPRDMod* mDMod = nullptr;
    bool mGezeigt = false;
    bool mZeige = false; // ZeigeFelder is setting controls: their change signals run nothing
    int mStartabbruch = -1;
    int mPruefungen = 0; // readiness checks run so far
};
