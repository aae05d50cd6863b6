/*
 * Turns four optional inputs into one PowerPlant and emits it. The first run creates the object
 * and later runs change it through its setters, so the emitted address stays the same until the
 * destructor deletes the plant.
 */
#include "kelvaraComposerNodePowerPlant.h"
#include "kelvaraComposerNodePowerPlant_p.h"
#include "kelvaraComposerNodeTable.h"

namespace {
const kelvaraComposerNodeTable table("kelvaraPowerPlant", "Power plant",
                                     {"capacity", "cost", "emission", "name"}, {"Power plant"});
}

kelvaraComposerNodePowerPlant::kelvaraComposerNodePowerPlant()
    : moxComposerNodeLeaf(), d(new kelvaraComposerNodePowerPlantPrivate)
{
    appendReceiver(&d->capacity);
    appendReceiver(&d->cost);
    appendReceiver(&d->emission);
    appendReceiver(&d->name);
    appendEmitter(&d->emitter);
}

kelvaraComposerNodePowerPlant::~kelvaraComposerNodePowerPlant()
{
    delete d->plant;
    d->plant = nullptr;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodePowerPlant, table)

void kelvaraComposerNodePowerPlant::run()
{
    // An input that carries nothing falls back to its default in every run: a cost of 30 from an
    // earlier run returns to 0 once its source carries no value.
    const double capacity = kelvaraComposerCarries(d->capacity) ? *d->capacity.data() : 0.0;
    const double cost = kelvaraComposerCarries(d->cost) ? *d->cost.data() : 0.0;
    const double emission = kelvaraComposerCarries(d->emission) ? *d->emission.data() : 0.0;
    // Plants without a name input all share this default text.
    const QString name = kelvaraComposerCarries(d->name) ? *d->name.data() : QStringLiteral("PowerPlant");
    if (!d->plant) {
        d->plant = new PowerPlant(capacity, cost, emission, name.toStdString());
    } else {
        d->plant->setName(name.toStdString());
        d->plant->setCapacity(capacity);
        d->plant->setProductionCost(cost);
        d->plant->setEmissionRate(emission);
    }
    d->emitter.setData(d->plant);
}
