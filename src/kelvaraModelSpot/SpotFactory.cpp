/*
 * Maps a model number and seven positional numbers to a new heap object of the matching class.
 * Numbers a model does not use are dropped silently, as p4 to p7 are for OU.
 */
#include "SpotFactory.h"

#include "SpotBM.h"
#include "SpotBlackScholes.h"
#include "SpotExponentialCIR.h"
#include "SpotExponentialOU.h"
#include "SpotExponentialOU2.h"
#include "SpotExponentialOUVG.h"
#include "SpotModifiedOU.h"
#include "SpotOU.h"

#include <cstdlib>
#include <iostream>

Spot *SpotFactory::spotCreate(Spot::Model model, const double &p1, const double &p2, const double &p3,
                              const double &p4, const double &p5, const double &p6, const double &p7)
{
    // Switching on the int lets numbers outside the enumeration, such as 8 or -1, reach the
    // default branch.
    switch (static_cast<int>(model)) {
    case Spot::BM:
        return new SpotBM(p1, p2);
    case Spot::BlackScholes:
        return new SpotBlackScholes(p1, p2);
    // The constructors from here on take mean reversion first, so p3 goes ahead of p1 and p2.
    case Spot::OU:
        return new SpotOU(p3, p1, p2);
    case Spot::ModifiedOU:
        return new SpotModifiedOU(p3, p1, p2);
    case Spot::ExponentialOU:
        return new SpotExponentialOU(p3, p1, p2, p4);
    case Spot::ExponentialOU2:
        return new SpotExponentialOU2(p3, p1, p2, p4, -1.0);
    case Spot::ExponentialCIR:
        return new SpotExponentialCIR(p3, p1, p2, p4, -1.0);
    case Spot::ExponentialOUVG:
        return new SpotExponentialOUVG(p3, p1, p2, p4, p5, p6, p7);
    default:
        break;
    }
    // The model tests compare this text exactly, so both must change together.
    std::cerr << "this type of spot is not taken accoun" << std::endl;
    std::exit(1);
}
