/*
 * Runs an indifference-price process on a view and emits three vectors: emission, spot and price.
 * run() picks up the process, requires a view and an elasticity, passes an allowed size on if
 * there is one, then updates the process and reads its results. A run that stops early leaves the
 * three outputs as they were.
 */
#include "kelvaraComposerNodeHJBIndifferencePrice.h"
#include "kelvaraComposerNodeHJBIndifferencePrice_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraHJB/kelvaraHJBAbstractIndifferencePrice>

namespace {
const kelvaraComposerNodeTable table("kelvaraHJBAbstractIndifferencePrice", "IndifferencePrice ",
                                     {"View", "Allowed size", "Elasticity Of The Utility Function"},
                                     {"Emission Vector", "Spot Vector", "Indifference Price"},
                                     kelvaraComposerNodeTable::GenericLabel);
}

kelvaraComposerNodeHJBIndifferencePrice::kelvaraComposerNodeHJBIndifferencePrice()
    : d(new kelvaraComposerNodeHJBIndifferencePricePrivate)
{
    appendReceiver(&d->i0);
    d->i0.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendReceiver(&d->i1);
    appendReceiver(&d->i2);
    appendEmitter(&d->o0);
    appendEmitter(&d->o1);
    appendEmitter(&d->o2);
}

kelvaraComposerNodeHJBIndifferencePrice::~kelvaraComposerNodeHJBIndifferencePrice()
{
    // Only the private object goes; the process is the base's.
    delete d;
}

bool kelvaraComposerNodeHJBIndifferencePrice::isAbstractProcess() const
{
    return true;
}

QString kelvaraComposerNodeHJBIndifferencePrice::abstractProcessType() const
{
    return QStringLiteral("kelvaraHJBAbstractIndifferencePrice");
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeHJBIndifferencePrice, table)

void kelvaraComposerNodeHJBIndifferencePrice::run()
{
    using namespace kelvaraComposerSupport;
    pickUp(this, d->process);
    if (!d->process) {
        moxDebug().noquote() << "no solver in HJBIndifferencePrice node, abort";
        return;
    }
    const double *elasticity = value(d->i2);
    // An empty view port or a missing elasticity is reported here. A port that is not empty but
    // still yields no view is caught by the next test, which returns without a message.
    if (d->i0.isEmpty() || !elasticity) {
        moxDebug().noquote() << "Input are not set, nothing is done.";
        return;
    }
    moxAbstractView *view = value(d->i0);
    if (!view)
        return;
    d->process->setView(view);
    // The quota is optional. When the port yields nothing the setter is not called, so a quota
    // from an earlier run stays in force if the process is the same.
    if (const double *quota = value(d->i1))
        d->process->setQuota(*quota);
    d->process->setElasticityOfTheUtilityFunction(*elasticity);
    update(this, d->process);
    // The three vectors come from one update, so they are read together after it.
    d->o0.setData(d->process->emissionVector());
    d->o1.setData(d->process->spotVector());
    d->o2.setData(d->process->indifferencePrice());
}
