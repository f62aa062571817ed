#pragma once
// The window side of the printout: Qt's print preview with "Als PDF speichern", the designer, and
// the DruckAnzeige that DruckeUStVA hands its filled report to.

#include "print/Druck.h"

#include <QDialog>
#include <QPrintPreviewDialog>

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPrinter;

// Installs Qt's German texts for the standard dialogs once; without the translation files the
// dialogs stay English and nothing else changes.
void InstalliereQtDeutsch();

class BerichtVorschau : public QPrintPreviewDialog {
    Q_OBJECT
public:
    BerichtVorschau(const Bericht& aBericht, QWidget* aParent = nullptr);
    QAction* PdfAktion() const { return mPdfAktion; }
    // Raises ElsterFehler when the file cannot be written; an existing file is replaced.
    void SpeichereAlsPdf(const QString& aDatei) const;
    // What the save dialog offers: the report's PDF name in the user's documents folder.
    QString VorgeschlagenePdfDatei() const;
    // The chosen name with ".pdf" added when it has no such ending.
    static QString MitPdfEndung(const QString& aDatei);
    // Asks for the file to save to, starting at the suggestion; empty when cancelled. The system's
    // save dialog unless replaced.
    std::function<QString(QWidget* aEltern, const QString& aVorschlag)> FrageDatei;
    void FragePdfDatei();

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void Zeichne(QPrinter* aDrucker);
    void PasseAnBildschirmAn();
    Bericht mBericht;
    QAction* mPdfAktion = nullptr;
};

class BerichtDesigner : public QDialog {
    Q_OBJECT
public:
    BerichtDesigner(const Bericht& aBericht, QWidget* aParent = nullptr);

    // Reads the template text of the editor; false (with the reason shown) when it is broken.
    bool Uebernehmen();
    void NeueSeite();
    bool Speichern();
    QString Meldung() const;

private:
    void ZeigeSeite(int aIndex);
    void ZeigeBericht();
    Bericht mBericht;
    QListWidget* mVariablen;
    QComboBox* mSeiten;
    QLabel* mBild;
    QPlainTextEdit* mText;
    QLabel* mMeldung;
};

class DruckAnzeigeQt : public DruckAnzeige {
public:
    explicit DruckAnzeigeQt(QWidget* aFenster) : mFenster(aFenster) { }
    // Qt cannot tell the left Ctrl key from the right one on every platform; either opens the designer.
    bool LinkeStrgGedrueckt() override;
    void ZeigeVorschau(Bericht& aBericht) override;
    void ZeigeDesigner(Bericht& aBericht) override;

private:
    QWidget* mFenster;
};
