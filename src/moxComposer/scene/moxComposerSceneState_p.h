#ifndef MOXCOMPOSERSCENESTATE_P_H
#define MOXCOMPOSERSCENESTATE_P_H

// What the scene and the commands ask of a composite's display state and of a control's blocks.

#include "moxComposerSceneNodeComposite.h"
#include "moxComposerSceneNodeControl.h"

#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerNode>
#include "moxComposerScene.h"
#include "moxComposerSceneEdge.h"
#include "moxComposerScenePort.h"

#include <QGraphicsScene>
#include <QHash>
#include <QList>
#include <QPair>
#include <QRectF>

// Scene updates of a long edit, joined at its end (see moxComposerScene::beginBatch).
class moxComposerSceneBatch
{
public:
    explicit moxComposerSceneBatch(moxComposerScene *scene) : m_scene(scene)
    {
        if (m_scene)
            m_scene->beginBatch();
    }
    ~moxComposerSceneBatch()
    {
        if (m_scene)
            m_scene->endBatch();
    }
    moxComposerSceneBatch(const moxComposerSceneBatch &) = delete;
    moxComposerSceneBatch &operator=(const moxComposerSceneBatch &) = delete;

private:
    moxComposerScene *m_scene;
};

// Whether the composite shows its content in place: flattened, entered or the root.
inline bool moxComposerShowsContent(moxComposerSceneNodeComposite *composite)
{
    return composite && (composite->root() || composite->flattened() || composite->entered());
}

// Whether the composite's content is on screen.
// The composite's own visible() holds the root visible while a group is entered, whose content
// alone the scene then shows: on screen is the current composite's content and, below it, that of
// flattened composites and blocks.
inline bool moxComposerContentVisible(moxComposerScene *scene, moxComposerSceneNodeComposite *composite)
{
    for (int depth = 0; composite && depth < 1000; ++depth) {
        if (composite == scene->current())
            return true;
        if (!composite->visible())
            return false;
        moxComposerSceneNode *parent = composite->parent();
        if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(parent))
            parent = control->parent();
        else if (!composite->flattened() || composite->root())
            return false;
        composite = dynamic_cast<moxComposerSceneNodeComposite *>(parent);
    }
    return false;
}

// The block under a scene point, else null.
inline moxComposerSceneNodeComposite *moxComposerBlockAt(moxComposerSceneNodeControl *control, const QPointF &point)
{
    return control ? control->blockAt(point) : nullptr;
}

// Lays a parent composite out after a change of its children; the root, which is never shown
// itself, is left alone (its layout would only adjust every edge of the composition). A block
// decides again which of its children fit and are shown.
inline void moxComposerLayoutParent(moxComposerSceneNodeComposite *parent)
{
    if (parent && !parent->root())
        moxComposerScene::layOut(parent, parent->embedded());
}

// Stacks a shown edge below the nodes: by its z value, which costs constant time, where
// stackBefore renumbers every top-level item of the scene. In a block that hides its content
// (a node that does not fit) or is itself hidden (its control in a block that hides its own), the
// edge is hidden with the rest, as the block's layout does.
inline void moxComposerStackEdge(QGraphicsScene *, moxComposerSceneNodeComposite *composite,
                                 moxComposerSceneEdge *edge)
{
    if (edge->zValue() > -1)
        edge->setZValue(-1);
    if (composite && composite->embedded())
        edge->setVisible(!composite->obfuscated() && composite->isVisible());
}

// Every block's rectangle, to put back with moxComposerInsertBlock.
inline QHash<moxComposerSceneNodeComposite *, QRectF>
moxComposerBlockRects(moxComposerSceneNodeControl *control)
{
    QHash<moxComposerSceneNodeComposite *, QRectF> rects;
    for (moxComposerSceneNodeComposite *block : control->blocks())
        rects.insert(block, control->blockRect(block));
    return rects;
}

// Puts a block at a place of its control. With the rectangles the blocks had (an undo or a
// redo), every block gets its own back; without, the control lays them out as it does for a new
// block (an even share while all stored heights are equal).
inline void moxComposerInsertBlock(moxComposerSceneNodeControl *control, int index,
                                   moxComposerSceneNodeComposite *block,
                                   const QHash<moxComposerSceneNodeComposite *, QRectF> &rects = {})
{
    // In place: the blocks after it keep their items where they are (an entered one stays shown).
    control->insertBlock(index, block);
    for (auto it = rects.cbegin(); it != rects.cend(); ++it) {
        const QRectF &r = it.value();
        if (!r.isNull())
            control->setBlockSize(it.key(), r.x(), r.y(), r.width(), r.height());
    }
    control->layout();
}

// Block items take their node's title (a Case node retitles its blocks by index).
inline void moxComposerRetitleBlocks(moxComposerSceneNodeControl *control)
{
    for (moxComposerSceneNodeComposite *block : control->blocks()) {
        if (block->wrapee() && block->title() != block->wrapee()->titleHint())
            block->setTitle(block->wrapee()->titleHint());
    }
}

// A block taken off its control leaves the graphics scene; its item stays for undo.
inline void moxComposerDetachBlock(moxComposerScene *scene, moxComposerSceneNodeComposite *block)
{
    if (moxComposerContentVisible(scene, block))
        scene->removeItem(block);
    if (block->parentItem())
        block->setParentItem(nullptr);
    if (block->scene() == scene)
        static_cast<QGraphicsScene *>(scene)->removeItem(block);
}

// A block put back on its control shows its content again.
inline void moxComposerAttachBlock(moxComposerScene *scene, moxComposerSceneNodeComposite *block)
{
    if (moxComposerContentVisible(scene, block))
        scene->addItem(block);
}

// Puts a composite's content back into the graph after the composite itself: nodes in list
// order (composites' and blocks' content after them), then the edges.
inline void moxComposerGraphAddContent(moxComposerGraph *graph, moxComposerSceneNodeComposite *composite)
{
    for (moxComposerSceneNode *node : composite->nodes()) {
        graph->addNode(node);
        if (auto *child = dynamic_cast<moxComposerSceneNodeComposite *>(node)) {
            moxComposerGraphAddContent(graph, child);
        } else if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node)) {
            for (moxComposerSceneNodeComposite *block : control->blocks())
                moxComposerGraphAddContent(graph, block);
        }
    }
    for (moxComposerSceneEdge *edge : composite->edges())
        graph->addEdge(edge);
}

// Takes a composite's content out of the graph before the composite itself, in the reverse of
// moxComposerGraphAddContent: the edges, then each node after what it holds.
inline void moxComposerGraphRemoveContent(moxComposerGraph *graph, moxComposerSceneNodeComposite *composite,
                                          int depth = 0)
{
    if (depth > 1000)
        return;
    const moxComposerSceneEdgeList edges = composite->edges();
    for (int i = edges.count() - 1; i >= 0; --i)
        graph->removeEdge(edges.at(i));
    const moxComposerSceneNodeList nodes = composite->nodes();
    for (int i = nodes.count() - 1; i >= 0; --i) {
        moxComposerSceneNode *node = nodes.at(i);
        if (auto *child = dynamic_cast<moxComposerSceneNodeComposite *>(node)) {
            moxComposerGraphRemoveContent(graph, child, depth + 1);
        } else if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node)) {
            for (moxComposerSceneNodeComposite *block : control->blocks())
                moxComposerGraphRemoveContent(graph, block, depth + 1);
        }
        graph->removeNode(node);
    }
}

#endif // MOXCOMPOSERSCENESTATE_P_H
