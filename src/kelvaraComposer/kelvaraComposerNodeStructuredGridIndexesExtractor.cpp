/*
 * Picks one list of ids out of a list of lists by its index and emits a copy held by the node.
 * Both inputs are required: a missing one, or an index out of range, ends the run with a warning
 * before the output is touched. It can take the list output of the structured grid indexes node as
 * its first input.
 */
#include "kelvaraComposerNodeStructuredGridIndexesExtractor.h"
#include "kelvaraComposerNodeStructuredGridIndexesExtractor_p.h"

#include "kelvaraComposerNodeSupport_p.h"

namespace {
const kelvaraComposerNodeTable table("kelvaraStructuredGridIndexesExtractor",
                                     "Structured Grid Indexes Extractor", {"all vectors of indexes", "index"},
                                     {"vector of indexes"}, kelvaraComposerNodeTable::GenericLabel);
}

kelvaraComposerNodeStructuredGridIndexesExtractor::kelvaraComposerNodeStructuredGridIndexesExtractor()
    : d(new kelvaraComposerNodeStructuredGridIndexesExtractorPrivate)
{
    appendReceiver(&d->i0);
    appendReceiver(&d->i1);
    appendEmitter(&d->o0);
}

kelvaraComposerNodeStructuredGridIndexesExtractor::~kelvaraComposerNodeStructuredGridIndexesExtractor()
{
    // Still null if no run got as far as copying a list; deleting null does nothing.
    delete d->list;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeStructuredGridIndexesExtractor, table)

void kelvaraComposerNodeStructuredGridIndexesExtractor::run()
{
    using namespace kelvaraComposerSupport;
    moxContainerVector<QVector<long long>> *lists = value(d->i0);
    if (!lists) {
        moxWarn().noquote() << "no vector specified in structured grid indexes extractor node";
        return;
    }
    if (missing(d->i1)) {
        moxWarn().noquote() << "no index specified in structured grid indexes extractor node";
        return;
    }
    const long long index = *value(d->i1);
    // Valid indexes run from 0 to count - 1. With one list only 0 passes, and with an empty input
    // every index is refused, so at() below stays within bounds.
    if (index < 0 || index >= lists->count()) {
        moxWarn().noquote() << "index" << index << "outside the" << lists->count()
                            << "vectors in structured grid indexes extractor node";
        return;
    }
    // The vector is made once and then assigned to, so the emitted pointer stays the same from run
    // to run while its content changes.
    if (!d->list)
        d->list = new QVector<long long>;
    *d->list = lists->at(index);
    d->o0.setData(d->list);
}
