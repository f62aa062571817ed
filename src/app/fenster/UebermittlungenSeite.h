#pragma once
// The page "Übermittlungen": every transmission of the program folder, newest first, with its files.

#include "transfer/Historie.h"

#include <QList>
#include <QWidget>

#include <functional>

class QDialog;
class QPushButton;
class QTableWidget;

class UebermittlungenSeite : public QWidget {
    Q_OBJECT
public:
    // When the table and its buttons are made: at once, or by Baue (the window calls it when the page
    // is first shown). The history is read at once either way.
    enum class Aufbau { Sofort, Spaeter };
    // aOeffne opens a protocol (PDF) with the system's viewer; documents and answers are shown in a
    // window of the program's own.
    UebermittlungenSeite(const Umgebung& aUmgebung, std::function<void(const QString&)> aOeffne,
                         QWidget* aParent = nullptr, Aufbau aAufbau = Aufbau::Sofort);

    // Makes the table and its buttons and shows the history in it; nothing when they exist.
    void Baue();
    // Reads the history again.
    void Aktualisiere();
    const QList<Uebermittlung>& Eintraege() const { return mListe; }
    // Shows a document or an answer in a window of its own, read-only.
    QDialog* ZeigeDokument(const QString& aPfad);

private:
    // Shows mListe in the table, when the table is made.
    void FuelleTabelle();
    void Freigaben();
    void Oeffne(QString (Uebermittlung::*aDatei)(const Umgebung&) const);
    Umgebung mUmgebung;
    std::function<void(const QString&)> mOeffne;
    QList<Uebermittlung> mListe;
    // Null until Baue.
    QTableWidget* mTabelle = nullptr;
    QPushButton* mProtokoll = nullptr;
    QPushButton* mDokument = nullptr;
    QPushButton* mAntwort = nullptr;
};
