#pragma once
// Base name of a run's output files: <year>-<period>, with a five-digit counter when taken.

#include "basis/Umgebung.h"

#include <QString>

#include <memory>

class QLockFile;

// GetActiveFileName: the first base name for which none of PDF/b.PDF, XML/b.XML and XML/R_b.XML
// exists in the program folder, nor the reservation entry of a run that holds it. A name that exists
// in any form (a dangling link too) is taken. Changes nothing on disk.
QString GetActiveFileName(const Umgebung& aUmgebung, int aJahr, const QString& aPeriode);

// A base name held by this process until the object goes: an exclusively created entry in the log
// folder, which GetActiveFileName of every other run counts as taken. An entry left by a process that
// died is taken over.
class Namensreservierung {
public:
    Namensreservierung();
    Namensreservierung(QString aName, std::unique_ptr<QLockFile> aEintrag);
    Namensreservierung(Namensreservierung&&) noexcept;
    Namensreservierung& operator=(Namensreservierung&&) noexcept;
    ~Namensreservierung();

    const QString& Name() const { return mName; }

private:
    QString mName;
    std::unique_ptr<QLockFile> mEintrag;
};

// The path of the reservation entry of base name aName.
QString Reservierungseintrag(const Umgebung& aUmgebung, const QString& aName);

// Like GetActiveFileName, but reserves the name it finds, so that two runs at once never get the
// same one. aEigene is a name this run already holds (its FName): it is taken again while none of its
// files exists. Raises ElsterFehler when the log folder cannot be created.
Namensreservierung ReserviereDateinamen(const Umgebung& aUmgebung, int aJahr, const QString& aPeriode,
                                        const QString& aEigene = {});
