/*
 * Holds the two pages, the slide settings, and what animationDoneSlot() needs from
 * slideInWidget(): both page indexes and the outgoing page's old position.
 */
#ifndef MOXITEMVIEW_P_H
#define MOXITEMVIEW_P_H

#include <QEasingCurve>
#include <QPoint>

class moxItemDesc;
class moxItemList;

class moxItemViewPrivate
{
public:
    moxItemList *list = nullptr;
    moxItemDesc *desc = nullptr;
    QEasingCurve::Type animationType = QEasingCurve::OutBack;
    bool vertical = false;
    bool wrap = false;
    bool active = false;
    int speed = 500;
    int now = 0;
    int next = 0;
    QPoint pnow;
};

#endif
