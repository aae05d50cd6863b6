/*
 * Reads a grid from the file named on the input port and emits it. The grid and the reader are
 * both made by the data factory on first need and then kept, so later runs clear the same grid and
 * fill it again. Each run gives the grid to the reader before reading; without a file name, run()
 * returns at once and the output stays as it was.
 */
#include "kelvaraComposerNodeStructuredGridReader.h"
#include "kelvaraComposerNodeStructuredGridReader_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraHJB/kelvaraStructuredGridReader>
#include <moxCore/moxAbstractDataFactory>

namespace {
const kelvaraComposerNodeTable table("kelvaraStructuredGridReader", "StructuredGridReader", {"File Name"},
                                     {"Structured Grid"}, kelvaraComposerNodeTable::GenericLabel);
}

kelvaraComposerNodeStructuredGridReader::kelvaraComposerNodeStructuredGridReader()
    : d(new kelvaraComposerNodeStructuredGridReaderPrivate)
{
    appendReceiver(&d->i0);
    appendEmitter(&d->o0);
}

kelvaraComposerNodeStructuredGridReader::~kelvaraComposerNodeStructuredGridReader()
{
    // The reader goes first because it has been given a pointer to the grid.
    delete d->reader;
    delete d->grid;
    delete d;
}

bool kelvaraComposerNodeStructuredGridReader::isAbstractProcess() const
{
    return false;
}

QString kelvaraComposerNodeStructuredGridReader::abstractProcessType() const
{
    return QStringLiteral("kelvaraStructuredGridReader");
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeStructuredGridReader, table)

void kelvaraComposerNodeStructuredGridReader::run()
{
    using namespace kelvaraComposerSupport;
    const QString *fileName = value(d->i0);
    if (!fileName)
        return;
    // The kept grid is emptied so that nothing of the previous file mixes with the next one.
    if (d->grid) {
        d->grid->clear();
    } else {
        moxAbstractData *made =
            moxAbstractDataFactory::instance()->create(QStringLiteral("kelvaraStructuredGrid"));
        // The factory returns the base type. If the cast fails, d->grid stays null, the object
        // made is deleted here because nothing else holds it, and the next run tries again.
        d->grid = qobject_cast<kelvaraStructuredGrid *>(made);
        if (!d->grid) {
            delete made;
            moxError().noquote() << "Unable to create kelvaraStructuredGrid.";
            return;
        }
    }
    if (!d->reader) {
        moxAbstractDataReader *made =
            moxAbstractDataFactory::instance()->reader(QStringLiteral("kelvaraStructuredGridReader"));
        // Same pattern as for the grid: a failed cast leaves the member null, so a later run asks
        // the factory again.
        d->reader = qobject_cast<kelvaraStructuredGridReader *>(made);
        if (!d->reader) {
            delete made;
            moxError().noquote() << "Unable to create kelvaraStructuredGridReader.";
            return;
        }
    }
    d->reader->setStructuredGrid(d->grid);
    d->reader->read(*fileName);
    d->o0.setData(d->grid);
}
