/*
 * Builds a spot price model from a type code and seven numeric parameters and emits it. The node
 * owns one model: run() updates it through setters while the code is unchanged and replaces it
 * when the code differs. Every check precedes the first change to the model, so a rejected input
 * leaves it as it was.
 */
#include "kelvaraComposerNodeSpot.h"
#include "kelvaraComposerNodeSpot_p.h"
#include "kelvaraComposerNodeTable.h"

#include <kelvaraModelSpot/SpotFactory.h>

namespace {

// The input labels follow the order in which the constructor appends the receivers; change both
// together.
const kelvaraComposerNodeTable table("kelvaraSpot", "Spot",
                                     {"Spot type", "Spot scale", "Volatility", "Mean parameter",
                                      "Mean reversion", "Drift of Variance Gamma process",
                                      "Gamma process coefficient", "Brownian motion coefficient"},
                                     {"Spot"});

// Makes a port optional: its number if it carries one, otherwise the fallback.
double valueOr(moxComposerTransmitterReceiver<double> &port, double fallback)
{
    return kelvaraComposerCarries(port) ? *port.data() : fallback;
}

} // namespace

kelvaraComposerNodeSpot::kelvaraComposerNodeSpot()
    : moxComposerNodeLeaf(), d(new kelvaraComposerNodeSpotPrivate)
{
    appendReceiver(&d->spotType);
    appendReceiver(&d->spotScale);
    appendReceiver(&d->volatility);
    appendReceiver(&d->meanParameter);
    appendReceiver(&d->meanReversion);
    appendReceiver(&d->varianceGammaDrift);
    appendReceiver(&d->gammaCoefficient);
    appendReceiver(&d->brownianCoefficient);
    appendEmitter(&d->emitter);
}

kelvaraComposerNodeSpot::~kelvaraComposerNodeSpot()
{
    delete d->spot;
    d->spot = nullptr;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeSpot, table)

void kelvaraComposerNodeSpot::run()
{
    // The type code is the one required input, since no default model is assumed.
    if (!kelvaraComposerCarries(d->spotType)) {
        kelvaraComposerNodeTable::log(moxLog::Warn, QStringLiteral("spot type is not defined in Spot node"));
        return;
    }
    // Keeps only the low 32 bits of the code, so 4294967297 (2^32 + 1) is read as 1 before the
    // range check.
    const int code = static_cast<int>(static_cast<quint32>(*d->spotType.data()));
    // The spot factory ends the program on any other code.
    if (code < Spot::BM || code > Spot::ExponentialOUVG) {
        kelvaraComposerNodeTable::log(
            moxLog::Warn, QStringLiteral("spot type %1 is not a spot model in Spot node").arg(code));
        return;
    }
    // An unconnected scale counts as 1.0; the other parameters default to 0.0.
    const double scale = valueOr(d->spotScale, 1.0);
    const double volatility = valueOr(d->volatility, 0.0);
    const double meanParameter = valueOr(d->meanParameter, 0.0);
    const double meanReversion = valueOr(d->meanReversion, 0.0);
    const double varianceGammaDrift = valueOr(d->varianceGammaDrift, 0.0);
    const double gammaCoefficient = valueOr(d->gammaCoefficient, 0.0);
    const double brownianCoefficient = valueOr(d->brownianCoefficient, 0.0);
    if (scale < 0) {
        kelvaraComposerNodeTable::log(moxLog::Warn,
                                      QStringLiteral("spot scale must be greater than 0 in Spot node"));
        return;
    }
    // A model cannot change its kind through setters, so the old one is deleted, and the pointer
    // cleared to send the code below to the factory.
    if (d->spot && d->spot->get_model() != code) {
        delete d->spot;
        d->spot = nullptr;
    }
    if (d->spot) {
        // Unconnected parameters are written too, which resets them to their defaults instead of
        // keeping values from an earlier run.
        d->spot->set_spot_scale(scale);
        d->spot->set_volatility(volatility);
        d->spot->set_meanParameter(meanParameter);
        // The single mean parameter feeds three setters; leaving one out would let a reused model
        // keep an old value there.
        d->spot->set_rentability(meanParameter);
        d->spot->set_coeffDrift(meanParameter);
        d->spot->set_meanReversion(meanReversion);
        d->spot->set_vgAdditionalDrift_m(varianceGammaDrift);
        d->spot->set_vgGammaShape_kappa(gammaCoefficient);
        d->spot->set_vgBrownianDriftCoef_theta(brownianCoefficient);
    } else {
        // The Brownian coefficient goes before the gamma one here, the reverse of the port order.
        // Both are doubles, so a swap would compile unnoticed.
        d->spot =
            SpotFactory::spotCreate(static_cast<Spot::Model>(code), volatility, meanParameter, meanReversion,
                                    scale, varianceGammaDrift, brownianCoefficient, gammaCoefficient);
    }
    d->emitter.setData(d->spot);
}
