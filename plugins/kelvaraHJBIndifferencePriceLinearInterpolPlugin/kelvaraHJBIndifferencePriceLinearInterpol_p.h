/*
 * Holds the inputs and results of one price process. The setters fill the inputs, update() fills
 * the results, and the destructor frees the two result vectors.
 */
#ifndef KELVARAHJBINDIFFERENCEPRICELINEARINTERPOL_P_H
#define KELVARAHJBINDIFFERENCEPRICELINEARINTERPOL_P_H

#include "kelvaraHJBIndifferencePriceLinearInterpol.h"

#include <kelvaraHJB/kelvaraHJBAbstractIndifferencePrice_p.h>

class kelvaraHJBIndifferencePriceLinearInterpolPrivate : public kelvaraHJBAbstractIndifferencePricePrivate
{
public:
    ~kelvaraHJBIndifferencePriceLinearInterpolPrivate() override
    {
        delete emission;
        delete price;
    }

    const moxAbstractView *view = nullptr;
    double quota = 1.0;
    double elasticity = 1e-5;
    // Not owned: the y vector of the data shown by the view.
    moxContainerVector<double> *spot = nullptr;
    // Null until an update succeeds; later updates refill the same vector.
    moxContainerVector<double> *emission = nullptr;
    moxContainerVector<double> *price = nullptr;
};

#endif
