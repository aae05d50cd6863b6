#ifndef MOXVIEWLAYOUT_P_H
#define MOXVIEWLAYOUT_P_H

#include <QPointer>

class moxViewLayoutItem;

class moxViewLayoutPrivate
{
public:
    moxViewLayoutItem *root = nullptr;
    // Guarded: after unsplit or maximize it may name an item that deferred deletion takes away.
    QPointer<moxViewLayoutItem> current;
};

#endif
