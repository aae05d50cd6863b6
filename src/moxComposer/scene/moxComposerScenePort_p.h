#ifndef MOXCOMPOSERSCENEPORT_P_H
#define MOXCOMPOSERSCENEPORT_P_H

#include "moxComposerScenePort.h"

#include <QString>

class QGraphicsEllipseItem;
class QGraphicsTextItem;

class moxComposerScenePortPrivate
{
public:
    moxComposerScenePort::Type type = moxComposerScenePort::Input;
    moxComposerSceneNode *node = nullptr;
    int loop = 0;
    QGraphicsEllipseItem *circle = nullptr;
    QGraphicsTextItem *labelItem = nullptr;
    QString label;
};

#endif // MOXCOMPOSERSCENEPORT_P_H
