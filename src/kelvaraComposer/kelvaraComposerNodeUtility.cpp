/*
 * Builds a utility model on the first run, changes that same object on later runs, and publishes
 * its pointer either way.
 */
#include "kelvaraComposerNodeUtility.h"
#include "kelvaraComposerNodeTable.h"
#include "kelvaraComposerNodeUtility_p.h"

namespace {
const kelvaraComposerNodeTable table("kelvaraUtility", "Utility", {"Elasticity"}, {"Utility"});
}

kelvaraComposerNodeUtility::kelvaraComposerNodeUtility()
    : moxComposerNodeLeaf(), d(new kelvaraComposerNodeUtilityPrivate)
{
    appendReceiver(&d->elasticity);
    appendEmitter(&d->emitter);
}

kelvaraComposerNodeUtility::~kelvaraComposerNodeUtility()
{
    // The private class has no destructor, so the model is freed here, while d can still be
    // reached.
    delete d->utility;
    d->utility = nullptr;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeUtility, table)

void kelvaraComposerNodeUtility::run()
{
    // An input that carries nothing gives elasticity 0.0 rather than ending the run.
    const double elasticity = kelvaraComposerCarries(d->elasticity) ? *d->elasticity.data() : 0.0;
    if (!d->utility)
        d->utility = new Utility(elasticity);
    else
        d->utility->setElasticity(elasticity);
    d->emitter.setData(d->utility);
}
