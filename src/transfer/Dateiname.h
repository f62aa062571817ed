#pragma once
// Base name of a run's output files: <year>-<period>, with a five-digit counter when taken.

#include "basis/Umgebung.h"

#include <QString>

// GetActiveFileName: the first base name for which none of PDF/b.PDF, XML/b.XML and XML/R_b.XML
// exists in the program folder. Changes nothing on disk.
QString GetActiveFileName(const Umgebung& aUmgebung, int aJahr, const QString& aPeriode);
