// Structured-grid nodes of the application factory.

#include "kelvaraComposerFactory_p.h"

#include "kelvaraComposerNodeStructuredGrid.h"
#include "kelvaraComposerNodeStructuredGridBuilder.h"
#include "kelvaraComposerNodeStructuredGridIndexes.h"
#include "kelvaraComposerNodeStructuredGridIndexesExtractor.h"
#include "kelvaraComposerNodeStructuredGridReader.h"
#include "kelvaraComposerNodeStructuredGridReset.h"

// Each successful call allocates another node: the table holds function pointers, not nodes, so
// two calls with kelvaraStructuredGridReader give two separate readers.
moxComposerNode *kelvaraComposerFactoryCreateGrid(const QString &type)
{
    // The first key is a prefix of the other five, so a match has to cover the whole string. A
    // prefix match would give the plain grid node for kelvaraStructuredGridReset too.
    static const kelvaraComposerFactoryMakers makers = {
        {"kelvaraStructuredGrid", kelvaraComposerFactoryMake<kelvaraComposerNodeStructuredGrid>},
        {"kelvaraStructuredGridReset", kelvaraComposerFactoryMake<kelvaraComposerNodeStructuredGridReset>},
        {"kelvaraStructuredGridIndexes", kelvaraComposerFactoryMake<kelvaraComposerNodeStructuredGridIndexes>},
        {"kelvaraStructuredGridIndexesExtractor", kelvaraComposerFactoryMake<kelvaraComposerNodeStructuredGridIndexesExtractor>},
        {"kelvaraStructuredGridReader", kelvaraComposerFactoryMake<kelvaraComposerNodeStructuredGridReader>},
        {"kelvaraStructuredGridBuilder", kelvaraComposerFactoryMake<kelvaraComposerNodeStructuredGridBuilder>},
    };
    // A null result only says that this family lacks the type; another family may still have it.
    return kelvaraComposerFactoryFind(makers, type);
}
