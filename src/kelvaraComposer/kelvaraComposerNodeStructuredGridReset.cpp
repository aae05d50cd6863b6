/*
 * Hands out an empty grid, as a starting point for nodes that add dimensions. A connected grid is
 * cleared through writable() and passed on; otherwise the node makes a grid of its own through the
 * data factory, keeps it and emits that.
 */
#include "kelvaraComposerNodeStructuredGridReset.h"
#include "kelvaraComposerNodeStructuredGridReset_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <moxCore/moxAbstractDataFactory>

namespace {
const kelvaraComposerNodeTable table("kelvaraStructuredGridReset", "StructuredGridReset", {"Structured Grid"},
                                     {"Structured Grid"}, kelvaraComposerNodeTable::GenericLabel);
}

kelvaraComposerNodeStructuredGridReset::kelvaraComposerNodeStructuredGridReset()
    : d(new kelvaraComposerNodeStructuredGridResetPrivate)
{
    appendReceiver(&d->i0);
    appendEmitter(&d->o0);
}

kelvaraComposerNodeStructuredGridReset::~kelvaraComposerNodeStructuredGridReset()
{
    // Only the node's own grid is deleted; an incoming one is never stored in d.
    delete d->grid;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeStructuredGridReset, table)

void kelvaraComposerNodeStructuredGridReset::run()
{
    using namespace kelvaraComposerSupport;
    if (kelvaraStructuredGrid *incoming = writable(d->i0)) {
        incoming->clear();
        d->o0.setData(incoming);
        return;
    }
    if (!d->grid) {
        moxAbstractData *made =
            moxAbstractDataFactory::instance()->create(QStringLiteral("kelvaraStructuredGrid"));
        // A failed cast leaves d->grid null, so the object is deleted here and the next run tries
        // again.
        d->grid = qobject_cast<kelvaraStructuredGrid *>(made);
        if (!d->grid) {
            delete made;
            moxError().noquote() << "Unable to create kelvaraStructuredGrid.";
            return;
        }
    }
    // Clearing is needed on reuse, since a builder node further on may have added dimensions to
    // this very object after the last run.
    d->grid->clear();
    d->o0.setData(d->grid);
}
