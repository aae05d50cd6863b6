#include "moxComposerStackCommandDestroyNote.h"
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNote>
#include <moxComposer/scene/moxComposerSceneState_p.h>

#include <QPointF>

class moxComposerStackCommandDestroyNotePrivate
{
public:
    QPointF position;
    moxComposerSceneNote *note = nullptr;
    moxComposerSceneNodeComposite *parent = nullptr;
    int index = -1;
};

moxComposerStackCommandDestroyNote::moxComposerStackCommandDestroyNote(moxComposerStackCommand *parent)
    : moxComposerStackCommand(parent), d(new moxComposerStackCommandDestroyNotePrivate)
{
    setText(QStringLiteral("Destroy note"));
}

moxComposerStackCommandDestroyNote::~moxComposerStackCommandDestroyNote()
{
    delete d;
}

void moxComposerStackCommandDestroyNote::setNote(moxComposerSceneNote *note)
{
    d->note = note;
    d->parent = note ? dynamic_cast<moxComposerSceneNodeComposite *>(note->parent()) : nullptr;
}

void moxComposerStackCommandDestroyNote::redo()
{
    moxComposerScene *s = scene();
    if (!s || !d->parent || !d->note)
        return;
    s->registerItem(d->note);
    d->position = d->note->pos();
    d->index = d->parent->notes().lastIndexOf(d->note);
    d->parent->removeNote(d->note);
    if (moxComposerContentVisible(s, d->parent))
        s->removeItem(d->note);
    // A block hides its content when the note does not fit in it, as it does for a node.
    moxComposerLayoutParent(d->parent);
    s->modify(true);
}

void moxComposerStackCommandDestroyNote::undo()
{
    moxComposerScene *s = scene();
    if (!s || !d->parent || !d->note)
        return;
    d->parent->insertNote(d->index, d->note);
    d->note->setPos(d->position);
    if (moxComposerContentVisible(s, d->parent))
        s->addItem(d->note);
    // A block hides its content when the note does not fit in it, as it does for a node.
    moxComposerLayoutParent(d->parent);
    s->modify(true);
}
