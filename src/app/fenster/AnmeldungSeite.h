#pragma once
// The page "Anmeldung": the return as it will be sent, rebuilt whenever the filing changes, with its
// due date and payment and the GiroCode below.

#include "transfer/Anmeldungsansicht.h"

#include <QList>
#include <QPair>
#include <QWidget>

class QGridLayout;
class QLabel;
class QTableWidget;

class AnmeldungSeite : public QWidget {
    Q_OBJECT
public:
    explicit AnmeldungSeite(QWidget* aParent = nullptr);

    void Zeige(const Anmeldungsansicht& aAnsicht);
    // Selects and shows the row of figure aKennzahl ("81"); false when the return has none.
    bool MarkiereKennzahl(const QString& aKennzahl);

private:
    void ZeigeZahlung(const Zahlungsauskunft& aZahlung);

    QLabel* mKopf;
    QLabel* mFehler;
    QTableWidget* mTabelle;
    QWidget* mZahlung; // due date and payment: a label and its value a line
    QGridLayout* mZahlungsraster;
    QList<QPair<QLabel*, QLabel*>> mZahlungszeilen; // created as needed, refilled, hidden when unused
    QLabel* mGiroCode;                              // the payment code, hidden without one
    QString mCodeText;                              // the code drawn last, so an unchanged one is not drawn again
};
