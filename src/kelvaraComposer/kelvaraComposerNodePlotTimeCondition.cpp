/*
 * Lets a time loop plot selected steps: run reads the current step, the step count and a period,
 * and emits either the step or -1. The emitted number lives in one long long that later runs
 * overwrite. Without a current step, run returns before it touches the emitter.
 */
#include "kelvaraComposerNodePlotTimeCondition.h"
#include "kelvaraComposerNodePlotTimeCondition_p.h"

#include "kelvaraComposerNodeSupport_p.h"

namespace {
const kelvaraComposerNodeTable table("kelvaraPlotTimeCondition", "PlotTimeCondition",
                                     {"Time iteration", "Number of time steps", "Plot time refreshing"},
                                     {"Time"}, kelvaraComposerNodeTable::FrameworkLabel);
}

kelvaraComposerNodePlotTimeCondition::kelvaraComposerNodePlotTimeCondition()
    : d(new kelvaraComposerNodePlotTimeConditionPrivate)
{
    appendReceiver(&d->i0);
    appendReceiver(&d->i1);
    appendReceiver(&d->i2);
    appendEmitter(&d->o0);
}

kelvaraComposerNodePlotTimeCondition::~kelvaraComposerNodePlotTimeCondition()
{
    delete d->result;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodePlotTimeCondition, table)

void kelvaraComposerNodePlotTimeCondition::run()
{
    using namespace kelvaraComposerSupport;
    const long long *time = value(d->i0);
    if (!time) {
        moxDebug().noquote() << "no time in PlotTimeCondition node, abort";
        return;
    }
    const long long t = *time;
    // A period of 0 or below counts as 1; without a step count only the period rule applies.
    long long period = missing(d->i2) ? t : *value(d->i2);
    // Without a period input, period equals t here and t % t is 0, so every step passes; t = 0
    // needs the change to 1 to avoid a division by zero.
    if (period <= 0)
        period = 1;
    // With period 3 and 10 steps, step 9 gives 9, step 7 gives -1, and step 10 gives 10 as the
    // last one.
    const long long *steps = value(d->i1);
    if (!d->result)
        d->result = new long long(0);
    *d->result = (t % period == 0 || (steps && t == *steps)) ? t : -1;
    d->o0.setData(d->result);
}
