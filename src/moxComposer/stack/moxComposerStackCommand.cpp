/*
 * Keeps the factory, scene and graph of an edit command in a private object it creates and
 * deletes. The setters must be called before the push, which runs redo at once.
 */
#include "moxComposerStackCommand.h"
#include "moxComposerStackCommand_p.h"

// A parent owns and runs this command, but its factory, scene and graph are not taken over.
moxComposerStackCommand::moxComposerStackCommand(moxComposerStackCommand *parent)
    : QUndoCommand(parent), d(new moxComposerStackCommandPrivate)
{
}

moxComposerStackCommand::~moxComposerStackCommand()
{
    delete d;
}

void moxComposerStackCommand::setFactory(moxComposerFactory *factory)
{
    d->factory = factory;
}

void moxComposerStackCommand::setScene(moxComposerScene *scene)
{
    d->scene = scene;
}

void moxComposerStackCommand::setGraph(moxComposerGraph *graph)
{
    d->graph = graph;
}

moxComposerFactory *moxComposerStackCommand::factory() const
{
    return d->factory;
}

moxComposerScene *moxComposerStackCommand::scene() const
{
    return d->scene;
}

moxComposerGraph *moxComposerStackCommand::graph() const
{
    return d->graph;
}
