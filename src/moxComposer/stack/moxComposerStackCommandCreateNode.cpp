/*
 * Creates a node of a given type in a composite and can take it out again. The first redo asks the
 * factory for the wrapped node, picks a scene item to fit it and registers that item with the
 * scene. Each redo then places it in the parent and the graph; undo removes it from both and saves
 * its position and index. Parent and type must be set before redo, as well as the factory, scene
 * and graph.
 */
#include "moxComposerStackCommandCreateNode.h"
#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerNodeComposite>
#include <moxComposer/moxComposerNodeLeaf>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeControl>
#include <moxComposer/moxComposerSceneNodeLeaf>
#include <moxComposer/scene/moxComposerSceneState_p.h>

class moxComposerStackCommandCreateNodePrivate
{
public:
    QString name;
    QString type;
    QPointF position;
    moxComposerSceneNode *node = nullptr;
    moxComposerSceneNodeComposite *parent = nullptr;
    // Place in the parent's node list when undone; -1 appends.
    int index = -1;
};

moxComposerStackCommandCreateNode::moxComposerStackCommandCreateNode(moxComposerStackCommand *parent)
    : moxComposerStackCommand(parent), d(new moxComposerStackCommandCreateNodePrivate)
{
}

// The scene owns the item once made.
moxComposerStackCommandCreateNode::~moxComposerStackCommandCreateNode()
{
    delete d;
}

void moxComposerStackCommandCreateNode::setParent(moxComposerSceneNodeComposite *parent)
{
    d->parent = parent;
}

void moxComposerStackCommandCreateNode::setPosition(const QPointF &position)
{
    d->position = position;
}

void moxComposerStackCommandCreateNode::setName(const QString &name)
{
    d->name = name;
    setText(QStringLiteral("Create node %1").arg(name, 0, QLatin1Char(' ')));
}

void moxComposerStackCommandCreateNode::setType(const QString &type)
{
    d->type = type;
}

moxComposerSceneNode *moxComposerStackCommandCreateNode::node() const
{
    return d->node;
}

void moxComposerStackCommandCreateNode::redo()
{
    moxComposerScene *s = scene();
    moxComposerGraph *g = graph();
    if (!factory() || !s || !g || !d->parent || d->type.isEmpty())
        return;
    // If the factory returns null, nothing has changed yet and the item stays null, so a later
    // redo tries again.
    if (!d->node) {
        moxComposerNode *wrapee = factory()->create(d->type);
        if (!wrapee)
            return;
        // What is neither a leaf nor a composite gets a control item.
        if (dynamic_cast<moxComposerNodeLeaf *>(wrapee))
            d->node = new moxComposerSceneNodeLeaf;
        else if (dynamic_cast<moxComposerNodeComposite *>(wrapee))
            d->node = new moxComposerSceneNodeComposite;
        else
            d->node = new moxComposerSceneNodeControl;
        d->node->wrap(wrapee);
        d->node->setParent(d->parent);
        s->registerItem(d->node);
    }
    d->node->setPos(d->position);
    d->parent->insertNode(d->index, d->node);
    // Laid out after the insertion, so that the parent counts the new node; undo does the same
    // after the removal.
    moxComposerLayoutParent(d->parent);
    g->addNode(d->node);
    g->requestLayout();
    // A node in a parent whose content is not shown still joins the parent and the graph, but not
    // the scene's visible items.
    if (moxComposerContentVisible(s, d->parent)) {
        s->addItem(d->node);
        d->node->layout();
    }
    s->modify(true);
}

void moxComposerStackCommandCreateNode::undo()
{
    moxComposerScene *s = scene();
    moxComposerGraph *g = graph();
    if (!s || !g || !d->node || !d->parent)
        return;
    // Replaces the position given by setPosition, so the next redo uses the place read here.
    d->position = d->node->scenePos();
    // Must come before removeNode: once the node is gone the search gives -1, and redo would
    // append it instead of restoring its place.
    d->index = d->parent->nodes().lastIndexOf(d->node);
    g->removeNode(d->node);
    g->requestLayout();
    d->parent->removeNode(d->node);
    moxComposerLayoutParent(d->parent);
    if (moxComposerContentVisible(s, d->parent))
        s->removeItem(d->node);
    s->modify(true);
}
