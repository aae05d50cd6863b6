#ifndef MOXCOMPOSERWRITER_P_H
#define MOXCOMPOSERWRITER_P_H

#include <QHash>
#include <QMap>

class moxComposerScene;
class moxComposerSceneNode;

class moxComposerWriterPrivate
{
public:
    moxComposerScene *scene = nullptr;
    // Ascending ids; the reverse index finds an item's id for its edges.
    QMap<int, moxComposerSceneNode *> ids;
    QHash<moxComposerSceneNode *, int> idOf;
    int nextId = 0;
};

#endif // MOXCOMPOSERWRITER_P_H
