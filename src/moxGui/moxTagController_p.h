/*
 * State of the controller: it owns the items, rebuilds the tag list from them at each render, and
 * merely points to the widgets, which belong to others.
 */
#ifndef MOXTAGCONTROLLER_P_H
#define MOXTAGCONTROLLER_P_H

#include "moxItem.h"
#include "moxItemList.h"
#include "moxTag.h"
#include "moxTagCloud.h"
#include "moxTagScope.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <vector>

class moxTagControllerPrivate
{
public:
    // Guarded: a widget deleted elsewhere is no longer rendered.
    QPointer<moxItemList> list;
    QPointer<moxTagCloud> cloud;
    QPointer<moxTagScope> scope;
    QList<moxTag> tags;
    std::vector<std::unique_ptr<moxItem>> items;
    QStringList filters;
    bool unionFlag = false;
};

#endif
