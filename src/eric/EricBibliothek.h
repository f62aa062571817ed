#pragma once
// The ERiC library at run time: its functions as a table of pointers, resolved with QLibrary from
// the program folder. The real library is preferred; without it our simulator stands in, and the
// window caption says so. Tests hand the adapter a table of their own functions instead.

#include "eric/EricApi.h"

#include <QString>
#include <QStringList>

#include <memory>

class QLibrary;

struct EricFunktionen {
#define ERIC_ZEIGER(name) name##Fn name = nullptr;
    ERIC_FUNKTIONEN(ERIC_ZEIGER)
#undef ERIC_ZEIGER

    // True when every pointer is set.
    bool Vollstaendig() const;
    // Names of the functions whose pointer is missing, in table order.
    QStringList Fehlende() const;
};

// Owns the loaded library for the program's lifetime.
class ElsterERiC {
public:
    ElsterERiC();
    ~ElsterERiC();
    ElsterERiC(const ElsterERiC&) = delete;
    ElsterERiC& operator=(const ElsterERiC&) = delete;

    // File names looked for in the program folder, in order: the real library, then the simulator.
    static QStringList EchteBibliotheken();
    static QStringList Simulatoren();

    // Loads the first candidate that exists in aProgrammordner (an absolute path). A candidate that
    // exists but cannot be loaded or lacks a function ends the search: the user who put the real
    // library there must not silently get the simulator. Returns Geladen().
    bool Lade(const QString& aProgrammordner);

    bool Geladen() const { return mFunktionen.Vollstaendig(); }
    // True when the simulator was loaded: the window caption then ends in " [Simulation]".
    bool Simulation() const { return mSimulation; }
    // Full path of the loaded library, empty when none.
    const QString& Pfad() const { return mPfad; }
    // German text for the log and the status: which library was loaded, or why none could be.
    const QString& Status() const { return mStatus; }
    // The table; all pointers null while nothing is loaded.
    const EricFunktionen& Funktionen() const { return mFunktionen; }

private:
    bool LadeDatei(const QString& aPfad, bool aSimulation);
    std::unique_ptr<QLibrary> mBibliothek;
    EricFunktionen mFunktionen;
    bool mSimulation = false;
    QString mPfad;
    QString mStatus;
};
