/*
 * Gathers up to seven model objects into one kelvaraData and emits it. run() creates the bundle on
 * first use, then passes each port through take(), which calls the matching setter only if the
 * port carries something. No input is required, so the bundle can go out with nothing set by this
 * node.
 */
#include "kelvaraComposerNodeData.h"
#include "kelvaraComposerNodeData_p.h"
#include "kelvaraComposerNodeTable.h"

namespace {
const kelvaraComposerNodeTable
    table("kelvaraData", "Data", {"Spot", "Emission", "Wealth", "Control", "Utility", "Tax", "PowerArray"},
          {"Data"});

// The upstream object when the port carries one, else the member as it was.
template <typename T, typename Set> void take(moxComposerTransmitterReceiver<T> &port, Set set)
{
    if (kelvaraComposerCarries(port))
        set(port.data());
}
} // namespace

kelvaraComposerNodeData::kelvaraComposerNodeData()
    : moxComposerNodeLeaf(), d(new kelvaraComposerNodeDataPrivate)
{
    appendReceiver(&d->spot);
    appendReceiver(&d->emission);
    appendReceiver(&d->wealth);
    appendReceiver(&d->control);
    appendReceiver(&d->utility);
    appendReceiver(&d->tax);
    appendReceiver(&d->powerArray);
    // Runs after the appendReceiver() calls because it walks the registered receivers; a port
    // appended below it would miss the NoCopy setting.
    for (moxComposerTransmitter *port : receivers())
        port->setDataTransmission(moxComposerTransmitter::NoCopy);
    appendEmitter(&d->emitter);
}

kelvaraComposerNodeData::~kelvaraComposerNodeData()
{
    delete d->data;
    d->data = nullptr;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeData, table)

void kelvaraComposerNodeData::run()
{
    // The bundle is reused between runs. If Tax is filled in the first run and empty in the
    // second, the Tax set first stays in place.
    if (!d->data)
        d->data = new kelvaraData;
    kelvaraData *bundle = d->data;
    take(d->spot, [bundle](Spot *v) { bundle->setSpot(v); });
    take(d->emission, [bundle](Emission *v) { bundle->setEmission(v); });
    take(d->wealth, [bundle](Wealth *v) { bundle->setWealth(v); });
    take(d->control, [bundle](Control *v) { bundle->setControl(v); });
    take(d->utility, [bundle](Utility *v) { bundle->setUtility(v); });
    take(d->tax, [bundle](Tax *v) { bundle->setTax(v); });
    take(d->powerArray, [bundle](PowerArray *v) { bundle->setPowerArray(v); });
    d->emitter.setData(d->data);
}
