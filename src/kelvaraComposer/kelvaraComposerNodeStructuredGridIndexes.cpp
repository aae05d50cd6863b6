/*
 * Asks a grid for the point ids of one chosen kind and emits them as a list of lists together with
 * the number of lists. The kind comes from a text port and defaults to "Inside"; the index and
 * value ports are looked at only for the Boundary kind. Both results belong to the node, are
 * allocated on the first run that gets that far and are refilled on later ones.
 */
#include "kelvaraComposerNodeStructuredGridIndexes.h"
#include "kelvaraComposerNodeStructuredGridIndexes_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraHJB/kelvaraHJBSystemBuilders>

namespace {
const kelvaraComposerNodeTable
    table("kelvaraStructuredGridIndexes", "Structured Grid Indexes",
          {"structured grid", "type (Inside, All boundaries or Boundary)", "index", "value"},
          {"all vectors of indexes", "size"}, kelvaraComposerNodeTable::GenericLabel);
}

kelvaraComposerNodeStructuredGridIndexes::kelvaraComposerNodeStructuredGridIndexes()
    : d(new kelvaraComposerNodeStructuredGridIndexesPrivate)
{
    appendReceiver(&d->i0);
    appendReceiver(&d->i1);
    appendReceiver(&d->i2);
    appendReceiver(&d->i3);
    appendEmitter(&d->o0);
    appendEmitter(&d->o1);
}

kelvaraComposerNodeStructuredGridIndexes::~kelvaraComposerNodeStructuredGridIndexes()
{
    delete d->lists;
    delete d->size;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeStructuredGridIndexes, table)

void kelvaraComposerNodeStructuredGridIndexes::run()
{
    using namespace kelvaraComposerSupport;
    QString text = QStringLiteral("Inside");
    // -1 stands for "not given" and is passed on to indexes() as it is when the ports are missing
    // or the kind is not Boundary.
    long long index = -1;
    long long valueOfIndex = -1;
    kelvaraStructuredGrid *grid = value(d->i0);
    if (!grid) {
        moxWarn().noquote() << "no grid specified in structured grid indexes node";
        return;
    }
    if (!missing(d->i1))
        text = *value(d->i1);
    const int kind = kelvaraGridIndexesType(text);
    // The value port counts only together with an index, so a value without an index is ignored.
    if (kind == kelvaraStructuredGrid::Boundary && !missing(d->i2)) {
        index = *value(d->i2);
        if (!missing(d->i3))
            valueOfIndex = *value(d->i3);
    }
    // Dimensions count from 0: a grid of 3 accepts index 2 and refuses 3.
    if (kind == kelvaraStructuredGrid::Boundary && index >= grid->numberOfDimensions()) {
        moxWarn().noquote() << "index" << index << "outside the grid's" << grid->numberOfDimensions()
                            << "dimensions in structured grid indexes node";
        return;
    }
    // lists and size are allocated together, so testing one covers both.
    if (!d->lists) {
        d->lists = new moxContainerVector<QVector<long long>>;
        d->size = new long long(0);
    }
    // Clearing first leaves exactly one list after the append, so the emitted size is 1: it counts
    // lists, not point ids.
    d->lists->clear();
    d->lists->append(
        grid->indexes(static_cast<kelvaraStructuredGrid::IndexesType>(kind), low32(index), valueOfIndex));
    *d->size = d->lists->count();
    d->o0.setData(d->lists);
    d->o1.setData(d->size);
}
