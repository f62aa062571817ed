#include "app/fenster/PruefenKnopf.h"

#include <QAction>
#include <QStyle>

PruefenKnopf::PruefenKnopf(QToolButton* aNachbar, QAction* aAktion) : QToolButton(aNachbar->parentWidget())
{
    setObjectName(QStringLiteral("ElsterPruefenBtn"));
    setIconSize(aNachbar->iconSize());
    setToolButtonStyle(aNachbar->toolButtonStyle());
    setAutoRaise(aNachbar->autoRaise());
    if (aAktion->icon().isNull())
        aAktion->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    setDefaultAction(aAktion);
    const QRect platz = aNachbar->geometry();
    setGeometry(platz.right() + 5, platz.top(), 84, platz.height());
    show();
}
