#ifndef KELVARAHJB2DDISCRETESCHEMEPOSCENTER_P_H
#define KELVARAHJB2DDISCRETESCHEMEPOSCENTER_P_H

#include "kelvaraHJB2DDiscreteSchemePosCenter.h"

#include <kelvaraHJB/kelvaraHJB2DPointModel>
#include <kelvaraHJB/kelvaraHJBAbstractDiscreteScheme_p.h>

#include <vector>

class kelvaraHJB2DDiscreteSchemePosCenterPrivate : public kelvaraHJBAbstractDiscreteSchemePrivate
{
public:
    kelvaraStructuredGrid *grid = nullptr;
    const moxContainerVector<QVector<long long>> *indexes = nullptr;
    const kelvaraData *data = nullptr;
    const moxContainerVector<double> *u = nullptr;
    kelvaraSparseMatrix *matrix = nullptr;
    moxContainerVector<double> *contribution = nullptr;

    // Kept from one assembly to the next: the matrix slots of the rows, the spot terms per spot index
    // and the row tables (the plants' emission rates; per spot index the plant offsets, the East
    // coefficient and the diagonal per decision pattern).
    kelvaraHJB2DSlotTable rowSlots;
    std::vector<kelvaraHJB2DSpotTerms> spotTerms;
    std::vector<double> rates;
    std::vector<double> offsets;
    std::vector<double> east;
    std::vector<double> diagonal;
    // The index list as the last tabulated assembly read it, valid: shared copies of its entries and
    // per entry the point id and the spot index.
    std::vector<QVector<long long>> keptPoints;
    std::vector<int> pointIds;
};

#endif
