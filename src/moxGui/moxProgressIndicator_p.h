#ifndef MOXPROGRESSINDICATOR_P_H
#define MOXPROGRESSINDICATOR_P_H

#include <QColor>
#include <QSize>

class moxProgressIndicatorPrivate
{
public:
    // Radii and capsule size for a widget size; the smaller side counts.
    struct Geometry
    {
        int outerRadius;
        int innerRadius;
        int capsuleHeight;
        int capsuleWidth;
        int cornerRadius;
    };
    static Geometry geometry(const QSize &size);

    int angle = 0;
    int timerId = -1;
    int delay = 40;
    bool displayedWhenStopped = false;
    QColor color = Qt::black;
};

#endif
