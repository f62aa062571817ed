#include "app/fenster/Bilder.h"

#include "app/fenster/TexteFenster.h"
#include "protocol/Bilder.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {
const QColor Blau(0, 70, 140);
const QColor Hellblau(70, 130, 200);

QPixmap Leer(const QSize& aGroesse)
{
    QPixmap bild(aGroesse);
    bild.fill(Qt::transparent);
    return bild;
}
} // namespace

namespace FensterBilder {

QPixmap Logo(const QSize& aGroesse)
{
    QPixmap bild = Leer(aGroesse);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, aGroesse.width() - 2, aGroesse.height() - 2);
    QLinearGradient verlauf(r.topLeft(), r.bottomLeft());
    verlauf.setColorAt(0, Hellblau);
    verlauf.setColorAt(1, Blau);
    p.setPen(Qt::NoPen);
    p.setBrush(verlauf);
    p.drawRoundedRect(r, 6, 6);
    // The mark: a stylised T in a circle.
    const qreal d = r.height() - 16;
    const QRectF kreis(r.left() + 8, r.top() + 8, d, d);
    p.setBrush(Qt::white);
    p.drawEllipse(kreis);
    p.setBrush(Blau);
    p.drawRect(QRectF(kreis.left() + d * 0.2, kreis.top() + d * 0.22, d * 0.6, d * 0.16));
    p.drawRect(QRectF(kreis.center().x() - d * 0.09, kreis.top() + d * 0.22, d * 0.18, d * 0.6));
    QFont schrift = p.font();
    schrift.setBold(true);
    schrift.setPixelSize(int(r.height() * 0.40));
    p.setFont(schrift);
    p.setPen(Qt::white);
    const QRectF text(kreis.right() + 8, r.top() + 4, r.right() - kreis.right() - 12, r.height() * 0.58);
    p.drawText(text, Qt::AlignLeft | Qt::AlignBottom, TexteFenster::LogoName);
    schrift.setBold(false);
    schrift.setPixelSize(int(r.height() * 0.2));
    while (QFontMetricsF(schrift).horizontalAdvance(TexteFenster::LogoZusatz) > text.width() && schrift.pixelSize() > 6)
        schrift.setPixelSize(schrift.pixelSize() - 1);
    p.setFont(schrift);
    p.drawText(QRectF(text.left(), text.bottom(), text.width(), r.height() * 0.3), Qt::AlignLeft | Qt::AlignTop,
               TexteFenster::LogoZusatz);
    return bild;
}

QPixmap Karte(const QSize& aGroesse)
{
    QPixmap bild = Leer(aGroesse);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(2, 2, aGroesse.width() - 4, aGroesse.height() - 4);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.setBrush(QColor(232, 240, 226));
    p.drawRoundedRect(r, 4, 4);
    p.setClipRect(r.adjusted(1, 1, -1, -1));
    p.setPen(QPen(QColor(255, 255, 255), 6));
    p.drawLine(QPointF(r.left(), r.height() * 0.65), QPointF(r.right(), r.height() * 0.35));
    p.drawLine(QPointF(r.width() * 0.35, r.top()), QPointF(r.width() * 0.45, r.bottom()));
    p.setPen(QPen(QColor(250, 215, 120), 4));
    p.drawLine(QPointF(r.left(), r.height() * 0.85), QPointF(r.right(), r.height() * 0.8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(160, 200, 235));
    p.drawEllipse(QRectF(r.width() * 0.65, r.height() * 0.55, r.width() * 0.3, r.height() * 0.2));
    // The pin.
    const QPointF spitze(r.center().x() + 6, r.center().y() + 10);
    QPainterPath nadel;
    nadel.moveTo(spitze);
    nadel.cubicTo(spitze + QPointF(-18, -18), spitze + QPointF(-14, -40), spitze + QPointF(0, -40));
    nadel.cubicTo(spitze + QPointF(14, -40), spitze + QPointF(18, -18), spitze);
    p.setBrush(QColor(200, 30, 30));
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.drawPath(nadel);
    p.setBrush(Qt::white);
    p.drawEllipse(spitze + QPointF(0, -28), 5, 5);
    return bild;
}

QPixmap Schild(const QSize& aGroesse)
{
    QPixmap bild = Leer(aGroesse);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal b = aGroesse.width();
    const qreal h = aGroesse.height();
    QPainterPath schild;
    schild.moveTo(b * 0.5, h * 0.06);
    schild.lineTo(b * 0.88, h * 0.2);
    schild.cubicTo(b * 0.88, h * 0.6, b * 0.7, h * 0.82, b * 0.5, h * 0.95);
    schild.cubicTo(b * 0.3, h * 0.82, b * 0.12, h * 0.6, b * 0.12, h * 0.2);
    schild.closeSubpath();
    QLinearGradient verlauf(0, 0, b, h);
    verlauf.setColorAt(0, Hellblau);
    verlauf.setColorAt(1, Blau);
    p.setBrush(verlauf);
    p.setPen(QPen(QColor(0, 40, 90), 2));
    p.drawPath(schild);
    // A lock on the shield.
    p.setPen(QPen(Qt::white, b * 0.06, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(b * 0.38, h * 0.28, b * 0.24, h * 0.26), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(b * 0.33, h * 0.41, b * 0.34, h * 0.27), 3, 3);
    p.setBrush(Blau);
    p.drawEllipse(QPointF(b * 0.5, h * 0.52), b * 0.04, b * 0.04);
    return bild;
}

QPixmap Netzwerk(const QSize& aGroesse)
{
    QPixmap bild = Leer(aGroesse);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal b = aGroesse.width();
    const qreal h = aGroesse.height();
    auto rechner = [&](QPointF aMitte) {
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(QColor(220, 225, 235));
        p.drawRoundedRect(QRectF(aMitte.x() - b * 0.14, aMitte.y() - h * 0.11, b * 0.28, h * 0.19), 2, 2);
        p.setBrush(Hellblau);
        p.drawRect(QRectF(aMitte.x() - b * 0.11, aMitte.y() - h * 0.085, b * 0.22, h * 0.13));
        p.setBrush(QColor(120, 120, 120));
        p.drawRect(QRectF(aMitte.x() - b * 0.06, aMitte.y() + h * 0.08, b * 0.12, h * 0.03));
    };
    const QPointF links(b * 0.2, h * 0.75);
    const QPointF rechts(b * 0.8, h * 0.75);
    const QPointF oben(b * 0.5, h * 0.22);
    p.setPen(QPen(QColor(110, 110, 110), 3, Qt::DashLine));
    p.drawLine(links, oben);
    p.drawLine(rechts, oben);
    rechner(links);
    rechner(rechts);
    p.setPen(QPen(QColor(0, 40, 90), 1.5));
    p.setBrush(QColor(120, 170, 220));
    p.drawEllipse(oben, b * 0.16, b * 0.16);
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(oben, b * 0.07, b * 0.16);
    p.drawLine(oben - QPointF(b * 0.16, 0), oben + QPointF(b * 0.16, 0));
    return bild;
}

QIcon Symbol(Symbolart aArt)
{
    // The printer is the one of the protocol page, so both print buttons look alike.
    if (aArt == Symbolart::Drucker)
        return DruckerBild();
    QPixmap bild = Leer(QSize(32, 32));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    switch (aArt) {
    case Symbolart::Drucker: break;
    case Symbolart::Senden:
    case Symbolart::Testsendung:
        p.setBrush(QColor(250, 245, 225));
        p.drawRect(QRectF(2, 8, 24, 17));
        p.drawLine(QPointF(2, 8), QPointF(14, 18));
        p.drawLine(QPointF(26, 8), QPointF(14, 18));
        p.setPen(Qt::NoPen);
        p.setBrush(aArt == Symbolart::Senden ? QColor(30, 140, 60) : QColor(230, 150, 20));
        p.drawPolygon(QPolygonF(QList<QPointF>{{18, 20}, {25, 20}, {25, 16}, {31, 23}, {25, 30}, {25, 26}, {18, 26}}));
        break;
    case Symbolart::Update:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 140, 60));
        p.drawEllipse(QRectF(2, 2, 28, 28));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF(QList<QPointF>{{13, 7}, {19, 7}, {19, 16}, {24, 16}, {16, 25}, {8, 16}, {13, 16}}));
        break;
    case Symbolart::Pruefen:
        // A sheet with a green tick.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 2, 19, 25));
        for (int y = 8; y <= 16; y += 4)
            p.drawLine(QPointF(8, y), QPointF(19, y));
        p.setPen(QPen(QColor(30, 140, 60), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QList<QPointF>{{13, 21}, {18, 27}, {29, 13}});
        break;
    case Symbolart::Speichern:
        // A sheet going down into a tray: the return as a file.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 2, 14, 15));
        p.setPen(Qt::NoPen);
        p.setBrush(Hellblau);
        p.drawPolygon(QPolygonF(QList<QPointF>{{13, 9}, {19, 9}, {19, 15}, {23, 15}, {16, 22}, {9, 15}, {13, 15}}));
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        p.setBrush(QColor(150, 160, 175));
        p.drawPolygon(
            QPolygonF(QList<QPointF>{{3, 19}, {8, 19}, {10, 24}, {22, 24}, {24, 19}, {29, 19}, {29, 29}, {3, 29}}));
        break;
    }
    return QIcon(bild);
}
} // namespace FensterBilder
