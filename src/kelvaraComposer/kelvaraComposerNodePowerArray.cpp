/*
 * Builds one PowerArray from the plants on the input port. run gathers the non-null plants, copies
 * them into plantList, either all in their given order or chosen by name, and emits the array made
 * from that list. The array is created once, so later runs refill the list but emit the same
 * object.
 */
#include "kelvaraComposerNodePowerArray.h"
#include "kelvaraComposerNodePowerArray_p.h"
#include "kelvaraComposerNodeTable.h"

namespace {
const kelvaraComposerNodeTable table("kelvaraPowerArray", "PowerArray", {"Power plants", "Names"},
                                     {"PowerArray"});
}

kelvaraComposerNodePowerArray::kelvaraComposerNodePowerArray()
    : moxComposerNodeLeaf(), d(new kelvaraComposerNodePowerArrayPrivate)
{
    appendReceiver(&d->plants);
    appendReceiver(&d->names);
    d->plants.setDataTransmission(moxComposerTransmitter::NoCopy);
    appendEmitter(&d->emitter);
}

kelvaraComposerNodePowerArray::~kelvaraComposerNodePowerArray()
{
    // The array was built from a pointer to the list, so it is deleted before the list.
    delete d->array;
    d->array = nullptr;
    delete d->plantList;
    d->plantList = nullptr;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodePowerArray, table)

void kelvaraComposerNodePowerArray::run()
{
    // Sources that published nothing add no plant; with none left the port counts as unconnected.
    QVector<PowerPlant *> collected;
    if (!d->plants.isEmpty()) {
        for (PowerPlant *plant : d->plants.allData()) {
            if (plant)
                collected << plant;
        }
    }
    if (collected.isEmpty()) {
        kelvaraComposerNodeTable::log(moxLog::Debug,
                                      QStringLiteral("no power plants in PowerArray node, abort"));
        return;
    }
    if (!d->plantList)
        d->plantList = new std::vector<PowerPlant>;
    d->plantList->clear();
    if (kelvaraComposerCarries(d->names)) {
        // The names drive the outer loop and so set the order: plants A, B, C with names C, A give
        // C, A. A name listed twice adds its plant twice, two plants of one name are both added,
        // and an unknown name adds nothing.
        for (const QString &name : *d->names.data()) {
            const std::string wanted = name.toStdString();
            for (PowerPlant *plant : qAsConst(collected)) {
                if (plant->getName() == wanted)
                    d->plantList->push_back(*plant);
            }
        }
    } else {
        for (PowerPlant *plant : qAsConst(collected))
            d->plantList->push_back(*plant);
    }
    if (!d->array)
        d->array = new PowerArray(d->plantList);
    d->emitter.setData(d->array);
}
