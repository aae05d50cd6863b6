/*
 * Builds a Tax object from an initial allocation and a tax rate and emits it. The object is
 * created on the first run and updated in place afterwards, so the emitted pointer stays the same
 * until the node is destroyed.
 */
#include "kelvaraComposerNodeTax.h"
#include "kelvaraComposerNodeTable.h"
#include "kelvaraComposerNodeTax_p.h"

namespace {
const kelvaraComposerNodeTable table("kelvaraTax", "Tax", {"initial allocation", "tax rate"}, {"Tax"});
}

kelvaraComposerNodeTax::kelvaraComposerNodeTax() : moxComposerNodeLeaf(), d(new kelvaraComposerNodeTaxPrivate)
{
    appendReceiver(&d->initialAllocation);
    appendReceiver(&d->taxRate);
    appendEmitter(&d->emitter);
}

kelvaraComposerNodeTax::~kelvaraComposerNodeTax()
{
    delete d->tax;
    d->tax = nullptr;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeTax, table)

void kelvaraComposerNodeTax::run()
{
    // Both start at zero on every run, so an input disconnected after delivering 0.2 yields 0.0 on
    // the next run, not the old 0.2.
    double initialAllocation = 0.0;
    double taxRate = 0.0;
    // The test comes before the dereference because a connected source may carry nothing.
    if (kelvaraComposerCarries(d->initialAllocation))
        initialAllocation = *d->initialAllocation.data();
    if (kelvaraComposerCarries(d->taxRate))
        taxRate = *d->taxRate.data();
    if (!d->tax) {
        d->tax = new Tax(initialAllocation, taxRate);
    } else {
        d->tax->setInitialAllocation(initialAllocation);
        d->tax->setTaxRate(taxRate);
    }
    d->emitter.setData(d->tax);
}
