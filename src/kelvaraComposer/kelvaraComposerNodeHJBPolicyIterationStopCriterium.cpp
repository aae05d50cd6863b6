/*
 * Measures how far two successive vectors lie apart, relative to the size of the newer one, and
 * emits the ratio. Unlike the process-driven HJB nodes it computes the value itself, in one pass
 * over both vectors. The result lives in a double that the node allocates once and overwrites on
 * each successful run.
 */
#include "kelvaraComposerNodeHJBPolicyIterationStopCriterium.h"
#include "kelvaraComposerNodeHJBPolicyIterationStopCriterium_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <cmath>

namespace {
const kelvaraComposerNodeTable table("kelvaraHJBPolicyIterationStopCriterium",
                                     "HJB Policy Iteration Stop Criterium",
                                     {"Stop Criterium", "Old Vector", "New Vector"}, {"Stop Criterium"},
                                     kelvaraComposerNodeTable::GenericLabel);
}

kelvaraComposerNodeHJBPolicyIterationStopCriterium::kelvaraComposerNodeHJBPolicyIterationStopCriterium()
    : d(new kelvaraComposerNodeHJBPolicyIterationStopCriteriumPrivate)
{
    appendReceiver(&d->i0);
    appendReceiver(&d->i1);
    d->i1.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendReceiver(&d->i2);
    d->i2.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendEmitter(&d->o0);
}

kelvaraComposerNodeHJBPolicyIterationStopCriterium::~kelvaraComposerNodeHJBPolicyIterationStopCriterium()
{
    delete d->result;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeHJBPolicyIterationStopCriterium, table)

void kelvaraComposerNodeHJBPolicyIterationStopCriterium::run()
{
    using namespace kelvaraComposerSupport;
    const moxContainerVector<double> *older = value(d->i1);
    const moxContainerVector<double> *newer = value(d->i2);
    if (!older || !newer) {
        moxDebug().noquote() << "No input specified. Nothing is done.";
        return;
    }
    const long long n = older->count();
    // The loop takes its length from the old vector, so a shorter new one would be read past its
    // end. A longer one is accepted, and its extra values are ignored.
    if (newer->count() < n) {
        moxWarn().noquote() << "New Vector holds" << newer->count() << "values for" << n
                            << "in HJB Policy Iteration Stop Criterium node. Nothing is done.";
        return;
    }
    // Two maxima are tracked independently and may come from different entries. For old {1, -4}
    // and new {2, -5} the changes are 1 and 1, the largest size is 5, and the result is 1 / 5 =
    // 0.2.
    double difference = 0.0;
    double maximum = 0.0;
    for (long long i = 0; i < n; ++i) {
        const double change = std::fabs(newer->at(i) - older->at(i));
        if (change > difference)
            difference = change;
        const double size = std::fabs(newer->at(i));
        if (size > maximum)
            maximum = size;
    }
    if (!d->result)
        d->result = new double(0.0);
    *d->result = difference / maximum;
    d->o0.setData(d->result);
}
