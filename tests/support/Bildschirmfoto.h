#pragma once
// What the window tests check on a shown window: no visible text is cut, no control lies on top of
// another, and the picture is drawn. The pictures themselves are kept only when ELSTER_BILDER names a
// folder (to look at them after a run); otherwise nothing is written.

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QWidget>

namespace Bildschirm {

// Visible labels and buttons of aFenster whose one-line text is wider than the room they have.
inline QStringList AbgeschnitteneTexte(const QWidget* aFenster)
{
    QStringList funde;
    for (const QLabel* l : aFenster->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(aFenster) || l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText
            || l->text().contains(QLatin1Char('<')) || !l->pixmap().isNull())
            continue;
        const QFontMetrics fm(l->font());
        for (const QString& zeile : l->text().split(QLatin1Char('\n'))) {
            const int breite = fm.horizontalAdvance(zeile);
            if (breite > l->contentsRect().width() - 2 * l->margin() - l->indent())
                funde << QStringLiteral("%1 \"%2\" (%3 > %4)")
                             .arg(l->objectName(), zeile)
                             .arg(breite)
                             .arg(l->contentsRect().width());
        }
    }
    for (const QToolButton* b : aFenster->findChildren<QToolButton*>()) {
        // A button with its caption under its icon shortens the caption to the room it has.
        if (!b->isVisibleTo(aFenster) || b->text().isEmpty() || b->toolButtonStyle() != Qt::ToolButtonTextUnderIcon)
            continue;
        for (const QString& zeile : b->text().split(QLatin1Char('\n'))) {
            const int breite = b->fontMetrics().horizontalAdvance(zeile) + 6;
            if (breite > b->width())
                funde << QStringLiteral("%1 \"%2\" (%3 > %4)").arg(b->objectName(), zeile).arg(breite).arg(b->width());
        }
    }
    for (const QAbstractButton* b : aFenster->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(aFenster) || b->text().isEmpty()
            || (!qobject_cast<const QCheckBox*>(b) && !qobject_cast<const QRadioButton*>(b)))
            continue;
        // Check boxes and radio buttons draw their text beside the indicator.
        const int indikator = b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b)
            + b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
        QString text = b->text();
        text.remove(QLatin1Char('&'));
        const int breite = QFontMetrics(b->font()).horizontalAdvance(text) + indikator;
        if (breite > b->width())
            funde << QStringLiteral("%1 \"%2\" (%3 > %4)").arg(b->objectName(), text).arg(breite).arg(b->width());
    }
    return funde;
}

// Whether aLayout, or a layout inside it, places aWidget.
inline bool Platziert(const QLayout* aLayout, const QWidget* aWidget)
{
    if (!aLayout)
        return false;
    for (int i = 0; i < aLayout->count(); ++i) {
        QLayoutItem* eintrag = aLayout->itemAt(i);
        if (eintrag->widget() == aWidget || Platziert(eintrag->layout(), aWidget))
            return true;
    }
    return false;
}

// Visible controls of aFenster, placed by a layout, that lie on top of a sibling or reach beyond the
// widget that holds them. The inner parts of Qt's own composite widgets are not looked at.
inline QStringList UeberlappendeSteuerelemente(const QWidget* aFenster)
{
    QStringList funde;
    QList<const QWidget*> platziert;
    for (const QWidget* w : aFenster->findChildren<QWidget*>())
        if (w->isVisibleTo(aFenster) && !w->isWindow() && w->parentWidget()
            && Platziert(w->parentWidget()->layout(), w))
            platziert << w;
    const auto name = [](const QWidget* w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };
    for (qsizetype i = 0; i < platziert.size(); ++i) {
        const QWidget* a = platziert[i];
        if (!a->parentWidget()->rect().contains(a->geometry()))
            funde << QStringLiteral("%1 reicht über %2 hinaus").arg(name(a), name(a->parentWidget()));
        for (qsizetype j = i + 1; j < platziert.size(); ++j) {
            const QWidget* b = platziert[j];
            if (a->parentWidget() == b->parentWidget() && a->geometry().intersects(b->geometry()))
                funde << QStringLiteral("%1 / %2").arg(name(a), name(b));
        }
    }
    return funde;
}

// A picture that was really drawn holds more than a handful of colours (text, frames, background).
inline int Farben(const QPixmap& aBild)
{
    const QImage bild = aBild.toImage();
    QSet<QRgb> farben;
    for (int y = 0; y < bild.height() && farben.size() < 64; y += 3)
        for (int x = 0; x < bild.width() && farben.size() < 64; x += 3)
            farben.insert(bild.pixel(x, y));
    return int(farben.size());
}

// Keeps the picture under aName in the folder ELSTER_BILDER names; true when nothing is to be kept.
inline bool Behalte(const QPixmap& aBild, const QString& aName)
{
    const QString ordner = qEnvironmentVariable("ELSTER_BILDER");
    if (ordner.isEmpty())
        return true;
    QDir().mkpath(ordner);
    return aBild.save(QDir(ordner).filePath(aName + QStringLiteral(".png")));
}

} // namespace Bildschirm
