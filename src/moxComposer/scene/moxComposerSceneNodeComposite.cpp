/*
 * Holds the nodes, edges and notes of a composite and switches their display between hidden, shown
 * in place and entered. enter() and flatten() lead to reveal(), leave() and unflatten() to
 * unreveal(); each moves the content by scene position and records the moves for the opposite step
 * to take back. layout() fits the frame to what is shown. Edits of the edge list also keep two
 * lookups in step: the filing of edges under their end ports, backed by a shared map from an edge
 * to the composites listing it, and the index of transmitter pairs.
 */
#include "moxComposerSceneNodeComposite.h"
#include <moxComposer/moxComposerNodeComposite>
#include <moxComposer/remote/moxComposerRemoteDrop_p.h>
#include "moxComposerSceneEdge.h"
#include "moxComposerSceneEdgeIndex_p.h"
#include "moxComposerSceneNodeComposite_p.h"
#include "moxComposerSceneNodeControl.h"
#include "moxComposerSceneNote.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QPainter>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace {
const double headerBand = 15;
const double textMargin = 5;
const double cornerRadius = 5;

// The composites listing each edge (usually one), so that an edge's new ends re-file it.
QHash<moxComposerSceneEdge *, QVector<moxComposerSceneNodeComposite *>> &holders()
{
    // Never freed: edges may outlive other statics at exit.
    static auto *map = new QHash<moxComposerSceneEdge *, QVector<moxComposerSceneNodeComposite *>>;
    return *map;
}

void takeAll(QList<moxComposerSceneEdge *> &list, moxComposerSceneEdge *edge)
{
    list.removeAll(edge);
}

// Takes an item that a list holds once out of it, looking from both ends: edits take items out
// in list order or in reverse, so each is found near an end and long edits stay linear. Gives
// the index it had, or -1.
template <typename T> int takeOne(QList<T *> &list, T *item)
{
    // Five items are compared in the order 0, 4, 1, 3, 2; the loop ends once the two indexes have
    // crossed.
    for (int front = 0, back = list.count() - 1; front <= back; ++front, --back) {
        if (list.at(front) == item) {
            list.removeAt(front);
            return front;
        }
        if (list.at(back) == item) {
            list.removeAt(back);
            return back;
        }
    }
    return -1;
}

// Children are scene items of their own, usually top-level: place them by scene position.
void moveToScene(QGraphicsItem *item, const QPointF &position)
{
    // setPos() takes parent coordinates, so a scene position has to be mapped for an item that has
    // a graphics parent.
    item->setPos(item->parentItem() ? item->parentItem()->mapFromScene(position) : position);
}
} // namespace

moxComposerSceneNodeComposite::moxComposerSceneNodeComposite() : d(new moxComposerSceneNodeCompositePrivate)
{
    setAcceptDrops(true);
    // During construction the virtual call reaches this class's layout(), not an override in a
    // subclass.
    layout();
    setTitle(QStringLiteral("Composite"));
}

moxComposerSceneNodeComposite::~moxComposerSceneNodeComposite()
{
    // The shared map must forget this composite before it is gone, or the next change of an edge's
    // ends would call refile() on a deleted object.
    for (auto it = d->filed.cbegin(); it != d->filed.cend(); ++it) {
        auto h = holders().find(it.key());
        if (h != holders().end()) {
            h->removeAll(this);
            if (h->isEmpty())
                holders().remove(it.key());
        }
    }
    delete d->index;
    // Takes this composite out of indexes kept for other roots; its own index, if it had one, has
    // just gone.
    moxComposerSceneEdgeIndex::forgetComposite(this);
    delete d;
}

void moxComposerSceneNodeComposite::wrap(moxComposerNode *node)
{
    // Anything but a composite node, null included, is ignored as a whole: ports, wrapee and title
    // stay as they were, so null does not unwrap here as it does in the base class.
    if (!dynamic_cast<moxComposerNodeComposite *>(node))
        return;
    createPorts(node);
    moxComposerSceneNode::wrap(node);
}

void moxComposerSceneNodeComposite::layout()
{
    // A block that is not entered skips this and keeps the size it was last given through
    // resize().
    if (!embedded() || d->entered) {
        prepareGeometryChange();
        if (!d->revealed) {
            // The closed frame starts from a fixed size; its height is replaced further down when
            // there are ports.
            d->rect = QRectF(0, 0, 150, 50);
        } else {
            double xMin, xMax, yMin, yMax;
            boundingBox(xMin, xMax, yMin, yMax);
            // Content 320 wide and 60 high gives a frame of 420 by 200: the width is above its
            // minimum of 200, the height is raised to 100, and each gets 100 more.
            const double w = std::max(xMax - xMin, 200.0) + 100;
            const double h = std::max(yMax - yMin, 100.0) + 100;
            d->rect = QRectF(0, 0, w, h);
            // The frame goes to the content, not the content to the frame: nodes keep their scene
            // positions while this item is set to the top left corner of the box less the offset.
            moveToScene(this, QPointF(xMin, yMin) - d->offset);
        }
    }
    placePorts(d->rect, headerBand);
    relayoutParent();
    if (!embedded() && !d->revealed) {
        // The height can change after placePorts() because port positions depend only on the right
        // side of the frame and the header. A single port 12.5 high needs 12.5 + 20 + 15 = 47.5,
        // which is cut to 47.
        const double height = portsHeight(headerBand);
        if (height > 0) {
            prepareGeometryChange();
            d->rect.setSize(QSizeF(std::trunc(d->rect.width()), std::trunc(height)));
        }
    }
    QRectF area = adjustEdges();
    // Inner edges are drawn only while the content is shown (revealing lays out again).
    if (d->revealed || embedded() || d->root) {
        for (moxComposerSceneEdge *edge : qAsConst(d->edges)) {
            edge->adjust();
            area |= edge->boundingRect();
        }
    }
    if (!area.isEmpty() && scene())
        scene()->update(area);
    update();
}

void moxComposerSceneNodeComposite::resize(double width, double height)
{
    resize(QSizeF(width, height));
}

void moxComposerSceneNodeComposite::resize(const QSizeF &size)
{
    // Only the frame changes here; output ports reach the new right side at the next layout().
    prepareGeometryChange();
    d->rect.setSize(size);
}

bool moxComposerSceneNodeComposite::root() const
{
    return d->root;
}

void moxComposerSceneNodeComposite::setRoot(bool root)
{
    d->root = root;
}

void moxComposerSceneNodeComposite::setFormer(moxComposerSceneNodeComposite *former)
{
    d->former = former;
}

moxComposerSceneNodeComposite *moxComposerSceneNodeComposite::former() const
{
    return d->former;
}

void moxComposerSceneNodeComposite::addNote(moxComposerSceneNote *note)
{
    d->notes.append(note);
}

void moxComposerSceneNodeComposite::removeNote(moxComposerSceneNote *note)
{
    d->notes.removeAll(note);
}

// Touches only the list and the edge index: parent, scene and frame are left to the caller.
void moxComposerSceneNodeComposite::addNode(moxComposerSceneNode *node)
{
    d->nodes.append(node);
    moxComposerSceneEdgeIndex::nodeAdded(this, node);
}

// The index returned can be handed to insertNode() to put the node back in its place; the -1 for a
// node not listed would make insertNode() append.
int moxComposerSceneNodeComposite::removeNode(moxComposerSceneNode *node)
{
    const int index = takeOne(d->nodes, node);
    if (index >= 0)
        moxComposerSceneEdgeIndex::nodeRemoved(this, node);
    return index;
}

void moxComposerSceneNodeComposite::addEdge(moxComposerSceneEdge *edge)
{
    d->edges.append(edge);
    d->file(this, edge);
    moxComposerSceneEdgeIndex::edgeAdded(this, edge);
}

int moxComposerSceneNodeComposite::removeEdge(moxComposerSceneEdge *edge)
{
    const int index = takeOne(d->edges, edge);
    if (index >= 0) {
        d->unfile(this, edge);
        moxComposerSceneEdgeIndex::edgeRemoved(this, edge);
    }
    return index;
}

void moxComposerSceneNodeComposite::insertNote(int index, moxComposerSceneNote *note)
{
    // An index below 0 or past the end appends, so a stored index stays usable after the list has
    // become shorter.
    d->notes.insert(index < 0 || index > d->notes.count() ? d->notes.count() : index, note);
}

void moxComposerSceneNodeComposite::insertNode(int index, moxComposerSceneNode *node)
{
    d->nodes.insert(index < 0 || index > d->nodes.count() ? d->nodes.count() : index, node);
    moxComposerSceneEdgeIndex::nodeAdded(this, node);
}

void moxComposerSceneNodeComposite::insertEdge(int index, moxComposerSceneEdge *edge)
{
    d->edges.insert(index < 0 || index > d->edges.count() ? d->edges.count() : index, edge);
    d->file(this, edge);
    moxComposerSceneEdgeIndex::edgeAdded(this, edge);
}

moxComposerSceneNoteList moxComposerSceneNodeComposite::notes() const
{
    return d->notes;
}

moxComposerSceneNodeList moxComposerSceneNodeComposite::nodes() const
{
    return d->nodes;
}

moxComposerSceneEdgeList moxComposerSceneNodeComposite::edges() const
{
    return d->edges;
}

// Reads the filing instead of scanning the list. An edge listed twice counts twice, and edges
// without a destination are filed under null.
int moxComposerSceneNodeComposite::inputDegree(moxComposerScenePort *port) const
{
    auto it = d->to.constFind(port);
    return it == d->to.constEnd() ? 0 : it->count();
}

int moxComposerSceneNodeComposite::outputDegree(moxComposerScenePort *port) const
{
    auto it = d->from.constFind(port);
    return it == d->from.constEnd() ? 0 : it->count();
}

moxComposerSceneEdgeList moxComposerSceneNodeComposite::edgesTo(moxComposerScenePort *port) const
{
    const int degree = inputDegree(port);
    if (degree == 0)
        return moxComposerSceneEdgeList();
    if (degree == 1)
        return d->to.value(port);
    // Several: the list gives their order.
    moxComposerSceneEdgeList result;
    // The filing cannot answer in list order: with a and b leading to the port, insertEdge(0, c)
    // files a, b, c while the list holds c, a, b.
    for (moxComposerSceneEdge *edge : qAsConst(d->edges)) {
        if (edge->destination() == port)
            result.append(edge);
    }
    return result;
}

moxComposerSceneEdgeList moxComposerSceneNodeComposite::edgesFrom(moxComposerScenePort *port) const
{
    const int degree = outputDegree(port);
    if (degree == 0)
        return moxComposerSceneEdgeList();
    if (degree == 1)
        return d->from.value(port);
    moxComposerSceneEdgeList result;
    for (moxComposerSceneEdge *edge : qAsConst(d->edges)) {
        if (edge->source() == port)
            result.append(edge);
    }
    return result;
}

// Remembers the ends under which the edge is filed, because by the time it is taken out the edge
// may have other ends or be going away. The count covers an edge listed more than once, while the
// shared map gets this composite only at the first filing.
void moxComposerSceneNodeCompositePrivate::file(moxComposerSceneNodeComposite *self,
                                                moxComposerSceneEdge *edge)
{
    auto it = filed.find(edge);
    if (it == filed.end()) {
        it = filed.insert(edge, Filed{edge->source(), edge->destination(), 0});
        holders()[edge].append(self);
    }
    ++it->count;
    from[it->source].append(edge);
    to[it->destination].append(edge);
}

// Clears every copy of the edge from both lookups, going by the remembered ends and never reading
// the edge itself. Lists that become empty are removed, so no key stays behind for a port without
// edges.
void moxComposerSceneNodeCompositePrivate::drop(moxComposerSceneEdge *edge, const Filed &f)
{
    for (auto *index : {&from, &to}) {
        auto list = index->find(index == &from ? f.source : f.destination);
        if (list != index->end()) {
            takeAll(*list, edge);
            if (list->isEmpty())
                index->remove(index == &from ? f.source : f.destination);
        }
    }
}

void moxComposerSceneNodeCompositePrivate::unfile(moxComposerSceneNodeComposite *self,
                                                  moxComposerSceneEdge *edge)
{
    auto it = filed.find(edge);
    if (it == filed.end())
        return;
    // drop() reads the entry through the iterator, so it has to run before the entry is removed.
    drop(edge, *it);
    filed.remove(edge);
    auto h = holders().find(edge);
    if (h != holders().end()) {
        h->removeAll(self);
        if (h->isEmpty())
            holders().remove(edge);
    }
}

void moxComposerSceneNodeCompositePrivate::refile(moxComposerSceneEdge *edge)
{
    auto it = filed.find(edge);
    if (it == filed.end())
        return;
    // The old ends are needed to find the edge, so it is dropped before they are overwritten. It
    // is then filed again as often as it is listed: a count of 2 gives two entries under each new
    // end.
    drop(edge, *it);
    it->source = edge->source();
    it->destination = edge->destination();
    for (int i = 0; i < it->count; ++i) {
        from[it->source].append(edge);
        to[it->destination].append(edge);
    }
}

// To be called once the edge already has its new ends, since refile() reads them from it. refile()
// leaves the shared map alone, so the loop over its list is not disturbed.
void moxComposerSceneNodeCompositeEdgeMoved(moxComposerSceneEdge *edge)
{
    auto h = holders().constFind(edge);
    if (h == holders().constEnd())
        return;
    for (moxComposerSceneNodeComposite *composite : *h)
        composite->d->refile(edge);
}

// Uses the edge only as a key and takes its ends from the filing, so it works while the edge is
// being destroyed.
void moxComposerSceneNodeCompositeEdgeGone(moxComposerSceneEdge *edge)
{
    auto h = holders().find(edge);
    if (h == holders().end())
        return;
    for (moxComposerSceneNodeComposite *composite : qAsConst(*h)) {
        auto it = composite->d->filed.find(edge);
        if (it != composite->d->filed.end()) {
            composite->d->drop(edge, *it);
            composite->d->filed.remove(edge);
        }
    }
    holders().remove(edge);
}

bool moxComposerSceneNodeComposite::entered() const
{
    return d->entered;
}

bool moxComposerSceneNodeComposite::flattened() const
{
    // A root counts as flattened, as its content is shown without being entered.
    return d->flattened || d->root;
}

bool moxComposerSceneNodeComposite::revealed() const
{
    return d->revealed;
}

bool moxComposerSceneNodeComposite::obfuscated() const
{
    return d->obfuscated;
}

// Follows the tree upwards. A block is as visible as the composite around its control, whatever
// its own flags; a flattened group depends on its holder in the same way, while a root or an
// entered group ends the search with true.
bool moxComposerSceneNodeComposite::visible() const
{
    if (d->root)
        return true;
    if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(parent())) {
        auto *holder = dynamic_cast<moxComposerSceneNodeComposite *>(control->parent());
        return holder && holder->visible();
    }
    if (d->entered)
        return true;
    if (d->flattened) {
        auto *holder = dynamic_cast<moxComposerSceneNodeComposite *>(parent());
        return holder && holder->visible();
    }
    return false;
}

void moxComposerSceneNodeComposite::enter()
{
    // Set before the call, since reveal() reads it to tell an entered block from one merely shown
    // in its control.
    d->entered = true;
    reveal();
}

void moxComposerSceneNodeComposite::leave()
{
    d->entered = false;
    unreveal();
}

void moxComposerSceneNodeComposite::flatten()
{
    d->flattened = true;
    reveal();
}

void moxComposerSceneNodeComposite::unflatten()
{
    // Cleared before the call: unreveal() hides the content only when neither flag is left, so a
    // group that is still entered stays revealed.
    d->flattened = false;
    unreveal();
}

namespace {

// The items a reveal or unreveal may move, as resetPos moves them: the nodes and notes, then the
// content of the blocks of controls among the nodes, each with the composite it lies in.
using moxComposerContent = QList<QPair<QGraphicsItem *, moxComposerSceneNodeComposite *>>;

void gatherContent(moxComposerSceneNodeComposite *owner, moxComposerContent &items, int depth = 0)
{
    // Bounds the recursion should blocks ever contain each other. A nested group is gathered as
    // one item without its content; only the blocks of controls are descended into.
    if (depth > 1000)
        return;
    for (moxComposerSceneNode *node : owner->nodes()) {
        items.append({node, owner});
        if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node)) {
            for (moxComposerSceneNodeComposite *block : control->blocks())
                gatherContent(block, items, depth + 1);
        }
    }
    for (moxComposerSceneNote *note : owner->notes())
        items.append({note, owner});
}

QHash<QGraphicsItem *, QPointF> positionsOf(const moxComposerContent &items)
{
    QHash<QGraphicsItem *, QPointF> positions;
    positions.reserve(items.count());
    for (const auto &item : items)
        positions.insert(item.first, item.first->scenePos());
    return positions;
}

} // namespace

// Display steps: a reveal centres the content on the composite (each block of a control in it on
// its block), an unreveal takes each item back by the same shift. An item the former step left
// where it put it goes back exactly where that step found it, so that entering and leaving change
// no saved coordinate and an undo of either gives the state it found.
void moxComposerSceneNodeComposite::reveal()
{
    // A block is revealed for good (flattened in its control); it records at each enter. Put back
    // on its control (an undone block "-"), it shows its content where it lies.
    const bool revealing = !d->revealed || (embedded() && d->entered);
    // Set after the test above, which needs the former value.
    d->revealed = true;
    moxComposerContent items;
    if (revealing)
        gatherContent(this, items);
    // Must be taken before resetPos() moves anything: these are the positions the next unreveal
    // gives back.
    const QHash<QGraphicsItem *, QPointF> found = positionsOf(items);
    // Content already shown in place (a flattened group entered) stays where it is.
    if (embedded())
        obfuscate();
    else if (revealing)
        resetPos(d->unrevealPos, d->unrevealRect);
    // Nothing was moved, so the records of the earlier reveal must stay as they are for the
    // unreveal to come.
    if (!revealing) {
        finishReveal();
        return;
    }
    // The shifts of composites not shown now (a control deleted meanwhile) are kept: its undo
    // brings their content back in that frame, and the next unreveal takes it back by them.
    d->revealShifts.copyFrom(d->unrevealShifts);
    for (const auto &item : qAsConst(items)) {
        const QPointF before = found.value(item.first);
        if (!embedded()) {
            // Shown again with the shift the last unreveal took back, so that an item coming back
            // later from that time (an undone move out) lies in the same frame as the others.
            const QPointF *former = d->unrevealShifts.find(item.second);
            // Without a shift from the last unreveal, the one resetPos() has just stored on the
            // item's composite applies.
            const QPointF shift = former ? *former : item.second->d->resetShift;
            // Replaces the move made by resetPos(). An item found at x = 100 with a former shift
            // of 40 goes to 140, even if centring it now had put it at 155.
            if (former)
                moveToScene(item.first, before + shift);
            d->revealShifts.insert(item.second, shift);
        }
        // The exact way back wins over the shift, but only for an item still where the last
        // unreveal put it; one moved since keeps the shifted position. The record is used up
        // either way.
        if (const moxComposerSceneNodeCompositePrivate::Move *former = d->unrevealMoves.find(item.first)) {
            if (before == former->after)
                moveToScene(item.first, former->before);
            d->unrevealMoves.remove(item.first);
        }
        // Stores where the item was found and where it ended up, which is the pair unreveal()
        // compares against.
        d->revealMoves.insert(item.first, {before, item.first->scenePos()});
    }
    d->unrevealShifts.clear();
    // The loop may have moved items into or out of the block's frame, so what fits is worked out
    // again.
    if (embedded())
        obfuscate();
    finishReveal();
}

void moxComposerSceneNodeComposite::unreveal()
{
    // Worked out before the revealed flag is cleared. A group that is left but still flattened
    // gives false here, and its content stays where it is.
    const bool unrevealing = embedded() || (d->revealed && !d->flattened && !d->entered);
    if (!d->flattened && !d->entered)
        d->revealed = false;
    moxComposerContent items;
    if (unrevealing)
        gatherContent(this, items);
    const QHash<QGraphicsItem *, QPointF> found = positionsOf(items);
    if (embedded()) {
        const QPointF origin = scenePos();
        // Carries each item's place relative to the block over to the unreveal position. With the
        // block at x = 500, an offset of 50 and an unreveal position of 100, a node at 560 goes to
        // 100 + (560 - 500 - 50) = 110.
        for (moxComposerSceneNode *node : qAsConst(d->nodes))
            moveToScene(node, d->unrevealPos + (node->scenePos() - origin - d->offset));
        for (moxComposerSceneNote *note : qAsConst(d->notes))
            moveToScene(note, d->unrevealPos + (note->scenePos() - origin - d->offset));
    }
    if (unrevealing) {
        for (const auto &item : qAsConst(items)) {
            const QPointF before = found.value(item.first);
            const moxComposerSceneNodeCompositePrivate::Move *former = d->revealMoves.find(item.first);
            // If a reveal took an item from x = 100 to 140 and it is still there, it returns to
            // exactly 100. Dragged to 170 meanwhile, it keeps the drag and loses only the shift of
            // 40, ending at 130.
            if (former && before == former->after)
                moveToScene(item.first, former->before);
            else if (!embedded())
                moveToScene(item.first, before - d->revealShifts.value(item.second));
            d->revealMoves.remove(item.first);
            // The mirror of the record in reveal(), so that showing the content again can undo
            // this step exactly.
            d->unrevealMoves.insert(item.first, {before, item.first->scenePos()});
        }
        // A flattened group lies where its content is (its layout puts it back there while shown,
        // and its content is not moved with it): it keeps that place once hidden again.
        for (const auto &item : qAsConst(items)) {
            auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(item.first);
            if (composite && composite->flattened() && !composite->entered() && !composite->embedded())
                composite->layout();
        }
        // The shifts just taken back are handed to the next reveal, which applies the same ones
        // instead of centring anew.
        d->unrevealShifts.copyFrom(d->revealShifts);
        d->revealShifts.clear();
    }
    if (embedded())
        obfuscate();
    // A closed group can be dragged and selected like any node.
    const bool free = !d->flattened && !embedded() && !d->entered;
    setFlag(ItemIsMovable, free);
    setFlag(ItemIsSelectable, free);
}

void moxComposerSceneNodeComposite::finishReveal()
{
    // A group shown in place can be dragged and selected, whereas an entered composite and a block
    // in a control stay fixed.
    const bool free = !embedded() && !d->entered && d->flattened;
    setFlag(ItemIsMovable, free);
    setFlag(ItemIsSelectable, free);
}

void moxComposerSceneNodeComposite::resetPos(const QPointF &position, const QRectF &rectangle)
{
    QPointF centre(0, 0);
    QRectF box(0, 0, 0, 0);
    // A position of exactly (0, 0) counts as not set: centre and box then both stay at the origin,
    // the shift is zero, and only the blocks of controls are still centred.
    if (!position.isNull()) {
        centre = position + QPointF(rectangle.width() * 0.5, rectangle.height() * 0.5);
        // Only nodes decide the centre, though notes move along. The box starts as a null
        // rectangle, which a union ignores, so the origin does not stretch it.
        for (moxComposerSceneNode *node : qAsConst(d->nodes))
            box |= node->sceneBoundingRect();
    }
    // A position of (100, 100) with a rectangle of 200 by 100 has its centre at (200, 150); nodes
    // centred at (500, 400) then move by (-300, -250).
    const QPointF shift = centre - box.center();
    // Kept for reveal(), which reads it from each composite to record the shift of that
    // composite's items.
    d->resetShift = shift;
    for (moxComposerSceneNode *node : qAsConst(d->nodes)) {
        moveToScene(node, node->scenePos() + shift);
        // Blocks are centred after their control has moved, so that one following its control is
        // read at its new place.
        if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node)) {
            for (moxComposerSceneNodeComposite *block : control->blocks())
                block->resetPos(block->scenePos(), block->sceneBoundingRect());
        }
    }
    for (moxComposerSceneNote *note : qAsConst(d->notes))
        moveToScene(note, note->scenePos() + shift);
}

void moxComposerSceneNodeComposite::setUnrevealPos(const QPointF &position)
{
    d->unrevealPos = position;
}

QPointF moxComposerSceneNodeComposite::unrevealPos() const
{
    return d->unrevealPos;
}

void moxComposerSceneNodeComposite::setUnrevealRect(const QRectF &rectangle)
{
    d->unrevealRect = rectangle;
}

QRectF moxComposerSceneNodeComposite::unrevealRect() const
{
    return d->unrevealRect;
}

void moxComposerSceneNodeComposite::obfuscate()
{
    const QRectF r = sceneBoundingRect();
    // Starts from false at each call; a single node or note that does not fit entirely then hides
    // the content as a whole.
    d->obfuscated = false;
    // Only a block hides content that does not fit: a flattened group in it shows its content
    // while it is shown itself, even where a note of it lies beyond the nodes its frame spans.
    if (embedded() && !d->entered) {
        for (moxComposerSceneNode *node : qAsConst(d->nodes)) {
            if (!r.contains(node->sceneBoundingRect()))
                d->obfuscated = true;
        }
        for (moxComposerSceneNote *note : qAsConst(d->notes)) {
            if (!r.contains(note->sceneBoundingRect()))
                d->obfuscated = true;
        }
    }
    // One answer for all nodes, notes and edges. isVisible() is part of it, so content disappears
    // along with a composite that is hidden itself.
    const bool shown = !d->obfuscated && isVisible() && flattened();
    for (moxComposerSceneNode *node : qAsConst(d->nodes)) {
        // Has to come before the recursion, since a nested composite or block reads its own
        // visibility to decide about its content.
        node->setVisible(shown);
        if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(node)) {
            if (composite->flattened())
                composite->obfuscate();
        } else if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node)) {
            for (moxComposerSceneNodeComposite *block : control->blocks())
                block->obfuscate();
        }
    }
    for (moxComposerSceneNote *note : qAsConst(d->notes))
        note->setVisible(shown);
    for (moxComposerSceneEdge *edge : qAsConst(d->edges))
        edge->setVisible(shown);
    update();
}

void moxComposerSceneNodeComposite::boundingBox(double &xMin, double &xMax, double &yMin, double &yMax) const
{
    // Starting from the unreveal rectangle keeps the frame from becoming smaller than that area,
    // even without nodes. Notes are not measured.
    xMin = d->unrevealPos.x();
    xMax = xMin + d->unrevealRect.width();
    yMin = d->unrevealPos.y();
    yMax = yMin + d->unrevealRect.height();
    for (moxComposerSceneNode *node : qAsConst(d->nodes)) {
        const QPointF p = node->scenePos();
        const QRectF r = node->boundingRect();
        xMin = std::min(xMin, p.x());
        // Adds the size of the bounding rectangle to the item's position and ignores where that
        // rectangle starts: a node at x = 50 with a width of 154 reaches to 204.
        xMax = std::max(xMax, p.x() + r.width());
        yMin = std::min(yMin, p.y());
        yMax = std::max(yMax, p.y() + r.height());
    }
}

QRectF moxComposerSceneNodeComposite::rect() const
{
    return d->rect;
}

QRectF moxComposerSceneNodeComposite::boundingRect() const
{
    return d->rect.adjusted(-2, -2, 2, 2);
}

void moxComposerSceneNodeComposite::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const double radius = embedded() ? 0 : cornerRadius;
    const bool block = embedded() && !d->entered;
    painter->save();
    // The selection outline is drawn first, so the frame painted afterwards lies over its inner
    // part.
    if (isSelected()) {
        painter->setPen(QPen(QBrush(Qt::magenta), 3, Qt::SolidLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(d->rect.adjusted(-1, -1, 1, 1), radius, radius);
    }
    const QColor dark(Qt::darkGray);
    if (d->revealed) {
        painter->setPen(QPen(QBrush(dark), 1, Qt::DashLine));
        painter->setBrush(QColor(10, 10, 10, 120));
    } else {
        QLinearGradient gradient(d->rect.topLeft(), d->rect.bottomLeft());
        gradient.setColorAt(0, dark);
        // Ends the light band 10 units below the top at any height: 50 high gives a stop at 0.2,
        // anything under 10 is held at 1, and a height of zero avoids the division.
        gradient.setColorAt(d->rect.height() > 0 ? qMin(1.0, 10 / d->rect.height()) : 0,
                            dark.darker(200).darker(200));
        gradient.setColorAt(1, dark.darker(200).darker(200).darker(200));
        painter->setPen(QPen(QBrush(dark.darker(200).darker(200)), 1, Qt::SolidLine));
        painter->setBrush(gradient);
    }
    // A block has no outline and keeps the fill chosen above, unless its content is hidden, in
    // which case a darker shade replaces it.
    if (block) {
        painter->setPen(Qt::NoPen);
        if (d->obfuscated)
            painter->setBrush(QColor(0, 0, 0, 127));
    }
    painter->drawRoundedRect(d->rect, radius, radius);

    const QFont font = painter->font();
    const QFontMetricsF metrics(font);
    // The bounding rectangle is 4 wider than the frame, so a frame of 150 leaves 154 - 2 - 20 =
    // 132 for the text.
    const double width = boundingRect().width() - 2 - 4 * textMargin;
    const QString text = metrics.elidedText(title(), Qt::ElideMiddle, width);
    // Closed and flattened groups have the title at the top left, clear of their content; blocks
    // and entered composites have it in the middle.
    const QPointF position = (!embedded() && !d->entered)
        ? QPointF(2 * textMargin, metrics.xHeight() + 2 * textMargin)
        : QPointF(d->rect.width() / 2 - metrics.horizontalAdvance(text) / 2,
                  d->rect.height() / 2 + metrics.xHeight() / 2);
    painter->setPen(block || (!embedded() && d->revealed) ? dark : QColor(Qt::white));
    painter->drawText(position, text);
    if (d->obfuscated) {
        const QString count = QStringLiteral("Obfuscated content. (%1 notes, %2 nodes, %3 edges)")
                                  .arg(d->notes.count(), 0, 10)
                                  .arg(d->nodes.count(), 0, 10)
                                  .arg(d->edges.count(), 0, 10);
        const QString line = metrics.elidedText(count, Qt::ElideRight, width);
        QFont smaller = font;
        // A font is sized either in points or in pixels and reports -1 for the other, so both are
        // tried; a size of 2 or less is left alone.
        if (font.pointSizeF() > 2)
            smaller.setPointSizeF(font.pointSizeF() - 2);
        else if (font.pixelSize() > 2)
            smaller.setPixelSize(font.pixelSize() - 2);
        painter->setFont(smaller);
        painter->setPen(dark);
        // The line was elided and is centred with the metrics of the larger title font, so in the
        // smaller font it stays within the width. It sits one and a half line heights below the
        // title.
        painter->drawText(QPointF(d->rect.width() / 2 - metrics.horizontalAdvance(line) / 2,
                                  d->rect.height() / 2 + metrics.xHeight() / 2 + 1.5 * metrics.height()),
                          line);
    }
    painter->restore();
}

void moxComposerSceneNodeComposite::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    // Ignoring the event lets the scene offer the drag to an item beneath this one.
    if (!moxComposerRemoteDragAccepted(this, event))
        event->ignore();
}

void moxComposerSceneNodeComposite::dragLeaveEvent(QGraphicsSceneDragDropEvent *event)
{
    event->accept();
}

void moxComposerSceneNodeComposite::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    // Asked again at each move, so the answer can change while the pointer is over the composite.
    if (!moxComposerRemoteDragAccepted(this, event))
        event->ignore();
}

void moxComposerSceneNodeComposite::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    if (!moxComposerRemoteDrop(this, event))
        event->ignore();
}
