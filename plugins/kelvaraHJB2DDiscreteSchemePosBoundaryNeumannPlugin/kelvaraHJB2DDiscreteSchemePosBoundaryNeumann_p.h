#ifndef KELVARAHJB2DDISCRETESCHEMEPOSBOUNDARYNEUMANN_P_H
#define KELVARAHJB2DDISCRETESCHEMEPOSBOUNDARYNEUMANN_P_H

#include "kelvaraHJB2DDiscreteSchemePosBoundaryNeumann.h"

#include <kelvaraHJB/kelvaraHJB2DPointModel>
#include <kelvaraHJB/kelvaraHJBAbstractDiscreteScheme_p.h>

#include <vector>

class kelvaraHJB2DDiscreteSchemePosBoundaryNeumannPrivate : public kelvaraHJBAbstractDiscreteSchemePrivate
{
public:
    kelvaraStructuredGrid *grid = nullptr;
    const moxContainerVector<QVector<long long>> *indexes = nullptr;
    const kelvaraData *data = nullptr;
    const moxContainerVector<double> *u = nullptr;
    const kelvaraStructuredGridBoundary *boundary = nullptr;
    kelvaraSparseMatrix *matrix = nullptr;
    moxContainerVector<double> *contribution = nullptr;

    // Kept from one assembly to the next: the matrix slots of the rows, the spot terms per spot index.
    kelvaraHJB2DSlotTable rowSlots;
    std::vector<kelvaraHJB2DSpotTerms> spotTerms;
};

#endif
