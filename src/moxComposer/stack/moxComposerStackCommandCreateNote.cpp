#include "moxComposerStackCommandCreateNote.h"
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNote>
#include <moxComposer/scene/moxComposerSceneState_p.h>

class moxComposerStackCommandCreateNotePrivate
{
public:
    QPointF position;
    moxComposerSceneNote *note = nullptr;
    moxComposerSceneNodeComposite *parent = nullptr;
    int index = -1;
};

moxComposerStackCommandCreateNote::moxComposerStackCommandCreateNote(moxComposerStackCommand *parent)
    : moxComposerStackCommand(parent), d(new moxComposerStackCommandCreateNotePrivate)
{
    setText(QStringLiteral("Create note"));
}

// The scene owns the note once made.
moxComposerStackCommandCreateNote::~moxComposerStackCommandCreateNote()
{
    delete d;
}

void moxComposerStackCommandCreateNote::setParent(moxComposerSceneNodeComposite *parent)
{
    d->parent = parent;
}

void moxComposerStackCommandCreateNote::setPosition(const QPointF &position)
{
    d->position = position;
}

moxComposerSceneNote *moxComposerStackCommandCreateNote::note() const
{
    return d->note;
}

void moxComposerStackCommandCreateNote::redo()
{
    moxComposerScene *s = scene();
    if (!s || !d->parent)
        return;
    if (!d->note) {
        d->note = new moxComposerSceneNote;
        d->note->setParent(d->parent);
        s->registerItem(d->note);
    }
    d->note->setPos(d->position);
    d->parent->insertNote(d->index, d->note);
    if (moxComposerContentVisible(s, d->parent))
        s->addItem(d->note);
    // A block hides its content when the note does not fit in it, as it does for a node.
    moxComposerLayoutParent(d->parent);
    s->modify(true);
}

void moxComposerStackCommandCreateNote::undo()
{
    moxComposerScene *s = scene();
    if (!s || !d->parent || !d->note)
        return;
    d->position = d->note->scenePos();
    d->index = d->parent->notes().lastIndexOf(d->note);
    d->parent->removeNote(d->note);
    if (moxComposerContentVisible(s, d->parent))
        s->removeItem(d->note);
    // A block hides its content when the note does not fit in it, as it does for a node.
    moxComposerLayoutParent(d->parent);
    s->modify(true);
}
