#ifndef MOXTAGSCOPETAG_P_H
#define MOXTAGSCOPETAG_P_H

#include <QPoint>

class QLabel;
class QWidget;

class moxTagScopeTagPrivate
{
public:
    // Slides the count tab from one rest position to the other.
    void slide(QWidget *owner, int fromX, int toX);

    QLabel *countLabel = nullptr;
    QLabel *textLabel = nullptr;
    int height = 24;
    int width = 100;
    int restX = 10;
    int outX = 30;
};

#endif
