/*
 * Sets up a vertical tool bar, 25 pixels wide and without actions, which shares the style sheet of
 * the other bars and owns its private object.
 */
#include "kelvaraMainWindowRightBar.h"
#include "kelvaraMainWindowRightBar_p.h"

#include <moxCore/moxGlobal.h>

kelvaraMainWindowRightBar::kelvaraMainWindowRightBar(QWidget *parent)
    : QToolBar(parent), d(new kelvaraMainWindowRightBarPrivate)
{
    setObjectName(QStringLiteral("rightBar"));
    setOrientation(Qt::Vertical);
    setFixedWidth(25);
    setIconSize(QSize(24, 24));
    setMovable(false);
    setFloatable(false);
    setStyleSheet(moxReadFile(QStringLiteral(":kelvara/kelvara.qss")));
}

kelvaraMainWindowRightBar::~kelvaraMainWindowRightBar()
{
    delete d;
}
