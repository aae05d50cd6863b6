/*
 * Cuts the surface held by a surface view at each requested level and emits the resulting lines as
 * two coordinate lists plus a list of legends. The constructor registers the ports, and run()
 * checks the inputs, picks the legend prefix, refills the lists kept in the private object and
 * hands their addresses to the emitters. Entry i of the three lists describes the same line.
 */
#include "kelvaraComposerNodePlot3DIsolines.h"
#include "kelvaraComposerNodePlot3DIsolines_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <QStringList>
#include <kelvaraPlot/kelvaraPlot3DView>

namespace {
const kelvaraComposerNodeTable table("kelvaraPlot3DIsolines", "Surface Plot Isolines",
                                     {"Surface Plot View", "X Index", "Y Index", "Z Values"},
                                     {"List of x vector", "List of y vector", "List of legends"},
                                     kelvaraComposerNodeTable::FrameworkLabel);
}

kelvaraComposerNodePlot3DIsolines::kelvaraComposerNodePlot3DIsolines()
    : d(new kelvaraComposerNodePlot3DIsolinesPrivate)
{
    // Ports are appended in the order of the labels in the table above, so a change to one order
    // needs the same change to the other.
    appendReceiver(&d->i0);
    d->i0.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendReceiver(&d->i1);
    appendReceiver(&d->i2);
    appendReceiver(&d->i3);
    d->i3.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendEmitter(&d->o0);
    appendEmitter(&d->o1);
    appendEmitter(&d->o2);
}

kelvaraComposerNodePlot3DIsolines::~kelvaraComposerNodePlot3DIsolines()
{
    // These are null if no run got as far as allocating them, and deleting null does nothing.
    delete d->xs;
    delete d->ys;
    delete d->legends;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodePlot3DIsolines, table)

void kelvaraComposerNodePlot3DIsolines::run()
{
    using namespace kelvaraComposerSupport;
    if (missing(d->i0)) {
        moxWarn().noquote() << "no view specified in Surface Plot Isolines node!";
        return;
    }
    // Without index inputs the lines are taken over axes 0 and 1.
    const int first = missing(d->i1) ? 0 : low32(*value(d->i1));
    const int second = missing(d->i2) ? 1 : low32(*value(d->i2));
    const moxContainerVector<double> *levels = value(d->i3);
    if (!levels) {
        moxWarn().noquote() << "no vector y speficied in Surface Plot Isolines node!";
        return;
    }
    kelvaraPlot3DView *view = qobject_cast<kelvaraPlot3DView *>(value(d->i0));
    if (!view) {
        moxWarn().noquote()
            << "the view on \"Surface Plot View\" is not a surface view in Surface Plot Isolines node!";
        return;
    }
    // The axis not used as X or Y names the legend. Indexes 0 and 1 leave 2, "Value function"; 0
    // and 2 leave 1, "Spot". Equal indexes leave two axes and the higher one is taken, so 0 and 0
    // give 2.
    QList<int> axes{0, 1, 2};
    axes.removeAll(first);
    axes.removeAll(second);
    const int remaining = axes.isEmpty() ? 2 : axes.last();
    const QString prefix = remaining == 0   ? QStringLiteral("Emission = ")
                           : remaining == 1 ? QStringLiteral("Spot = ")
                                            : QStringLiteral("Value function = ");
    // The lists are allocated once and then reused, so the emitted pointers stay the same from run
    // to run. The returns above come before this point and leave the earlier results in place.
    if (!d->xs) {
        d->xs = new QList<QVector<double>>;
        d->ys = new QList<QVector<double>>;
        d->legends = new QStringList;
    } else {
        d->xs->clear();
        d->ys->clear();
        d->legends->clear();
    }
    QList<QVector<double>> firstAxis;
    QList<QVector<double>> secondAxis;
    for (long long k = 0; k < levels->count(); ++k) {
        const double level = levels->at(k);
        view->isolines(first, second, level, firstAxis, secondAxis);
        // Only lines with both coordinate vectors are kept.
        const int lines = qMin(firstAxis.size(), secondAxis.size());
        for (int i = 0; i < lines; ++i) {
            d->xs->append(firstAxis.at(i));
            d->ys->append(secondAxis.at(i));
            // A level that gives three separate lines adds the same legend three times, which
            // keeps the lists equally long.
            d->legends->append(prefix + QString::number(level, 'g', 6));
        }
    }
    d->o0.setData(d->xs);
    d->o1.setData(d->ys);
    d->o2.setData(d->legends);
}
