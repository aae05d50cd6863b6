#ifndef MOXFINDERSIDEVIEW_P_H
#define MOXFINDERSIDEVIEW_P_H

#include <QList>

class QTreeWidgetItem;

class moxFinderSideViewPrivate
{
public:
    // Drives, then Desktop, Home and Documents, then bookmarks; the tree owns them.
    QList<QTreeWidgetItem *> entries;
    int headerFontSize = 12;
};

#endif
