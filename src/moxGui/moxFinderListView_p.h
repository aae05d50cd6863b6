/*
 * Gives the list view its own private type, adding nothing to moxFinderViewPrivate.
 */
#ifndef MOXFINDERLISTVIEW_P_H
#define MOXFINDERLISTVIEW_P_H

#include "moxFinderView_p.h"

class moxFinderListViewPrivate : public moxFinderViewPrivate
{
};

#endif
