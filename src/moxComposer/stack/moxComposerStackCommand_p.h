/*
 * Groups the factory, scene and graph pointers of a stack command, which are null until set.
 */
#ifndef MOXCOMPOSERSTACKCOMMAND_P_H
#define MOXCOMPOSERSTACKCOMMAND_P_H

class moxComposerFactory;
class moxComposerGraph;
class moxComposerScene;

class moxComposerStackCommandPrivate
{
public:
    moxComposerFactory *factory = nullptr;
    moxComposerScene *scene = nullptr;
    moxComposerGraph *graph = nullptr;
};

#endif // MOXCOMPOSERSTACKCOMMAND_P_H
