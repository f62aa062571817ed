#include "protocol/fenster/EmoticonMemoStyler.h"

#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QTextBlock>

EmoticonMemoStyler::EmoticonMemoStyler(QTextDocument* aDokument) : QSyntaxHighlighter(aDokument) { }

const QStringList& EmoticonMemoStyler::Tokens()
{
    static const QStringList tokens = {
        QStringLiteral(":$"), QStringLiteral(":("), QStringLiteral(":)"), QStringLiteral(":@"), QStringLiteral(":|"),
        QStringLiteral(":d"), QStringLiteral(":o"), QStringLiteral(":p"), QStringLiteral(":s"), QStringLiteral(";)")};
    return tokens;
}

QList<Tokenstelle> EmoticonMemoStyler::FindeTokens(const QString& aZeile)
{
    QList<Tokenstelle> stellen;
    for (int i = 0; i + 1 < aZeile.size(); ++i) {
        const QString paar = aZeile.mid(i, 2);
        if (Tokens().contains(paar)) {
            stellen.append({i, paar});
            ++i;
        }
    }
    return stellen;
}

void EmoticonMemoStyler::highlightBlock(const QString& aText)
{
    QTextCharFormat unsichtbar;
    unsichtbar.setForeground(Qt::transparent);
    for (const Tokenstelle& stelle : FindeTokens(aText))
        setFormat(stelle.Position, 2, unsichtbar);
}

void EmoticonMemoStyler::ZeichneGesicht(QPainter& aPainter, const QRectF& aRechteck, const QString& aToken)
{
    // Drawn on a 100 x 100 grid scaled into the rectangle.
    aPainter.save();
    aPainter.setRenderHint(QPainter::Antialiasing);
    aPainter.translate(aRechteck.topLeft());
    aPainter.scale(aRechteck.width() / 100.0, aRechteck.height() / 100.0);

    const bool zornig = aToken == QStringLiteral(":@");
    const QColor linie(90, 55, 0);
    const QColor mund(110, 30, 20);
    aPainter.setPen(QPen(linie, 6));
    aPainter.setBrush(zornig ? QColor(240, 90, 40) : QColor(255, 210, 30));
    aPainter.drawEllipse(QRectF(4, 4, 92, 92));

    if (aToken == QStringLiteral(":$")) {
        aPainter.setPen(Qt::NoPen);
        aPainter.setBrush(QColor(240, 100, 100));
        aPainter.drawEllipse(QRectF(16, 52, 18, 12));
        aPainter.drawEllipse(QRectF(66, 52, 18, 12));
    }

    // Eyes; ";)" winks with the right eye.
    aPainter.setPen(Qt::NoPen);
    aPainter.setBrush(linie);
    aPainter.drawEllipse(QRectF(28, 28, 13, 16));
    if (aToken == QStringLiteral(";)")) {
        aPainter.setPen(QPen(linie, 7, Qt::SolidLine, Qt::RoundCap));
        aPainter.drawLine(QPointF(58, 38), QPointF(73, 38));
    } else {
        aPainter.drawEllipse(QRectF(59, 28, 13, 16));
    }
    if (zornig) {
        aPainter.setPen(QPen(linie, 7, Qt::SolidLine, Qt::RoundCap));
        aPainter.drawLine(QPointF(24, 18), QPointF(44, 27));
        aPainter.drawLine(QPointF(76, 18), QPointF(56, 27));
    }

    aPainter.setBrush(Qt::NoBrush);
    aPainter.setPen(QPen(mund, 7, Qt::SolidLine, Qt::RoundCap));
    const QChar art = aToken.size() == 2 ? aToken.at(1) : QChar();
    if (art == QLatin1Char(')')) {
        aPainter.drawArc(QRectF(26, 36, 48, 40), 200 * 16, 140 * 16);
    } else if (art == QLatin1Char('(') || art == QLatin1Char('@')) {
        aPainter.drawArc(QRectF(28, 62, 44, 30), 25 * 16, 130 * 16);
    } else if (art == QLatin1Char('|') || art == QLatin1Char('$')) {
        aPainter.drawLine(QPointF(32, 70), QPointF(68, 70));
    } else if (art == QLatin1Char('d')) {
        aPainter.setPen(QPen(mund, 4));
        aPainter.setBrush(mund);
        aPainter.drawChord(QRectF(24, 40, 52, 42), 180 * 16, 180 * 16);
    } else if (art == QLatin1Char('o')) {
        aPainter.setBrush(mund);
        aPainter.drawEllipse(QRectF(40, 58, 20, 24));
    } else if (art == QLatin1Char('p')) {
        aPainter.drawLine(QPointF(30, 64), QPointF(70, 64));
        aPainter.setPen(Qt::NoPen);
        aPainter.setBrush(QColor(230, 70, 90));
        aPainter.drawChord(QRectF(44, 52, 22, 30), 180 * 16, 180 * 16);
    } else if (art == QLatin1Char('s')) {
        QPainterPath welle(QPointF(28, 70));
        welle.cubicTo(QPointF(40, 58), QPointF(48, 58), QPointF(50, 70));
        welle.cubicTo(QPointF(52, 82), QPointF(62, 82), QPointF(72, 68));
        aPainter.drawPath(welle);
    }
    aPainter.restore();
}

EmoticonMemo::EmoticonMemo(QWidget* aParent) : QPlainTextEdit(aParent), mStyler(new EmoticonMemoStyler(document())) { }

QList<EmoticonMemo::Gesicht> EmoticonMemo::SichtbareGesichter() const
{
    QList<Gesicht> gesichter;
    const int hoehe = viewport()->height();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF geometrie = blockBoundingGeometry(block).translated(contentOffset());
        if (geometrie.top() > hoehe)
            break;
        for (const Tokenstelle& stelle : EmoticonMemoStyler::FindeTokens(block.text())) {
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + stelle.Position);
            const QRect anfang = cursorRect(cursor);
            cursor.setPosition(block.position() + stelle.Position + 2);
            const QRect ende = cursorRect(cursor);
            const int seite = qMax(8, anfang.height() - 2);
            const int mitte = (anfang.left() + ende.left()) / 2;
            gesichter.append({QRect(mitte - seite / 2, anfang.center().y() - seite / 2, seite, seite), stelle.Token});
        }
    }
    return gesichter;
}

void EmoticonMemo::paintEvent(QPaintEvent* aEvent)
{
    QPlainTextEdit::paintEvent(aEvent);
    QPainter painter(viewport());
    for (const Gesicht& gesicht : SichtbareGesichter())
        if (gesicht.Flaeche.intersects(aEvent->rect()))
            EmoticonMemoStyler::ZeichneGesicht(painter, gesicht.Flaeche, gesicht.Token);
}
