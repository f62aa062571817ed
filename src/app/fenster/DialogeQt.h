#pragma once
// Dialoge shown as real boxes, owned by the main window.

#include "basis/Dialoge.h"

#include <QDialog>
#include <QPixmap>

class QBoxLayout;
class QDialogButtonBox;
class QLineEdit;

// A window in the manner of a task dialog: an icon beside a large instruction and a text, then the
// window's own controls, command links, and standard buttons in a grey strip at the bottom.
class TaskDialog : public QDialog {
    Q_OBJECT
public:
    TaskDialog(QWidget* aParent, const QString& aTitel, const QString& aAnweisung, const QString& aText,
               const QPixmap& aSymbol);

    // Adds a command link that ends the dialog with aErgebnis.
    QPushButton* Befehl(const QString& aText, int aErgebnis);
    // Adds a standard button that ends the dialog with aErgebnis.
    QPushButton* Knopf(const QString& aText, int aErgebnis);
    QBoxLayout* Inhalt() const { return mInhalt; }

private:
    QBoxLayout* mInhalt;
    QDialogButtonBox* mKnoepfe;
};

// The password prompt: OK gives 1, Abbrechen (or closing) gives 2.
class PasswortDlg : public TaskDialog {
    Q_OBJECT
public:
    explicit PasswortDlg(QWidget* aParent);
    // The same prompt with other words (the proxy password).
    PasswortDlg(QWidget* aParent, const QString& aAnweisung, const QString& aText);
    // Says above the field why the password is asked for again (the one given was wrong).
    void ZeigeGrund(const QString& aGrund);
    QLineEdit* DlgPasswortEdit;
};

// The year choice for the extension and the special prepayment: 100 this year, 101 next year.
class DFV_SVZ_JahrDlg : public TaskDialog {
    Q_OBJECT
public:
    DFV_SVZ_JahrDlg(QWidget* aParent, int aJahr);
};

// The print choice: 100 official form, 101 plain paper, 2 cancelled.
class DruckTaskDialog : public TaskDialog {
    Q_OBJECT
public:
    // aOhneAmtlicheVorlage: when not empty, "amtl. Vorlage" is disabled and says why.
    DruckTaskDialog(QWidget* aParent, const QString& aOhneAmtlicheVorlage);
};

class DialogeQt : public Dialoge {
public:
    explicit DialogeQt(QWidget* aFenster) : mFenster(aFenster) { }

    void Fehler(const QString& aText) override;
    void Warnung(const QString& aText) override;
    void Hinweis(const QString& aText) override;
    void Nachricht(const QString& aText) override;
    void HinweisMitCode(const QString& aText, const QString& aCode) override;
    bool FrageJaNein(const QString& aText) override;
    PasswortAntwort Passwort() override;
    PasswortAntwort ProxyPasswort() override;
    PasswortAntwort PasswortErneut(const QString& aGrund) override;
    Jahrwahl JahrWahl(int aJahr) override;
    int DruckWahl(const QString& aOhneAmtlicheVorlage) override;
    void ZeigeBefunde(const Befundliste& aBefunde) override;
    Doppelt DoppelteAnmeldung(const QString& aText, bool aBerichtigung) override;
    QString WaehleSpeicherdatei(const QString& aTitel, const QString& aVorschlag, const QString& aFilter) override;

private:
    // The window a box comes over: the program's window the user works in (the main window, or a
    // window of its own such as the protocol viewer); never a dialog, which may close under the box.
    QWidget* Eltern() const;

    QWidget* mFenster;
};
