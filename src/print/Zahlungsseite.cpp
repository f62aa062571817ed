// The page "Fälligkeit und Zahlung" of a printout on blank paper: the due date, the payment with the
// office's account and the GiroCode, as the page "Anmeldung" shows them.

#include "print/Druck.h"

#include "figures/Zahlung.h"
#include "print/Texte.h"

#include <algorithm>

namespace {
BerichtGrafik Text(const QRectF& aMm, const QString& aText, double aPt, bool aFett = false)
{
    BerichtGrafik g;
    g.Typ = BerichtGrafik::Art::Beschriftung;
    g.Mm = aMm;
    g.StaerkeMm = 0;
    g.Text = aText;
    g.Pt = aPt;
    g.Fett = aFett;
    g.Ausrichtung = int(Qt::AlignLeft | Qt::AlignTop);
    return g;
}
} // namespace

void HaengeZahlungsseiteAn(Bericht& aBericht, const Zahlungsauskunft& aAuskunft, const QString& aUnterzeile)
{
    BerichtSeite seite;
    seite.Name = TexteDruck::ZahlungsseiteName;
    seite.RandMm = 15;
    seite.Hintergrund << Text(QRectF(0, 0, 180, 9), TexteDruck::ZahlungsseiteTitel, 14, true)
                      << Text(QRectF(0, 10, 180, 6), aUnterzeile, 10);
    double y = 22;
    for (const auto& [label, wert] : ZahlungsauskunftZeilen(aAuskunft)) {
        // About 65 characters of 10 points fill a line of the value column; a long remark wraps.
        const double hoehe = std::max(6.0, double((wert.size() + 64) / 65) * 4.5 + 1);
        seite.Hintergrund << Text(QRectF(0, y, 42, hoehe), label, 10, true)
                          << Text(QRectF(44, y, 136, hoehe), wert, 10);
        y += hoehe + 1;
    }
    if (!aAuskunft.Zahlung.GiroCode.isEmpty()) {
        y += 4;
        seite.Codes << BerichtCode{QRectF(0, y, 45, 45), aAuskunft.Zahlung.GiroCode};
        seite.Hintergrund << Text(QRectF(50, y + 4, 130, 20), TexteDruck::GiroCodeHinweis, 9);
    }
    aBericht.Seiten().append(seite);
}
