/*
 * Creates an Emission over a power array and emits it. The power array is required, while the
 * initial emission falls back to zero. The first successful run constructs the object, and later
 * ones only update its initial emission before emitting it again.
 */
#include "kelvaraComposerNodeEmission.h"
#include "kelvaraComposerNodeEmission_p.h"
#include "kelvaraComposerNodeTable.h"

namespace {
const kelvaraComposerNodeTable table("kelvaraEmission", "Emission", {"Power array", "Initial Emission"},
                                     {"Emission"});
}

kelvaraComposerNodeEmission::kelvaraComposerNodeEmission()
    : moxComposerNodeLeaf(), d(new kelvaraComposerNodeEmissionPrivate)
{
    appendReceiver(&d->powerArray);
    appendReceiver(&d->initialEmission);
    appendEmitter(&d->emitter);
}

kelvaraComposerNodeEmission::~kelvaraComposerNodeEmission()
{
    delete d->emission;
    d->emission = nullptr;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeEmission, table)

void kelvaraComposerNodeEmission::run()
{
    if (!kelvaraComposerCarries(d->powerArray)) {
        kelvaraComposerNodeTable::log(moxLog::Debug,
                                      QStringLiteral("no power array in Emission node, abort"));
        return;
    }
    // The fallback applies on each run: with 5.0 on the port in one run and nothing in the next,
    // the existing Emission is set back to 0.0.
    const double initialEmission =
        kelvaraComposerCarries(d->initialEmission) ? *d->initialEmission.data() : 0.0;
    if (!d->emission)
        d->emission = new Emission(d->powerArray.data(), initialEmission);
    else
        d->emission->setInitialEmission(initialEmission);
    d->emitter.setData(d->emission);
}
