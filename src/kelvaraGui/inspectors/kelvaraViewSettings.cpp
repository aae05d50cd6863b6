/*
 * Picks the inspector that fits a view and slides it in and out beside a tool bar. updateView
 * swaps the inspector and works out the open width; onShowSettings then animates the stack's width
 * property between 0 and that value. The side pane's settings button drives the drawer, while its
 * export and full-screen requests are passed on as this frame's own signals.
 */
#include "kelvaraViewSettings.h"
#include "kelvaraViewSettings_p.h"

#include "kelvaraChartViewInspectorSettings.h"
#include "kelvaraPlot3DViewInspectorSettings.h"
#include "kelvaraPlotViewInspectorSettings.h"
#include "kelvaraStack.h"
#include "kelvaraViewSidePane.h"

#include <kelvaraPlot/kelvaraChartView>
#include <kelvaraPlot/kelvaraMultipleViews>
#include <kelvaraPlot/kelvaraPlot3DView>
#include <kelvaraPlot/kelvaraPlotView>

#include <QAction>
#include <QHBoxLayout>
#include <QPropertyAnimation>

kelvaraViewSettings::kelvaraViewSettings(QWidget *parent) : QFrame(parent), d(new kelvaraViewSettingsPrivate)
{
    d->stack = new kelvaraStack(this);
    // The drawer starts closed: at width 0 just the tool bar shows.
    d->stack->setWidth(0);
    d->sidePane = new kelvaraViewSidePane(this);

    QHBoxLayout *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->stack);
    layout->addWidget(d->sidePane);

    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    connect(d->sidePane, &kelvaraViewSidePane::showSettings, this, &kelvaraViewSettings::onShowSettings);
    connect(d->sidePane, &kelvaraViewSidePane::exportView, this, &kelvaraViewSettings::exportView);
    connect(d->sidePane, &kelvaraViewSidePane::switchFullScreen, this,
            &kelvaraViewSettings::switchFullScreen);
}

kelvaraViewSettings::~kelvaraViewSettings()
{
    // Frees the private data alone; the stack and the side pane are children, which Qt deletes
    // with the frame.
    delete d;
}

void kelvaraViewSettings::updateView(moxAbstractView *view)
{
    d->inspectorWidth = 10.0;
    // Deleting a page also takes it out of the stack. If there is no inspector, or it has already
    // gone, the guarded pointer yields null and delete does nothing.
    delete d->inspector.data();

    kelvaraAbstractViewInspectorSettings *inspector = nullptr;
    if (qobject_cast<kelvaraPlotView *>(view))
        inspector = new kelvaraPlotViewInspectorSettings(this);
    else if (qobject_cast<kelvaraPlot3DView *>(view))
        inspector = new kelvaraPlot3DViewInspectorSettings(this);
    else if (qobject_cast<kelvaraChartView *>(view) || qobject_cast<kelvaraMultipleViews *>(view))
        inspector = new kelvaraChartViewInspectorSettings(this);

    // Without an inspector the drawer has nothing to show: it stays closed and the button is off.
    d->sidePane->settingsAction()->setEnabled(inspector != nullptr);
    if (!inspector) {
        d->inspectorWidth = 0.0;
        return;
    }
    d->inspector = inspector;
    inspector->setView(view);
    d->stack->addWidget(inspector);
    d->stack->setCurrentWidget(inspector);
    // Measured after the view is set and the page added. A hint 240 wide gives 10 + 240 = 250,
    // which the next onShowSettings uses as its end value.
    d->inspectorWidth += inspector->sizeHint().width();
}

// Null while the stack has no page, since qobject_cast passes a null pointer through.
kelvaraAbstractViewInspectorSettings *kelvaraViewSettings::currentViewInspector()
{
    return qobject_cast<kelvaraAbstractViewInspectorSettings *>(d->stack->currentWidget());
}

bool kelvaraViewSettings::fullScreenState() const
{
    return d->sidePane->fullScreenState();
}

QSize kelvaraViewSettings::sizeHint() const
{
    return d->sidePane->size();
}

double kelvaraViewSettings::inspectorWidth() const
{
    return d->inspectorWidth;
}

kelvaraStack *kelvaraViewSettings::stack() const
{
    return d->stack;
}

kelvaraViewSidePane *kelvaraViewSettings::sidePane() const
{
    return d->sidePane;
}

// Both directions share the same end points. With an open width of 250, opening runs 0 to 250 and
// slows towards the end; closing plays the animation backward, 250 to 0, at an even pace.
void kelvaraViewSettings::onShowSettings(bool show)
{
    QPropertyAnimation *animation = new QPropertyAnimation(d->stack, "width");
    animation->setDuration(1000);
    animation->setStartValue(0);
    animation->setEndValue(d->inspectorWidth);
    if (show) {
        animation->setEasingCurve(QEasingCurve::OutQuad);
        animation->setDirection(QAbstractAnimation::Forward);
    } else {
        animation->setEasingCurve(QEasingCurve::Linear);
        animation->setDirection(QAbstractAnimation::Backward);
    }
    // The animation has no parent, so it must delete itself when it ends.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
