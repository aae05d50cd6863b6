/*
 * Gives a list of port item pointers a class name that can be forward declared.
 */
#ifndef MOXCOMPOSERSCENEPORTLIST_H
#define MOXCOMPOSERSCENEPORTLIST_H

// A list of scene port items; it owns nothing.

#include <QList>

#include <initializer_list>

class moxComposerScenePort;

class moxComposerScenePortList : public QList<moxComposerScenePort *>
{
public:
    moxComposerScenePortList() {}
    // Not explicit, so a plain QList can be passed where this type is expected.
    moxComposerScenePortList(const QList<moxComposerScenePort *> &other)
        : QList<moxComposerScenePort *>(other)
    {
    }
    moxComposerScenePortList(std::initializer_list<moxComposerScenePort *> items)
        : QList<moxComposerScenePort *>(items)
    {
    }
};

#endif // MOXCOMPOSERSCENEPORTLIST_H
