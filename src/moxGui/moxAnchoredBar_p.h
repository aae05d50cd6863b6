#ifndef MOXANCHOREDBAR_P_H
#define MOXANCHOREDBAR_P_H

#include <QPoint>

class moxAnchoredBarPrivate
{
public:
    // Whether a press on the grip started a drag; the press position alone cannot tell, (0, 0) is a point.
    bool pressed = false;
    QPoint pressPosition;
    int parentHeight = 0;
    int parentWidth = 0;
    bool dragEnabled = true;
};

#endif
