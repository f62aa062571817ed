#pragma once
// The page "Anmeldung": the return as it will be sent, rebuilt whenever the filing changes.

#include "transfer/Anmeldungsansicht.h"

#include <QWidget>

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
    QLabel* mKopf;
    QLabel* mFehler;
    QTableWidget* mTabelle;
};
