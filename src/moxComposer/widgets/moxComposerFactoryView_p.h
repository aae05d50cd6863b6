/*
 * Holds the palette's parts, null until the constructor of moxComposerFactoryView sets them.
 */
#ifndef MOXCOMPOSERFACTORYVIEW_P_H
#define MOXCOMPOSERFACTORYVIEW_P_H

class moxComposerFactory;
class moxItemView;
class moxSplitter;
class moxTagCloud;
class moxTagController;
class moxTagScope;

class moxComposerFactoryViewPrivate
{
public:
    // Borrowed: the palette's destructor leaves it alone.
    moxComposerFactory *factory = nullptr;
    moxTagScope *scope = nullptr;
    moxTagCloud *cloud = nullptr;
    moxItemView *view = nullptr;
    moxTagController *controller = nullptr;
    moxSplitter *splitter = nullptr;
};

#endif // MOXCOMPOSERFACTORYVIEW_P_H
