/*
 * Builds the starting spot model and the map of parameter bounds that a calibration takes as
 * inputs. A run checks the model code, reads the initial values with 0.0 for missing ones, and
 * collects the bounds only if all twelve are there. The spot is kept between runs and updated in
 * place while its model code stays the same. Both results belong to this node and are published as
 * pointers.
 */
#include "kelvaraComposerNodeCalibrationSpotParameters.h"
#include "kelvaraComposerNodeCalibrationSpotParameters_p.h"

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraModelSpot/SpotFactory.h>

namespace {
// After the spot type, the inputs come in threes: initial, minimum, maximum. Volatility takes
// ports 1 to 3, the mean parameter 4 to 6, and so on up to 16 to 18.
const kelvaraComposerNodeTable table(
    "kelvaraCalibrationSpotParameters", "Calibration Spot Parameters",
    {"Spot type", "Initial volatility", "Min volatility", "Max volatility", "Initial mean parameter",
     "Min mean parameter", "Max mean parameter", "Initial mean reversion", "Min mean reversion",
     "Max mean reversion", "Initial drift of Variance Gamma process", "Min drift of Variance Gamma process",
     "Max mrift of Variance Gamma process", "Initial gmma process coefficient",
     "Min gamma process coefficient", "Max gamma process coefficient", "Initial brownian motion coefficient",
     "Min brownian motion coefficient", "Max brownian motion coefficient"},
    {"Spot", "Spot parameters boundaries"}, kelvaraComposerNodeTable::FrameworkLabel);
}

kelvaraComposerNodeCalibrationSpotParameters::kelvaraComposerNodeCalibrationSpotParameters()
    : d(new kelvaraComposerNodeCalibrationSpotParametersPrivate)
{
    appendReceiver(&d->i0);
    appendReceiver(&d->i1);
    appendReceiver(&d->i2);
    appendReceiver(&d->i3);
    appendReceiver(&d->i4);
    appendReceiver(&d->i5);
    appendReceiver(&d->i6);
    appendReceiver(&d->i7);
    appendReceiver(&d->i8);
    appendReceiver(&d->i9);
    appendReceiver(&d->i10);
    appendReceiver(&d->i11);
    appendReceiver(&d->i12);
    appendReceiver(&d->i13);
    appendReceiver(&d->i14);
    appendReceiver(&d->i15);
    appendReceiver(&d->i16);
    appendReceiver(&d->i17);
    appendReceiver(&d->i18);
    appendEmitter(&d->o0);
    appendEmitter(&d->o1);
}

kelvaraComposerNodeCalibrationSpotParameters::~kelvaraComposerNodeCalibrationSpotParameters()
{
    // The private class has no destructor of its own, so the spot and the map must be deleted
    // before d, which holds their only owning pointers. Either may be null if no run has made it.
    delete d->spot;
    delete d->bounds;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeCalibrationSpotParameters, table)

void kelvaraComposerNodeCalibrationSpotParameters::run()
{
    using namespace kelvaraComposerSupport;
    const long long *type = value(d->i0);
    if (!type) {
        moxDebug().noquote() << "no spot type in calibration spot parameters node, abort";
        return;
    }
    // The range is checked on the narrowed int, the same value that is later cast to the model
    // enum. Code 7 passes, while 8 ends the run with a warning and leaves the existing spot
    // untouched.
    const int code = low32(*type);
    // The spot factory ends the program on another code.
    if (code < 0 || code > 7) {
        moxWarn().noquote() << "spot model code" << code
                            << "is outside 0 to 7 in calibration spot parameters node; nothing is made";
        return;
    }
    // Not an input: new and updated spots alike get a scale of 1.0.
    const double scale = 1.0;
    const double volatility = missing(d->i1) ? 0.0 : *value(d->i1);
    const double mean = missing(d->i4) ? 0.0 : *value(d->i4);
    const double reversion = missing(d->i7) ? 0.0 : *value(d->i7);
    const double m = missing(d->i10) ? 0.0 : *value(d->i10);
    const double kappa = missing(d->i13) ? 0.0 : *value(d->i13);
    const double theta = missing(d->i16) ? 0.0 : *value(d->i16);
    // The model kind can't be changed in place, so a spot of another kind is deleted. Setting the
    // pointer to null sends the run to the creating branch below.
    if (d->spot && d->spot->get_model() != code) {
        delete d->spot;
        d->spot = nullptr;
    }
    // The initial values at i1, i4, i7, i10, i13 and i16 are left out. Entry k here must match key
    // k below: entry 8 is i14, the ninth key is minVgGammaShapeKappa.
    const double *bounds[12] = {value(d->i2),  value(d->i3),  value(d->i5),  value(d->i6),
                                value(d->i8),  value(d->i9),  value(d->i11), value(d->i12),
                                value(d->i14), value(d->i15), value(d->i17), value(d->i18)};
    static const char *const keys[12] = {"minVolatility",
                                         "maxVolatility",
                                         "minMeanParameter",
                                         "maxMeanParameter",
                                         "minMeanReversion",
                                         "maxMeanReversion",
                                         "minVgAdditionalDriftM",
                                         "maxVgAdditionalDriftM",
                                         "minVgGammaShapeKappa",
                                         "maxVgGammaShapeKappa",
                                         "minVgBrownianDriftCoefTheta",
                                         "maxVgBrownianDriftCoefTheta"};
    bool allBounds = true;
    for (const double *b : bounds)
        allBounds = allBounds && b;
    // Bounds are all or nothing. With eleven of twelve present the map isn't touched: it stays
    // null if no full set has arrived yet, and otherwise keeps the last full set.
    if (allBounds) {
        if (!d->bounds)
            d->bounds = new StdMapStringDouble;
        // Inserts on the first full set and overwrites afterwards, so the map holds exactly twelve
        // entries.
        for (int k = 0; k < 12; ++k)
            (*d->bounds)[keys[k]] = *bounds[k];
    }
    // Updating in place keeps the spot's address the same from run to run.
    if (d->spot) {
        d->spot->set_spot_scale(scale);
        d->spot->set_volatility(volatility);
        // One input feeds three setters: mean parameter, rentability and drift coefficient all
        // receive the same number.
        d->spot->set_meanParameter(mean);
        d->spot->set_rentability(mean);
        d->spot->set_coeffDrift(mean);
        d->spot->set_meanReversion(reversion);
        d->spot->set_vgAdditionalDrift_m(m);
        d->spot->set_vgGammaShape_kappa(kappa);
        d->spot->set_vgBrownianDriftCoef_theta(theta);
    } else {
        // Theta comes before kappa here, the reverse of the setters above. Both are doubles, so a
        // swap would compile without complaint.
        d->spot =
            SpotFactory::spotCreate(Spot::Model(code), volatility, mean, reversion, scale, m, theta, kappa);
    }
    d->o0.setData(d->spot);
    // Published even when null, which the calibration node treats as missing bounds.
    d->o1.setData(d->bounds);
}
