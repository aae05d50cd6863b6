/*
 * Shows a borrowed view widget after a settings drawer in one row without margins. setView() first
 * hands back the old widget and cuts its export connection, then points the drawer at the new view
 * and adds its widget. The destructor makes the same hand-back.
 */
#include "kelvaraViewLayout.h"
#include "kelvaraViewLayout_p.h"

#include <kelvaraGui/kelvaraAbstractViewInspectorSettings>
#include <kelvaraGui/kelvaraViewSettings>

#include <moxCore/moxAbstractView>

#include <QHBoxLayout>

kelvaraViewLayout::kelvaraViewLayout(QWidget *parent) : QFrame(parent), d(new kelvaraViewLayoutPrivate)
{
    d->settings = new kelvaraViewSettings(this);

    d->layout = new QHBoxLayout(this);
    d->layout->setContentsMargins(0, 0, 0, 0);
    d->layout->setSpacing(0);
    d->layout->addWidget(d->settings);

    connect(d->settings, &kelvaraViewSettings::switchFullScreen, this,
            &kelvaraViewLayout::onSwitchFullScreen);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setObjectName(QStringLiteral("frameViewLayout"));
}

kelvaraViewLayout::~kelvaraViewLayout()
{
    // Has to run before the QFrame destructor, which deletes the child widgets still parented here
    // and would take the borrowed one with them.
    giveBackWidget();
    delete d;
}

void kelvaraViewLayout::giveBackWidget()
{
    QWidget *widget = d->widget.data();
    d->widget.clear();
    // A widget reparented since, for example into another cell, is left alone: hiding it here
    // would blank it where it now stands.
    if (!widget || widget->parentWidget() != this)
        return;
    d->layout->removeWidget(widget);
    widget->hide();
    widget->setParent(nullptr);
}

void kelvaraViewLayout::setView(moxAbstractView *view)
{
    giveBackWidget();
    if (d->exportConnection)
        disconnect(d->exportConnection);

    d->view = view;
    // A view without onExport() is still shown; its export button then does nothing.
    if (view && view->metaObject()->indexOfSlot("onExport()") >= 0)
        d->exportConnection = connect(d->settings, SIGNAL(exportView()), view, SLOT(onExport()));
    d->settings->updateView(view);

    if (QWidget *widget = view ? view->widget() : nullptr) {
        d->widget = widget;
        d->layout->addWidget(widget);
        widget->show();
    }
}

moxAbstractView *kelvaraViewLayout::view() const
{
    return d->view;
}

void kelvaraViewLayout::showSettings(bool visible)
{
    d->settings->setVisible(visible);
}

void kelvaraViewLayout::updateView()
{
    // The view is held by a guarded pointer, so a view destroyed elsewhere reads as null here and
    // the inspector is not refreshed for it.
    if (!d->view)
        return;
    if (kelvaraAbstractViewInspectorSettings *inspector = d->settings->currentViewInspector())
        inspector->update();
}

bool kelvaraViewLayout::fullScreenState() const
{
    return d->settings->fullScreenState();
}

kelvaraViewSettings *kelvaraViewLayout::settings() const
{
    return d->settings;
}

void kelvaraViewLayout::onSwitchFullScreen(bool fullScreen)
{
    emit switchFullScreen(this, fullScreen);
}
