/*
 * Keeps the items in placement order and the requested spacings; a negative one is unset.
 */
#ifndef MOXFLOWLAYOUT_P_H
#define MOXFLOWLAYOUT_P_H

#include <QList>

class QLayoutItem;

class moxFlowLayoutPrivate
{
public:
    QList<QLayoutItem *> items;
    int hSpacing = -1;
    int vSpacing = -1;
};

#endif
