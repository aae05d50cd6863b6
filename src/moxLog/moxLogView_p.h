#ifndef MOXLOGVIEW_P_H
#define MOXLOGVIEW_P_H

#include <QStringList>

class moxLogViewBar;
class moxLogViewList;
class moxLogViewTree;

class moxLogViewPrivate
{
public:
    // Hides or shows the lines of one level word and hands the new filter to the list.
    void display(const QString &word, bool display);

    moxLogViewBar *bar = nullptr;
    moxLogViewTree *tree = nullptr;
    moxLogViewList *list = nullptr;
    QStringList exclusions; // level words whose lines are hidden, in the order they were hidden
};

#endif
