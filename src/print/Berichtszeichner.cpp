// The painter: prepared pages onto a painter, a paged device, or a PDF file.

#include "print/Bericht.h"

#include "basis/Datei.h"
#include "basis/ElsterFehler.h"
#include "print/PdfSchluesselwoerter.h"
#include "print/QRCode.h"
#include "print/Texte.h"

#include <QBuffer>
#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {
const QString Schriftart = QStringLiteral("DejaVu Sans");
} // namespace

void Bericht::ZeichneSeite(QPainter& aPainter, const VorbereiteteSeite& aSeite, double aPixelProMm)
{
    const double rand = aSeite.RandMm;
    const auto px = [aPixelProMm, rand](const QRectF& r) {
        return QRectF((r.x() + rand) * aPixelProMm, (r.y() + rand) * aPixelProMm, r.width() * aPixelProMm,
                      r.height() * aPixelProMm);
    };
    aPainter.save();
    for (const BerichtGrafik& g : aSeite.Hintergrund) {
        aPainter.setPen(g.StaerkeMm > 0 ? QPen(Qt::black, g.StaerkeMm * aPixelProMm) : QPen(Qt::NoPen));
        aPainter.setBrush(g.Fuellung.isValid() ? QBrush(g.Fuellung) : QBrush(Qt::NoBrush));
        switch (g.Typ) {
        case BerichtGrafik::Art::Linie: aPainter.drawLine(px(g.Mm).topLeft(), px(g.Mm).bottomRight()); break;
        case BerichtGrafik::Art::Rahmen: aPainter.drawRect(px(g.Mm)); break;
        case BerichtGrafik::Art::Beschriftung: {
            if (g.StaerkeMm > 0 || g.Fuellung.isValid())
                aPainter.drawRect(px(g.Mm));
            QFont schrift(Schriftart);
            schrift.setPointSizeF(g.Pt);
            schrift.setBold(g.Fett);
            aPainter.setFont(schrift);
            aPainter.setPen(Qt::black);
            aPainter.drawText(px(g.Mm), g.Ausrichtung | Qt::TextWordWrap, g.Text);
            break;
        }
        }
    }
    aPainter.setPen(Qt::black);
    for (const auto& [feld, text] : aSeite.Texte) {
        if (text.isEmpty())
            continue;
        QFont schrift(Schriftart);
        schrift.setPointSizeF(feld.Pt);
        schrift.setBold(feld.Fett);
        aPainter.setFont(schrift);
        aPainter.drawText(px(feld.Mm), feld.Ausrichtung, text);
    }
    for (const BerichtCode& c : aSeite.Codes)
        ZeichneQRCode(aPainter, px(c.Mm), ErzeugeQRCode(c.Text.toUtf8()));
    aPainter.restore();
}

void Bericht::Zeichne(QPagedPaintDevice& aGeraet, QPainter& aPainter) const
{
    const double pixelProMm = aGeraet.logicalDpiX() / 25.4;
    for (qsizetype i = 0; i < mVorbereitet.size(); ++i) {
        if (i > 0) {
            // A printer refuses a new layout while printing; only a page of another size needs one.
            const QPageSize groesse(mVorbereitet[i].GroesseMm, QPageSize::Millimeter);
            if (!aGeraet.pageLayout().pageSize().isEquivalentTo(groesse))
                aGeraet.setPageSize(groesse);
            aGeraet.newPage();
        }
        ZeichneSeite(aPainter, mVorbereitet[i], pixelProMm);
    }
}

QByteArray Bericht::PdfDaten() const
{
    QByteArray daten;
    {
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&puffer);
        pdf.setCreator(TexteDruck::PdfErsteller);
        pdf.setTitle(TexteDruck::AktionTitel);
        // Qt 6.4 offers the versions 1.4 and 1.6; the later one is used.
        pdf.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
        pdf.setResolution(600);
        if (!mVorbereitet.isEmpty())
            pdf.setPageSize(QPageSize(mVorbereitet.first().GroesseMm, QPageSize::Millimeter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&pdf);
        Zeichne(pdf, painter);
    }
    return MitSchluesselwoertern(daten, TexteDruck::PdfSchluesselwoerter);
}

void Bericht::ExportierePDF(const QString& aDatei) const
{
    const QByteArray daten = PdfDaten();
    QString grund;
    if (!SpeichereDatei(aDatei, daten, grund))
        throw ElsterFehler(TexteDruck::PdfNichtGeschrieben(QDir::toNativeSeparators(aDatei), grund));
}
