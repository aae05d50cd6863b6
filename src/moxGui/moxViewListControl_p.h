#ifndef MOXVIEWLISTCONTROL_P_H
#define MOXVIEWLISTCONTROL_P_H

#include <QList>
#include <QPointer>

class QPushButton;
class moxAbstractView;
class moxViewLayout;
class moxViewList;

class moxViewListControlPrivate
{
public:
    // The distinct views the list names that have a widget, in list order: an item's text, or when that
    // does not resolve (a title set by updateTitles), its tool tip, the view name.
    QList<moxAbstractView *> views() const;

    // Guarded: the control does not own them.
    QPointer<moxViewLayout> layout;
    QPointer<moxViewList> list;
    QPushButton *horizontal = nullptr;
    QPushButton *vertical = nullptr;
    QPushButton *grid = nullptr;
};

#endif
