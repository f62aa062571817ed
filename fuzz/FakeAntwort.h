#pragma once
// A table of all 18 ERiC functions for the fuzz targets: the one call under test answers with the
// current fuzz input, every other call succeeds with an empty buffer. Buffers are counted, so a
// target can abort on a leaked or doubly freed one.

#include "eric/EricBibliothek.h"

#include <QByteArray>

namespace FakeAntwort {
// The text the answering function writes into its buffer, and its result.
inline QByteArray Text;
inline int32_t Fehler = 0;
// Buffers created minus buffers freed; certificate handles opened minus closed.
inline int OffenePuffer = 0;
inline int OffeneHandles = 0;

EricFunktionen Tabelle();
} // namespace FakeAntwort
