/*
 * Builds the lower tool bar and keeps its full-screen button in step with the window. A click
 * first flips the button's icon and text, then emits switchFullScreen for the window to act on.
 * The window also calls setIconFullScreen() when full screen changes without a click.
 */
#include "kelvaraMainWindowBottomBar.h"
#include "kelvaraMainWindowBottomBar_p.h"

#include <moxCore/moxGlobal.h>
#include <moxGui/moxSpacer>

#include <QAction>
#include <QSizeGrip>

kelvaraMainWindowBottomBar::kelvaraMainWindowBottomBar(QWidget *parent)
    : QToolBar(parent), d(new kelvaraMainWindowBottomBarPrivate)
{
    addWidget(new moxSpacer(this, 0, 0));
    // Enabled and connected to nothing.
    addAction(QIcon(QStringLiteral(":kelvara/icons/kelvara.png")), QStringLiteral("Kelvara"));
    addWidget(new moxSpacer(this, 0, 0));
    d->fullScreen = addAction(QIcon(QStringLiteral(":kelvara/pixmaps/fullscreen.png")),
                              QStringLiteral("Show fullscreen"));
    d->fullScreen->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_F));
    addWidget(new QSizeGrip(this));
    // Slots run in the order they were connected, so the button already shows its new state when
    // the window switches.
    connect(d->fullScreen, &QAction::triggered, this, &kelvaraMainWindowBottomBar::setIconFullScreen);
    connect(d->fullScreen, &QAction::triggered, this, &kelvaraMainWindowBottomBar::switchFullScreen);

    setObjectName(QStringLiteral("bottomBar"));
    setOrientation(Qt::Horizontal);
    setFixedHeight(25);
    setIconSize(QSize(50, 50));
    setMovable(false);
    setFloatable(false);
    setStyleSheet(moxReadFile(QStringLiteral(":kelvara/kelvara.qss")));
}

kelvaraMainWindowBottomBar::~kelvaraMainWindowBottomBar()
{
    delete d;
}

QAction *kelvaraMainWindowBottomBar::fullScreenAction() const
{
    return d->fullScreen;
}

// Flips whatever is shown without asking the window, so it must run exactly once for each change
// of state.
void kelvaraMainWindowBottomBar::setIconFullScreen()
{
    if (d->fullScreen->text() != QLatin1String("Show fullscreen")) {
        d->fullScreen->setIcon(QIcon(QStringLiteral(":kelvara/pixmaps/fullscreen.png")));
        d->fullScreen->setText(QStringLiteral("Show fullscreen"));
    } else {
        d->fullScreen->setIcon(QIcon(QStringLiteral(":kelvara/pixmaps/restore.png")));
        d->fullScreen->setText(QStringLiteral("Restore view"));
    }
}
