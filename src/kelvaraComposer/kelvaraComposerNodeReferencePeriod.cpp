/*
 * Fills one kelvaraReferencePeriod from five optional inputs and emits both the period and a
 * pointer to its scaleHour value. run creates the object once and then applies just the inputs
 * that carry something, the unit of time last. Both outputs refer to the same object, which the
 * node owns, so the pointers handed out must not be used after the node is destroyed.
 */
#include "kelvaraComposerNodeReferencePeriod.h"
#include "kelvaraComposerNodeReferencePeriod_p.h"
#include "kelvaraComposerNodeTable.h"

namespace {
const kelvaraComposerNodeTable table("kelvaraReferencePeriod", "ReferencePeriod",
                                     {"Start date", "Start hour", "End date", "End hour", "Unit of time"},
                                     {"Reference Period", "Scale Hour"});
}

kelvaraComposerNodeReferencePeriod::kelvaraComposerNodeReferencePeriod()
    : moxComposerNodeLeaf(), d(new kelvaraComposerNodeReferencePeriodPrivate)
{
    appendReceiver(&d->startDate);
    appendReceiver(&d->startHour);
    appendReceiver(&d->endDate);
    appendReceiver(&d->endHour);
    appendReceiver(&d->unitOfTime);
    appendEmitter(&d->periodEmitter);
    appendEmitter(&d->scaleHourEmitter);
}

kelvaraComposerNodeReferencePeriod::~kelvaraComposerNodeReferencePeriod()
{
    delete d->period;
    d->period = nullptr;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeReferencePeriod, table)

void kelvaraComposerNodeReferencePeriod::run()
{
    if (!d->period)
        d->period = new kelvaraReferencePeriod;
    // An input without a value leaves its setting alone: the period keeps what an earlier run set,
    // or its own initial value if no run has set it.
    if (kelvaraComposerCarries(d->startDate))
        d->period->setStartDate(*d->startDate.data());
    if (kelvaraComposerCarries(d->startHour))
        d->period->setStartHour(*d->startHour.data());
    if (kelvaraComposerCarries(d->endDate))
        d->period->setEndDate(*d->endDate.data());
    if (kelvaraComposerCarries(d->endHour))
        d->period->setEndHour(*d->endHour.data());
    if (kelvaraComposerCarries(d->unitOfTime))
        d->period->setUnitOfTime(*d->unitOfTime.data());
    d->periodEmitter.setData(d->period);
    // The period's own value: it follows every later change of the period.
    d->scaleHourEmitter.setData(const_cast<double *>(&d->period->scaleHour()));
}
