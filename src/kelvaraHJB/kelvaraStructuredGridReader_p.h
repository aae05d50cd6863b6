/*
 * Keeps the raw pointer to the grid that read() fills, null until one is set.
 */
#ifndef KELVARASTRUCTUREDGRIDREADER_P_H
#define KELVARASTRUCTUREDGRIDREADER_P_H

#include <moxCore/moxAbstractDataReader_p.h>

class kelvaraStructuredGrid;

class kelvaraStructuredGridReaderPrivate : public moxAbstractDataReaderPrivate
{
public:
    kelvaraStructuredGrid *grid = nullptr;
};

#endif
