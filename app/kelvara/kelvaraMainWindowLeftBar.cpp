/*
 * Builds the vertical tool bar at the left and turns clicks on its open and save buttons into the
 * bar's own signals. It touches no file itself: the main window connects those signals to its
 * project slots.
 */
#include "kelvaraMainWindowLeftBar.h"
#include "kelvaraMainWindowLeftBar_p.h"

#include <moxCore/moxGlobal.h>
#include <moxGui/moxSpacer>

#include <QAction>
#include <QWhatsThis>

kelvaraMainWindowLeftBar::kelvaraMainWindowLeftBar(QWidget *parent)
    : QToolBar(parent), d(new kelvaraMainWindowLeftBarPrivate)
{
    addWidget(new moxSpacer(this, 0, 20));
    d->open = addAction(QIcon(QStringLiteral(":kelvara/pixmaps/open.png")), QStringLiteral("Open project"));
    d->save = addAction(QIcon(QStringLiteral(":kelvara/pixmaps/save.png")), QStringLiteral("Save project"));
    addWidget(new moxSpacer(this, 0, 10));
    // The action that Qt makes here enters What's This mode by itself, so it needs no connection
    // and no place in the private object.
    QAction *whatsThis = QWhatsThis::createAction(this);
    whatsThis->setIcon(QIcon(QStringLiteral(":kelvara/pixmaps/whatsthis.png")));
    addAction(whatsThis);
    connect(d->open, &QAction::triggered, this, &kelvaraMainWindowLeftBar::openProject);
    connect(d->save, &QAction::triggered, this, &kelvaraMainWindowLeftBar::saveProject);

    setObjectName(QStringLiteral("leftBar"));
    setOrientation(Qt::Vertical);
    setFixedWidth(25);
    setIconSize(QSize(24, 24));
    setMovable(false);
    setFloatable(false);
    setStyleSheet(moxReadFile(QStringLiteral(":kelvara/kelvara.qss")));
}

kelvaraMainWindowLeftBar::~kelvaraMainWindowLeftBar()
{
    // The actions are children of the bar and outlive this call.
    delete d;
}

QAction *kelvaraMainWindowLeftBar::openAction() const
{
    return d->open;
}

QAction *kelvaraMainWindowLeftBar::saveAction() const
{
    return d->save;
}
