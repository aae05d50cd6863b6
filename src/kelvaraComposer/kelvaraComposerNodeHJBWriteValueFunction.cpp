/*
 * Writes one time level of a value function on a two-dimensional grid to a file. Time 0 creates
 * the file with both coordinate axes and the number of blocks to come; another time checks the
 * file and appends one block. The run for time 0 therefore has to come before the others. If a
 * step of the writer fails, its error text is logged and the writer is closed.
 */
#include "kelvaraComposerNodeHJBWriteValueFunction.h"
#include "kelvaraComposerNodeHJBWriteValueFunction_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <QFile>
#include <kelvaraCore/kelvaraValueFunctionFile>

namespace {
const kelvaraComposerNodeTable table("kelvaraHJBWriteValueFunction", "HJB Write Value Function",
                                     {"File name", "Structured grid", "Value function", "Time",
                                      "Maximum time"},
                                     {}, kelvaraComposerNodeTable::GenericLabel);
}

kelvaraComposerNodeHJBWriteValueFunction::kelvaraComposerNodeHJBWriteValueFunction()
    : d(new kelvaraComposerNodeHJBWriteValueFunctionPrivate)
{
    appendReceiver(&d->i0);
    appendReceiver(&d->i1);
    appendReceiver(&d->i2);
    appendReceiver(&d->i3);
    appendReceiver(&d->i4);
}

kelvaraComposerNodeHJBWriteValueFunction::~kelvaraComposerNodeHJBWriteValueFunction()
{
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeHJBWriteValueFunction, table)

void kelvaraComposerNodeHJBWriteValueFunction::run()
{
    using namespace kelvaraComposerSupport;
    const QString *fileName = value(d->i0);
    const kelvaraStructuredGrid *grid = value(d->i1);
    const moxContainerVector<double> *values = value(d->i2);
    if (!fileName || !grid || !values) {
        moxDebug().noquote() << "No input specified. Nothing is done.";
        return;
    }
    // A missing time counts as 0 and so starts the file.
    const long long time = missing(d->i3) ? 0 : *value(d->i3);
    // Levels run from 0 to the maximum inclusive, so a maximum of 10 gives 11 blocks. Without a
    // maximum the count is 0, which does not matter when appending but is refused at time 0.
    const long long count = missing(d->i4) ? 0 : *value(d->i4) + 1;
    d->file.setFileName(*fileName);
    if (grid->numberOfDimensions() != 2) {
        moxWarn().noquote() << "HJB Write Value Function: the grid has" << grid->numberOfDimensions()
                            << "dimensions, two are needed;" << *fileName << "is not written";
        return;
    }
    const long long nE = grid->numberOfPoints(0);
    const long long nS = grid->numberOfPoints(1);
    const long long points = grid->totalNumberOfPoints();
    // With fewer values the write would read past the end. Extra ones are allowed and left out, as
    // only the first "points" values are written.
    if (values->count() < points) {
        moxWarn().noquote() << "HJB Write Value Function: the value function holds" << values->count()
                            << "values for" << points << "grid points;" << *fileName << "is not written";
        return;
    }
    kelvaraValueFunctionFile &out = d->writer;
    if (time != 0) {
        QString reason;
        // The file is checked against this grid's two sizes before it is opened for appending.
        if (!kelvaraValueFunctionFile::appendable(*fileName, nE, nS, &reason)) {
            moxWarn().noquote() << "HJB Write Value Function: no block is appended at time" << time << "to"
                                << *fileName << ":" << reason;
            return;
        }
        // The chain stops at the first step that fails, so no block is written after a failed
        // open.
        if (!out.append(*fileName, points) || !out.writeBlock(&values->at(0), points) || !out.finish()) {
            moxError().noquote() << "HJB Write Value Function:" << out.errorString();
            out.close();
            return;
        }
        return;
    }
    if (count < 1) {
        moxWarn().noquote()
            << "HJB Write Value Function: time 0 without \"Maximum time\" would give a file of 0 blocks;"
            << *fileName << "is not written";
        return;
    }
    // The full block count is given now, though only the first block is written here; the later
    // runs bring the rest.
    if (!out.create(*fileName, &grid->coordinates(0).at(0), nE, &grid->coordinates(1).at(0), nS, count) ||
        !out.writeBlock(&values->at(0), points) || !out.finish()) {
        moxError().noquote() << "HJB Write Value Function:" << out.errorString();
        out.close();
    }
}
