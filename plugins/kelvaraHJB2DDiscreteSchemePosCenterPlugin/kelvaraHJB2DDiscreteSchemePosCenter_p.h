#ifndef KELVARAHJB2DDISCRETESCHEMEPOSCENTER_P_H
#define KELVARAHJB2DDISCRETESCHEMEPOSCENTER_P_H

#include "kelvaraHJB2DDiscreteSchemePosCenter.h"

#include <kelvaraHJB/kelvaraHJBAbstractDiscreteScheme_p.h>

class kelvaraHJB2DDiscreteSchemePosCenterPrivate : public kelvaraHJBAbstractDiscreteSchemePrivate
{
public:
    kelvaraStructuredGrid *grid = nullptr;
    const moxContainerVector<QVector<long long>> *indexes = nullptr;
    const kelvaraData *data = nullptr;
    const moxContainerVector<double> *u = nullptr;
    kelvaraSparseMatrix *matrix = nullptr;
    moxContainerVector<double> *contribution = nullptr;
};

#endif
