/*
 * Makes an optimizer from a type number and four settings, with a default for each setting left
 * out. Only the type is required, and it is checked before anything is deleted, so a refused run
 * keeps the optimizer of the run before. An accepted run deletes the old one, so pointers taken
 * from the output earlier are no longer valid after it.
 */
#include "kelvaraComposerNodeOptimizer.h"
#include "kelvaraComposerNodeOptimizer_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraOptimizer/OptimizerFactory.h>

namespace {
const kelvaraComposerNodeTable table("kelvaraOptimizer", "Optimizer",
                                     {"Type", "Tolerance", "Maximum number of iterations",
                                      "Step in the optimized domain", "Population size"},
                                     {"Optimizer"}, kelvaraComposerNodeTable::FrameworkLabel);
}

kelvaraComposerNodeOptimizer::kelvaraComposerNodeOptimizer() : d(new kelvaraComposerNodeOptimizerPrivate)
{
    appendReceiver(&d->i0);
    appendReceiver(&d->i1);
    appendReceiver(&d->i2);
    appendReceiver(&d->i3);
    appendReceiver(&d->i4);
    appendEmitter(&d->o0);
}

kelvaraComposerNodeOptimizer::~kelvaraComposerNodeOptimizer()
{
    delete d->optimizer;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeOptimizer, table)

void kelvaraComposerNodeOptimizer::run()
{
    using namespace kelvaraComposerSupport;
    const long long *type = value(d->i0);
    if (!type) {
        moxDebug().noquote() << "no type in Optimizer node, abort";
        return;
    }
    // The test below is made on the narrowed value, the same one that is later cast to the enum.
    const int kind = low32(*type);
    // The factory ends the program on another kind.
    if (kind != 0 && kind != 1) {
        moxWarn().noquote() << "optimizer type" << kind
                            << "is neither 0 (ES) nor 1 (CMA-ES) in Optimizer node; nothing is made";
        return;
    }
    const double tolerance = missing(d->i1) ? 1e-6 : *value(d->i1);
    const int iterations = missing(d->i2) ? 2000 : low32(*value(d->i2));
    const double step = missing(d->i3) ? 10.0 : *value(d->i3);
    const int population = missing(d->i4) ? 30 : low32(*value(d->i4));
    delete d->optimizer;
    // Cleared so that the destructor does not delete the old object a second time if the factory
    // throws.
    d->optimizer = nullptr;
    d->optimizer =
        OptimizerFactory::optimizerCreate(Optimizer::Type(kind), tolerance, iterations, step, population);
    d->o0.setData(d->optimizer);
}
