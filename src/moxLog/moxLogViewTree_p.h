#ifndef MOXLOGVIEWTREE_P_H
#define MOXLOGVIEWTREE_P_H

class QTreeWidgetItem;

class moxLogViewTreePrivate
{
public:
    QTreeWidgetItem *runtime = nullptr; // owned by the tree
    QTreeWidgetItem *file = nullptr;    // owned by the tree
};

#endif
