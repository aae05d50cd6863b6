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
    // The index list as the last tabulated assembly read it, valid: a shared copy (a list changed
    // since has detached from it, so its items are elsewhere) and its runs of consecutive points
    // along emission, each with the first slot of its rows in the system and the implicit matrix
    // when their rows lie one after the other in the five-point order, else -1.
    struct Run
    {
        int k;      // point id of the first point
        int length; // points
        int i1;     // spot index
        int slot;
        int implicitSlot;
    };
    moxContainerVector<QVector<long long>> keptList;
    bool keptValid = false;
    int keptN0 = 0;
    int keptN1 = 0;
    std::vector<Run> runs;
    quint64 slotStamp = 0;
    quint64 implicitStamp = 0;
    bool slotsInOrder = false;
    bool implicitInOrder = false;

    // The implicit step filled with the rows, and its tables per spot index and decision pattern.
    kelvaraSparseMatrix *implicit = nullptr;
    double weight = 0.0;
    const moxContainerVector<double> *explicitPart = nullptr;
    moxContainerVector<double> *rightHandSide = nullptr;
    bool implicitWritten = false;
    std::vector<double> implicitEast;
    std::vector<double> implicitDiagonal;
    std::vector<kelvaraHJB2DSpotTerms> implicitSpot;
};

#endif
