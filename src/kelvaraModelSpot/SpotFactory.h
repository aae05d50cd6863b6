#ifndef SPOTFACTORY_H
#define SPOTFACTORY_H

#include <kelvaraModelSpot/Spot.h>

// Creates a spot model from its model number and seven numbers of fixed meaning.
class SpotFactory
{
public:
    // p1 volatility, p2 mean parameter (drift coefficient or rentability for models 0 and 1),
    // p3 mean reversion, p4 scale, p5 additional drift m, p6 Brownian drift coefficient theta,
    // p7 gamma shape kappa. The caller owns the result; an unknown model ends the process.
    static Spot *spotCreate(Spot::Model model, const double &p1, const double &p2, const double &p3,
                            const double &p4, const double &p5, const double &p6, const double &p7);
};

#endif // SPOTFACTORY_H
