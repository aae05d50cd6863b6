#ifndef KELVARASPOTTAB_H
#define KELVARASPOTTAB_H

// The electricity market tab. So far it holds the spot type that its type choice selects, which the
// electricity market panel uses to name the curves of a run.

class kelvaraSpotTab
{
public:
    // The index of the tab's type choice.
    enum SpotType
    {
        Simple = 0,
        DayNight = 1
    };
};

#endif
