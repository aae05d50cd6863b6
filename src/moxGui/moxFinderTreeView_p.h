/*
 * Gives the tree view a private type of its own, with everything inherited.
 */
#ifndef MOXFINDERTREEVIEW_P_H
#define MOXFINDERTREEVIEW_P_H

#include "moxFinderView_p.h"

class moxFinderTreeViewPrivate : public moxFinderViewPrivate
{
};

#endif
