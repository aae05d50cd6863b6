#ifndef MOXCOMPOSERSTACKCOMMAND_H
#define MOXCOMPOSERSTACKCOMMAND_H

// Base of every edit command of a composition: the factory, scene and graph it works on. On its
// own it is the container of a compound edit (its children run in order, undo in reverse).

#include <QUndoCommand>

class moxComposerFactory;
class moxComposerGraph;
class moxComposerScene;
class moxComposerStackCommandPrivate;

class moxComposerStackCommand : public QUndoCommand
{
public:
    explicit moxComposerStackCommand(moxComposerStackCommand *parent = nullptr);
    ~moxComposerStackCommand() override;

    void setFactory(moxComposerFactory *factory);
    void setScene(moxComposerScene *scene);
    void setGraph(moxComposerGraph *graph);
    moxComposerFactory *factory() const;
    moxComposerScene *scene() const;
    moxComposerGraph *graph() const;

private:
    Q_DISABLE_COPY(moxComposerStackCommand)
    moxComposerStackCommandPrivate *d;
};

#endif // MOXCOMPOSERSTACKCOMMAND_H
