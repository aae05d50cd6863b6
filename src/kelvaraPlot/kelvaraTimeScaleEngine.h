#ifndef KELVARATIMESCALEENGINE_H
#define KELVARATIMESCALEENGINE_H

// Scale engine of an axis of seconds since 1970-01-01 UTC: ticks on whole minutes, hours, days, weeks,
// months or years of local time, as the range asks (Qwt's date engine, which counts milliseconds).

#include <qwt_date_scale_engine.h>

class kelvaraTimeScaleEngine : public QwtDateScaleEngine
{
public:
    kelvaraTimeScaleEngine();

    void autoScale(int maxNumSteps, double &x1, double &x2, double &stepSize) const override;
    QwtScaleDiv divideScale(double x1, double x2, int maxMajorSteps, int maxMinorSteps,
                            double stepSize = 0.0) const override;
};

#endif
