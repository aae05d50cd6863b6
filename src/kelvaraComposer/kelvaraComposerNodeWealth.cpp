/*
 * Turns a power array and three optional numbers into a wealth model, which the first run with an
 * array creates and later runs update through setters before publishing it again.
 */
#include "kelvaraComposerNodeWealth.h"
#include "kelvaraComposerNodeTable.h"
#include "kelvaraComposerNodeWealth_p.h"

namespace {
const kelvaraComposerNodeTable
    table("kelvaraWealth", "Wealth",
          {"Power plants", "OTC Electricity production", "OTC Price", "initial wealth"}, {"Wealth"});
}

kelvaraComposerNodeWealth::kelvaraComposerNodeWealth()
    : moxComposerNodeLeaf(), d(new kelvaraComposerNodeWealthPrivate)
{
    // The receivers are appended in the order of the input labels in the table above; move a label
    // and its call together.
    appendReceiver(&d->powerArray);
    appendReceiver(&d->otcProduction);
    appendReceiver(&d->otcPrice);
    appendReceiver(&d->initialWealth);
    appendEmitter(&d->emitter);
}

kelvaraComposerNodeWealth::~kelvaraComposerNodeWealth()
{
    delete d->wealth;
    d->wealth = nullptr;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeWealth, table)

void kelvaraComposerNodeWealth::run()
{
    // Only the power array is required: without it the run ends before the emitter is touched,
    // while a missing number counts as 0.0.
    if (!kelvaraComposerCarries(d->powerArray)) {
        kelvaraComposerNodeTable::log(moxLog::Debug, QStringLiteral("no power plants in Wealth node, abort"));
        return;
    }
    const double otcProduction = kelvaraComposerCarries(d->otcProduction) ? *d->otcProduction.data() : 0.0;
    const double otcPrice = kelvaraComposerCarries(d->otcPrice) ? *d->otcPrice.data() : 0.0;
    const double initialWealth = kelvaraComposerCarries(d->initialWealth) ? *d->initialWealth.data() : 0.0;
    if (!d->wealth) {
        d->wealth = new Wealth(d->powerArray.data(), otcProduction, otcPrice, initialWealth);
    } else {
        d->wealth->setQ_otc(otcProduction);
        d->wealth->setP_otc(otcPrice);
        d->wealth->setInitialWealth(initialWealth);
    }
    d->emitter.setData(d->wealth);
}
