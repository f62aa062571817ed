#pragma once
// The window's pictures, drawn by the program itself.

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace FensterBilder {
QPixmap Logo(const QSize& aGroesse);
QPixmap Karte(const QSize& aGroesse);
QPixmap Schild(const QSize& aGroesse);
QPixmap Netzwerk(const QSize& aGroesse);

enum class Symbolart { Drucker, Senden, Testsendung, Update, Pruefen, Speichern };
QIcon Symbol(Symbolart aArt);
} // namespace FensterBilder
