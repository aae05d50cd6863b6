/*
 * Runs a calibration process as a node: it gathers a spot model, price data, parameter bounds and
 * an optimizer from its receivers, hands them to the process, updates it and publishes the
 * results. The four main inputs are required, and the run stops with a debug message at the first
 * one missing. The other settings are optional and are passed on only when present. The process
 * comes from the base class, so this node neither creates nor deletes it.
 */
#include "kelvaraComposerNodeCalibration.h"
#include "kelvaraComposerNodeCalibration_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <QTime>
#include <kelvaraCore/kelvaraAbstractCalibration.h>

namespace {
// Labels follow the order in which the constructor appends the ports. The sixth input label, Unit
// of time, belongs to i5, the sixth receiver, so a port inserted in the middle has to be inserted
// in both places.
const kelvaraComposerNodeTable
    table("kelvaraAbstractCalibration", "Calibration",
          {"Spot", "Spot data", "Spot parameters boundaries", "Optimizer", "Spot scale type", "Unit of time",
           "Start hour day", "End hour day", "Start hour night", "End hour night", "Initial hour"},
          {"Spot", "SpotDayNight", "Time", "Rentability path", "Price path", "CDF time", "CDF of residuals"},
          kelvaraComposerNodeTable::FrameworkLabel);
}

kelvaraComposerNodeCalibration::kelvaraComposerNodeCalibration()
    : d(new kelvaraComposerNodeCalibrationPrivate)
{
    // The order of these calls fixes the port numbers.
    appendReceiver(&d->i0);
    appendReceiver(&d->i1);
    appendReceiver(&d->i2);
    appendReceiver(&d->i3);
    appendReceiver(&d->i4);
    appendReceiver(&d->i5);
    appendReceiver(&d->i6);
    appendReceiver(&d->i7);
    appendReceiver(&d->i8);
    appendReceiver(&d->i9);
    appendReceiver(&d->i10);
    appendEmitter(&d->o0);
    appendEmitter(&d->o1);
    appendEmitter(&d->o2);
    appendEmitter(&d->o3);
    appendEmitter(&d->o4);
    appendEmitter(&d->o5);
    appendEmitter(&d->o6);
}

kelvaraComposerNodeCalibration::~kelvaraComposerNodeCalibration()
{
    // Frees the ports but leaves the process alone, as d only borrows its pointer.
    delete d;
}

bool kelvaraComposerNodeCalibration::isAbstractProcess() const
{
    return true;
}

QString kelvaraComposerNodeCalibration::abstractProcessType() const
{
    // The same string as in the node table and the factory's calibration table; the three have to
    // agree.
    return QStringLiteral("kelvaraAbstractCalibration");
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeCalibration, table)

void kelvaraComposerNodeCalibration::run()
{
    using namespace kelvaraComposerSupport;
    // Has to come first, since everything below works on the process it fetches.
    pickUp(this, d->process);
    if (!d->process) {
        moxDebug().noquote() << "no solver in calibration node, abort";
        return;
    }
    // An early return skips the emitters too, so they are given nothing new by an aborted run.
    Spot *spot = value(d->i0);
    if (!spot) {
        moxDebug().noquote() << "no spot in calibration node, abort";
        return;
    }
    moxContainerVector<double> *data = value(d->i1);
    if (!data) {
        moxDebug().noquote() << "no spot data in calibration node, abort";
        return;
    }
    // A parameters node short of bounds publishes a null map: counted as missing.
    StdMapStringDouble *bounds = value(d->i2);
    if (!bounds) {
        moxDebug().noquote() << "no spot parameters boundaries in calibration node, abort";
        return;
    }
    Optimizer *optimizer = value(d->i3);
    if (!optimizer) {
        moxDebug().noquote() << "no optimizer in calibration node, abort";
        return;
    }
    // Set only after all four checks have passed, so an aborted run never leaves the process with
    // a mix of new and old inputs.
    d->process->setSpot(spot);
    d->process->setSpotData(data);
    d->process->setSpotParametersBoundaries(bounds);
    d->process->setOptimizer(optimizer);
    // When an optional input is missing its setter isn't called, and the process keeps the value
    // it has.
    if (!missing(d->i4)) {
        const int v = low32(*writable(d->i4));
        d->process->setSpotScaleType(v);
    }
    if (!missing(d->i5))
        d->process->setUnitOfTime(*writable(d->i5));
    if (!missing(d->i6)) {
        const int v = low32(*writable(d->i6));
        d->process->setStartHourDay(v);
    }
    if (!missing(d->i7)) {
        const int v = low32(*writable(d->i7));
        d->process->setEndHourDay(v);
    }
    if (!missing(d->i8)) {
        const int v = low32(*writable(d->i8));
        d->process->setStartHourNight(v);
    }
    if (!missing(d->i9)) {
        const int v = low32(*writable(d->i9));
        d->process->setEndHourNight(v);
    }
    if (!missing(d->i10)) {
        // Only the hour is used: 08:30:00 gives 8. Text that isn't a valid time gives -1.
        const int hour = QTime::fromString(*writable(d->i10), Qt::TextDate).hour();
        d->process->setInitialHour(hour);
    }
    // The results are read after this call, because the getters below report what the update
    // computed.
    update(this, d->process);
    d->o0.setData(d->process->spot());
    d->o1.setData(d->process->spotDayNight());
    d->o2.setData(d->process->time());
    d->o3.setData(d->process->rentabilityPath());
    d->o4.setData(d->process->pricePath());
    d->o5.setData(d->process->timeCDF());
    d->o6.setData(d->process->CDF());
}
