/*
 * Lets Qwt's millisecond date engine serve an axis counted in seconds: both overrides multiply
 * their arguments by 1000, call the base class and divide the results again. They must convert
 * alike, or the limits of one would not fit the ticks of the other.
 */
#include "kelvaraTimeScaleEngine.h"

#include <qwt_scale_div.h>

namespace {

const double millisecondsPerSecond = 1000.0;

QList<double> inSeconds(const QList<double> &milliseconds)
{
    QList<double> seconds;
    seconds.reserve(milliseconds.size());
    for (const double value : milliseconds)
        seconds.append(value / millisecondsPerSecond);
    return seconds;
}

} // namespace

// Local time, as the labels of kelvaraTimeScaleDraw are.
kelvaraTimeScaleEngine::kelvaraTimeScaleEngine() : QwtDateScaleEngine(Qt::LocalTime) {}

void kelvaraTimeScaleEngine::autoScale(int maxNumSteps, double &x1, double &x2, double &stepSize) const
{
    x1 *= millisecondsPerSecond;
    x2 *= millisecondsPerSecond;
    stepSize *= millisecondsPerSecond;
    // The base class rewrites all three values in place, hence the conversion on both sides.
    QwtDateScaleEngine::autoScale(maxNumSteps, x1, x2, stepSize);
    x1 /= millisecondsPerSecond;
    x2 /= millisecondsPerSecond;
    stepSize /= millisecondsPerSecond;
}

QwtScaleDiv kelvaraTimeScaleEngine::divideScale(double x1, double x2, int maxMajorSteps, int maxMinorSteps,
                                                double stepSize) const
{
    // A step size of 0 stays 0 and still leaves the choice of step to the base class.
    const QwtScaleDiv div =
        QwtDateScaleEngine::divideScale(x1 * millisecondsPerSecond, x2 * millisecondsPerSecond, maxMajorSteps,
                                        maxMinorSteps, stepSize * millisecondsPerSecond);
    QwtScaleDiv seconds(div.lowerBound() / millisecondsPerSecond, div.upperBound() / millisecondsPerSecond);
    // Minor, medium and major ticks are all converted, since the new division starts without
    // ticks.
    for (int type = QwtScaleDiv::MinorTick; type < QwtScaleDiv::NTickTypes; ++type)
        seconds.setTicks(type, inSeconds(div.ticks(type)));
    return seconds;
}
