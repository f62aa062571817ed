#pragma once
// Batch mode: the program's start, one action and its end, without a window.

#include "app/Kommandozeile.h"
#include "basis/Umgebung.h"

// Runs the start and the chosen action; the result is the process exit code.
int FuehreBatchAus(const Umgebung& aUmgebung, const Kommandozeile& aKommandozeile);
