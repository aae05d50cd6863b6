#ifndef MOXPOPUP_P_H
#define MOXPOPUP_P_H

#include <QPointer>
#include <QWidget>

class moxPopupPrivate
{
public:
    // Guarded too: a hosted widget deleted by its user leaves the popup empty.
    QPointer<QWidget> widget;
    bool owned = true;
    // Guarded: the previous parent may be gone by the time the widget is given back.
    QPointer<QWidget> previousParent;
};

#endif
