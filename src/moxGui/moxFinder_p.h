/*
 * Plain holder of four pointers, null until assigned: a file-system model, two views and a stacked
 * widget.
 */
#ifndef MOXFINDER_P_H
#define MOXFINDER_P_H

class QFileSystemModel;
class QStackedWidget;
class moxFinderListView;
class moxFinderTreeView;

class moxFinderPrivate
{
public:
    QFileSystemModel *model = nullptr;
    moxFinderListView *list = nullptr;
    moxFinderTreeView *tree = nullptr;
    QStackedWidget *stack = nullptr;
};

#endif
