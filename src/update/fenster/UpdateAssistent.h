#pragma once
// The update wizard: check, what's new, licence, components, download with progress, restart.

#include "update/UpdateModul.h"

#include <QWizard>

class TUpdateAssistent : public QWizard {
    Q_OBJECT
public:
    enum Seite { Willkommen, Version, Lizenz, Komponenten, Download, Fertig };

    TUpdateAssistent(TWebUpdateDMod& aDMod, QWidget* aEltern = nullptr);

    TWebUpdateDMod& DMod() { return mDMod; }
    TWebUpdate::Pruefergebnis Pruefung;
    bool Geladen = false;
    bool DownloadFehlgeschlagen = false;

    // The wizard's outcome after exec() or after it was closed.
    TWebUpdateDMod::AssistentErgebnis Ergebnis() const;

private:
    TWebUpdateDMod& mDMod;
};

// Lets the data module run this wizard, as a child of aEltern.
void SetzeUpdateAssistent(TWebUpdateDMod& aDMod, QWidget* aEltern);
