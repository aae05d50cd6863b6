/*
 * Collects curves and histograms from the input ports, adds them to one plot view and emits that
 * view. run does no drawing itself: it emits runned, which is connected to onRun. onRun finds the
 * view, adds the items while it unites their axis intervals, then sets titles and scales. With
 * nothing to draw or no view it returns early and leaves the emitter as it was.
 */
#include "kelvaraComposerNodePlotView.h"
#include "kelvaraComposerNodePlotView_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <QCoreApplication>
#include <kelvaraPlot/kelvaraPlotHistogram.h>
#include <kelvaraPlot/kelvaraPlotView.h>
#include <qwt_interval.h>

namespace {
const kelvaraComposerNodeTable table("kelvaraPlotView", "Plot view",
                                     {"Title", "X axis title", "Y axis title", "Histograms", "Curves",
                                      "Object view name"},
                                     {"View"}, kelvaraComposerNodeTable::FrameworkLabel);
}

kelvaraComposerNodePlotView::kelvaraComposerNodePlotView()
    : QObject(), moxComposerNodeLeafView(), d(new kelvaraComposerNodePlotViewPrivate)
{
    appendReceiver(&d->i0);
    appendReceiver(&d->i1);
    appendReceiver(&d->i2);
    appendReceiver(&d->i3);
    d->i3.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendReceiver(&d->i4);
    d->i4.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendReceiver(&d->i5);
    appendEmitter(&d->o0);
    // An auto connection: onRun executes at once if run is called in the thread the node lives in,
    // and is queued to that thread otherwise.
    connect(this, &kelvaraComposerNodePlotView::runned, this, &kelvaraComposerNodePlotView::onRun);
}

kelvaraComposerNodePlotView::~kelvaraComposerNodePlotView()
{
    delete d;
}

bool kelvaraComposerNodePlotView::isAbstractView() const
{
    return true;
}

QString kelvaraComposerNodePlotView::abstractViewType() const
{
    // Repeats the first entry of the table, so a rename has to cover both.
    return QStringLiteral("kelvaraPlotView");
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodePlotView, table)

void kelvaraComposerNodePlotView::onRun()
{
    using namespace kelvaraComposerSupport;
    if (missing(d->i3) && missing(d->i4)) {
        moxWarn().noquote() << "no curve or histogram specified in PlotView node!";
        return;
    }
    QString name;
    kelvaraPlotView *view = findView<kelvaraPlotView>(this, d->view, d->i5, name);
    if (!view) {
        moxWarn().noquote() << "no implementation specified in PlotView node!";
        return;
    }
    // A view is emptied if findView left the name empty; a named one keeps what it already shows,
    // which the ranges below then have to cover.
    if (name.isEmpty())
        view->clear();
    QwtInterval xRange, yRange; // invalid: maximum below minimum
    if (!d->i4.isEmpty()) {
        for (kelvaraPlotCurves *list : d->i4.allData()) {
            if (!list)
                continue;
            // Curves already in the view count too, so the new scale does not cut them off: a
            // shown range of 0 to 5 and a new one of 3 to 8 give 0 to 8.
            for (kelvaraPlotCurve *shown : view->plotCurveList()) {
                xRange = xRange | shown->intervalAxisX();
                yRange = yRange | shown->intervalAxisY();
            }
            for (kelvaraPlotCurve *curve : *list) {
                *view << curve;
                xRange = xRange | curve->intervalAxisX();
                yRange = yRange | curve->intervalAxisY();
            }
        }
    }
    if (!d->i3.isEmpty()) {
        for (kelvaraPlotHistogram *histogram : d->i3.allData()) {
            if (!histogram)
                continue;
            *view << histogram;
            xRange = xRange | histogram->intervalAxisX();
            yRange = yRange | histogram->intervalAxisY();
            // Set anew for each histogram, so with several of them the data size of the last one
            // stays as the limit.
            view->setAxisMaxMinorX(0);
            view->setAxisMaxMajorX(histogram->dataSize());
        }
    }
    if (const QString *title = value(d->i0))
        view->setTitle(*title);
    if (const QString *title = value(d->i1))
        view->setAxisTitleX(*title);
    if (const QString *title = value(d->i2))
        view->setAxisTitleY(*title);
    // Both scales depend on the x range: if it is invalid or has no width, such as 2 to 2, the y
    // scale is not set either.
    if (xRange.isValid() && xRange.maxValue() > xRange.minValue()) {
        view->setAxisScaleX(xRange);
        view->setAxisScaleY(yRange);
    }
    view->updateZoom();
    view->update();
    d->o0.setData(view);
}

void kelvaraComposerNodePlotView::run()
{
    emit runned();
    QCoreApplication::processEvents();
}
