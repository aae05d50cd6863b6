/*
 * Holds the pointers that the manager's constructor fills and its clear() follows.
 */
#ifndef MOXVIEWMANAGER_P_H
#define MOXVIEWMANAGER_P_H

class moxViewLayout;
class moxViewList;

class moxViewManagerPrivate
{
public:
    moxViewList *list = nullptr;
    moxViewLayout *layout = nullptr;
};

#endif
