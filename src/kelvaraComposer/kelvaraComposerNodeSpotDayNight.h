#ifndef KELVARACOMPOSERNODESPOTDAYNIGHT_H
#define KELVARACOMPOSERNODESPOTDAYNIGHT_H

// A day/night spot model of a composition that joins a day model and a night model.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodeSpotDayNightPrivate;

class kelvaraComposerNodeSpotDayNight : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodeSpotDayNight();
    ~kelvaraComposerNodeSpotDayNight() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeSpotDayNight)
    kelvaraComposerNodeSpotDayNightPrivate *d;
};

#endif // KELVARACOMPOSERNODESPOTDAYNIGHT_H
