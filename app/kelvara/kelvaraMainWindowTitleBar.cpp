/*
 * Shows the project's name in a centred label and offers minimize, maximize and quit as actions.
 * Each action's trigger is passed on as a signal of the bar, which the main window connects to its
 * slots. The maximize action also flips its own icon and text.
 */
#include "kelvaraMainWindowTitleBar.h"
#include "kelvaraMainWindowTitleBar_p.h"

#include <moxCore/moxGlobal.h>
#include <moxGui/moxSpacer>

#include <QAction>
#include <QFileInfo>
#include <QLabel>

kelvaraMainWindowTitleBar::kelvaraMainWindowTitleBar(QWidget *parent)
    : QToolBar(parent), d(new kelvaraMainWindowTitleBarPrivate)
{
    addWidget(new moxSpacer(this, 0, 0));
    d->title = new QLabel(QStringLiteral("untitled"), this);
    // The label and the bar carry the same object name, so a style sheet rule for #titleBar
    // matches both.
    d->title->setObjectName(QStringLiteral("titleBar"));
    d->title->setAlignment(Qt::AlignCenter);
    addWidget(d->title);
    addWidget(new moxSpacer(this, 0, 0));

    d->minimize =
        new QAction(QIcon(QStringLiteral(":kelvara/pixmaps/minimize.png")), QStringLiteral("Minimize"), this);
    d->maximize =
        new QAction(QIcon(QStringLiteral(":kelvara/pixmaps/maximize.png")), QStringLiteral("Maximize"), this);
    d->quit = new QAction(QIcon(QStringLiteral(":kelvara/pixmaps/quit.png")), QStringLiteral("Quit"), this);
    connect(d->minimize, &QAction::triggered, this, &kelvaraMainWindowTitleBar::switchMinimizedScreen);
    connect(d->maximize, &QAction::triggered, this, &kelvaraMainWindowTitleBar::switchMaximizedScreen);
    // The window does not flip this button when it handles the signal above, so the click does it
    // here.
    connect(d->maximize, &QAction::triggered, this, &kelvaraMainWindowTitleBar::setIconMaximize);
    connect(d->quit, &QAction::triggered, this, &kelvaraMainWindowTitleBar::quitMainWindow);

    setObjectName(QStringLiteral("titleBar"));
    setOrientation(Qt::Horizontal);
    setFixedHeight(25);
    setIconSize(QSize(25, 25));
    setMovable(false);
    setFloatable(false);
    setStyleSheet(moxReadFile(QStringLiteral(":kelvara/kelvara.qss")));
}

kelvaraMainWindowTitleBar::~kelvaraMainWindowTitleBar()
{
    delete d;
}

void kelvaraMainWindowTitleBar::setTitle(const QString &path)
{
    // For "/data/plant.v2.kvr" the label shows "plant"; an empty path gives an empty label.
    d->title->setText(QFileInfo(path).baseName());
}

QString kelvaraMainWindowTitleBar::title() const
{
    return d->title->text();
}

QLabel *kelvaraMainWindowTitleBar::titleLabel() const
{
    return d->title;
}

QAction *kelvaraMainWindowTitleBar::minimizeAction() const
{
    return d->minimize;
}

QAction *kelvaraMainWindowTitleBar::maximizeAction() const
{
    return d->maximize;
}

QAction *kelvaraMainWindowTitleBar::quitAction() const
{
    return d->quit;
}

// The text is the only record of the state. The window calls this too, when it leaves the
// maximized state for full screen, so each change must flip it exactly once.
void kelvaraMainWindowTitleBar::setIconMaximize()
{
    if (d->maximize->text() != QLatin1String("Maximize")) {
        d->maximize->setIcon(QIcon(QStringLiteral(":kelvara/pixmaps/maximize.png")));
        d->maximize->setText(QStringLiteral("Maximize"));
    } else {
        d->maximize->setIcon(QIcon(QStringLiteral(":kelvara/pixmaps/unmaximize.png")));
        d->maximize->setText(QStringLiteral("Unmaximize"));
    }
}
