#ifndef KELVARAVIEWLAYOUT_P_H
#define KELVARAVIEWLAYOUT_P_H

#include <QMetaObject>
#include <QPointer>

class QHBoxLayout;
class QWidget;
class kelvaraViewSettings;
class moxAbstractView;

class kelvaraViewLayoutPrivate
{
public:
    kelvaraViewSettings *settings = nullptr;
    QPointer<moxAbstractView> view;
    QHBoxLayout *layout = nullptr;
    // The view's widget, which the view (or the view factory) owns: the cell only shows it.
    QPointer<QWidget> widget;
    QMetaObject::Connection exportConnection;
};

#endif
