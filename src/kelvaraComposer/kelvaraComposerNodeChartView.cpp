/*
 * Feeds a chart view from a composer node's input ports. run() only emits runned(), which the
 * constructor connects to onRun(); that slot checks the inputs, finds the view, clears it, applies
 * title, names, colours and data, and puts the view on the output port. Ports are appended in the
 * order of the labels in the table, so the two lists have to change together.
 */
#include "kelvaraComposerNodeChartView.h"
#include "kelvaraComposerNodeChartView_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <QCoreApplication>
#include <kelvaraPlot/kelvaraChartView.h>

namespace {
const kelvaraComposerNodeTable table("kelvaraChartView", "Chart view",
                                     {"Title", "Titles list", "Colors list", "Values", "String values",
                                      "Object view name"},
                                     {"View"}, kelvaraComposerNodeTable::FrameworkLabel);
}

kelvaraComposerNodeChartView::kelvaraComposerNodeChartView()
    : QObject(), moxComposerNodeLeafView(), d(new kelvaraComposerNodeChartViewPrivate)
{
    appendReceiver(&d->i0);
    appendReceiver(&d->i1);
    appendReceiver(&d->i2);
    appendReceiver(&d->i3);
    appendReceiver(&d->i4);
    appendReceiver(&d->i5);
    appendEmitter(&d->o0);
    connect(this, &kelvaraComposerNodeChartView::runned, this, &kelvaraComposerNodeChartView::onRun);
}

kelvaraComposerNodeChartView::~kelvaraComposerNodeChartView()
{
    delete d;
}

bool kelvaraComposerNodeChartView::isAbstractView() const
{
    return true;
}

QString kelvaraComposerNodeChartView::abstractViewType() const
{
    return QStringLiteral("kelvaraChartView");
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeChartView, table)

void kelvaraComposerNodeChartView::onRun()
{
    using namespace kelvaraComposerSupport;
    // One kind of values is enough. With neither, the node stops before a view is looked up or
    // cleared.
    if (missing(d->i3) && missing(d->i4)) {
        moxWarn().noquote() << "no values of file specified in ChartView node!";
        return;
    }
    QString name;
    kelvaraChartView *view = findView<kelvaraChartView>(this, d->view, d->i5, name);
    if (!view) {
        moxWarn().noquote() << "no implementation specified in ChartView node!";
        return;
    }
    // The clear comes before the setters. Title, names and colours are optional, and each setter
    // is called only if its port yields a value.
    view->clear();
    if (const QString *t = value(d->i0))
        view->setTitle(*t);
    if (const QStringList *names = value(d->i1))
        view->setNames(*names);
    if (const QStringList *colours = value(d->i2))
        view->setColors(*colours);
    // String values win: with both ports filled only i4 is read, and i3 is consulted only when i4
    // is empty.
    if (!d->i4.isEmpty()) {
        if (const QStringList *values = value(d->i4))
            view->setData(*values);
    } else if (const QVector<double> *values = value(d->i3)) {
        view->setData(*values);
    }
    view->update();
    d->o0.setData(view);
}

void kelvaraComposerNodeChartView::run()
{
    // With Qt's default connection type, onRun() runs inside this emit when the caller is in the
    // node's own thread, and is queued to that thread otherwise.
    emit runned();
    QCoreApplication::processEvents();
}
