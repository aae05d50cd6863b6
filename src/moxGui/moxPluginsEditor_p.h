/*
 * Keeps the pointer to the tree, which its parent widget owns.
 */
#ifndef MOXPLUGINSEDITOR_P_H
#define MOXPLUGINSEDITOR_P_H

class QTreeWidget;

class moxPluginsEditorPrivate
{
public:
    QTreeWidget *tree = nullptr;
};

#endif
