#pragma once
// QR codes drawn from the modules libqrencode computes: byte mode, error correction level M, the
// smallest version that holds the data. Painted as squares on a white ground with the quiet zone of
// four modules the standard asks for, as vector shapes (sharp in a PDF at any size) or as an image.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>

class QPainter;

struct QRMatrix {
    int Breite = 0;     // modules per side; 0: no code
    int Version = 0;    // QR version 1 to 40
    QList<bool> Module; // row by row, true: dark

    bool istGueltig() const { return Breite > 0; }
    bool Dunkel(int aX, int aY) const { return Module.at(qsizetype(aY) * Breite + aX); }
};

// The code of aDaten; no code when the data do not fit.
QRMatrix ErzeugeQRCode(const QByteArray& aDaten);

// Modules plus the quiet zone on each side.
inline int QRSeiteMitRand(const QRMatrix& aCode)
{
    return aCode.Breite + 8;
}

// Paints the code with its quiet zone into the square aZiel (the larger side of aZiel is not used).
void ZeichneQRCode(QPainter& aPainter, const QRectF& aZiel, const QRMatrix& aCode);

// The code with its quiet zone as an image, aPixelProModul pixels per module; null without a code.
QImage QRCodeBild(const QRMatrix& aCode, int aPixelProModul);
