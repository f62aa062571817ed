#include "protocol/Bilder.h"

#include <QList>
#include <QPainter>
#include <QPixmap>

#include <functional>

namespace {
const QColor Linie(40, 60, 90);

// Every picture is drawn on a 32 x 32 grid.
QIcon Zeichne(const std::function<void(QPainter&)>& aMalen)
{
    QPixmap bild(32, 32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Linie, 2));
    aMalen(p);
    p.end();
    return QIcon(bild);
}
} // namespace

QIcon LupenBild()
{
    return Zeichne([](QPainter& p) {
        p.setBrush(QColor(200, 225, 250));
        p.drawEllipse(QRectF(4, 4, 17, 17));
        p.setPen(QPen(Linie, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19, 19), QPointF(28, 28));
    });
}

QIcon DruckerBild()
{
    return Zeichne([](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 3, 14, 10));
        p.setBrush(QColor(150, 160, 175));
        p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 19, 14, 10));
        p.drawLine(QPointF(12, 23), QPointF(20, 23));
        p.drawLine(QPointF(12, 26), QPointF(20, 26));
    });
}

QIcon BriefBild()
{
    return Zeichne([](QPainter& p) {
        p.setBrush(QColor(250, 240, 200));
        p.drawRect(QRectF(3, 8, 26, 17));
        p.drawPolyline(QList<QPointF>{{3, 8}, {16, 18}, {29, 8}});
    });
}

QIcon AnsichtBild()
{
    return Zeichne([](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 3, 20, 26));
        for (int y = 9; y <= 21; y += 4)
            p.drawLine(QPointF(7, y), QPointF(19, y));
        p.setBrush(QColor(200, 225, 250));
        p.drawEllipse(QRectF(15, 14, 11, 11));
        p.setPen(QPen(Linie, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(24, 24), QPointF(29, 29));
    });
}
