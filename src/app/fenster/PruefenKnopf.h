#pragma once
// The button "Prüfen" beside the send buttons: ERiC checks the return without sending it.

#include <QToolButton>

class QAction;

class PruefenKnopf : public QToolButton {
    Q_OBJECT
public:
    // Placed right after aNachbar, in its row, looking like it; shows and triggers aAktion.
    PruefenKnopf(QToolButton* aNachbar, QAction* aAktion);
};
