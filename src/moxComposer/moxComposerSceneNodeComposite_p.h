#ifndef MOXCOMPOSERSCENENODECOMPOSITE_P_H
#define MOXCOMPOSERSCENENODECOMPOSITE_P_H

#include "moxComposerSceneEdgeList.h"
#include "moxComposerSceneNodeList.h"
#include "moxComposerSceneNoteList.h"

#include <QRectF>

class moxComposerSceneNodeCompositePrivate
{
public:
    moxComposerSceneNoteList notes;
    moxComposerSceneNodeList nodes;
    moxComposerSceneEdgeList edges;
    QRectF rect = QRectF(0, 0, 150, 50);
    bool root = false;
};

#endif // MOXCOMPOSERSCENENODECOMPOSITE_P_H
