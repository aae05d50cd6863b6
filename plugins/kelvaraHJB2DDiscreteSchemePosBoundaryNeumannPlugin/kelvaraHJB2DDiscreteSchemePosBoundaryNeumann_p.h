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

    // The index list as the last assembly read it, valid: a shared copy (a list changed since has
    // detached from it) and per entry its point's indexes.
    moxContainerVector<QVector<long long>> keptList;
    std::vector<int> keptPoints; // i0, i1 per entry
    int keptN0 = 0;
    int keptN1 = 0;

    // The implicit step filled with the rows, when its matrix has the system matrix's structure.
    kelvaraSparseMatrix *implicit = nullptr;
    double weight = 0.0;
    const moxContainerVector<double> *explicitPart = nullptr;
    moxContainerVector<double> *rightHandSide = nullptr;
    bool implicitWritten = false;
    quint64 sameStructureStamps[2] = {0, 0};
    bool sameStructure = false;
};

#endif
