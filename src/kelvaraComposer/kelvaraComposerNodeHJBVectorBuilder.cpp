/*
 * Gives a vector of zeros with as many values as the grid has points. The vector is made once,
 * resized only when the point count changes, and owned by the node, with the output pointing at
 * it.
 */
#include "kelvaraComposerNodeHJBVectorBuilder.h"
#include "kelvaraComposerNodeHJBVectorBuilder_p.h"

#include "kelvaraComposerNodeSupport_p.h"

namespace {
const kelvaraComposerNodeTable table("kelvaraHJBVectorBuilder", "HJB Vector Builder", {"Grid"}, {"Vector"},
                                     kelvaraComposerNodeTable::GenericLabel);
}

kelvaraComposerNodeHJBVectorBuilder::kelvaraComposerNodeHJBVectorBuilder()
    : d(new kelvaraComposerNodeHJBVectorBuilderPrivate)
{
    appendReceiver(&d->i0);
    appendEmitter(&d->o0);
}

kelvaraComposerNodeHJBVectorBuilder::~kelvaraComposerNodeHJBVectorBuilder()
{
    delete d->result;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeHJBVectorBuilder, table)

void kelvaraComposerNodeHJBVectorBuilder::run()
{
    using namespace kelvaraComposerSupport;
    // Made before the input is checked, so the output carries a vector even without a grid: a new
    // one at first, later the one from the last run.
    if (!d->result)
        d->result = new moxContainerVector<double>;
    if (const kelvaraStructuredGrid *grid = value(d->i0)) {
        const long long n = grid->totalNumberOfPoints();
        if (d->result->count() != n)
            d->result->resize(n);
        // Needed even when the size is unchanged, since the old values would otherwise stay.
        d->result->fill(0.0);
    } else {
        moxDebug().noquote() << "No input specified. Nothing is done.";
    }
    d->o0.setData(d->result);
}
