/*
 * Keeps the graph of edges between ports and turns a change to one edge into direct connections
 * between the ports at its ends. Neighbours are held in next and previous, while receivers lists
 * the ports to activate or detach. onTransmittersConnected() records the edge, walks left to the
 * sources and right to the receivers, then calls connect() on each pair.
 * onTransmittersDisconnected() removes the edge first, repeats the walks and disconnects the pairs
 * that no other path joins. In this base class the walks find nothing and connect() refuses, so
 * useful behaviour depends on overrides.
 */
#include "moxComposerTransmitter.h"
#include "moxComposerMetaTypes.h"
#include "moxComposerTransmitter_p.h"

#include <QDebugStateSaver>

namespace {

// The pair loops offer the same links repeatedly: with two sources and one receiver, the
// receiver's links arrive twice but are added once. The first position is kept.
void appendOnce(moxComposerTransmitterLinkList &target, const QList<moxComposerTransmitterLink *> &links)
{
    for (moxComposerTransmitterLink *link : links) {
        if (!target.contains(link))
            target.append(link);
    }
}

// The distinct keys of a walk's result, in the map's order.
QList<moxComposerTransmitter *> endsOf(const moxComposerTransmitterLinkMap &map)
{
    return map.uniqueKeys();
}

// The links under key in the order the walk added them.
QList<moxComposerTransmitterLink *> linksOf(const moxComposerTransmitterLinkMap &map,
                                            moxComposerTransmitter *key)
{
    // Qt's values() gives the latest insertion first: links added as a, b, c come back as c, b, a,
    // so the list is reversed.
    QList<moxComposerTransmitterLink *> links = map.values(key);
    std::reverse(links.begin(), links.end());
    return links;
}

// The ends source still reaches through its next transmitters (proxies walked through).
QList<moxComposerTransmitter *> reachedFrom(moxComposerTransmitter *source)
{
    QList<moxComposerTransmitter *> reached;
    const QList<moxComposerTransmitter *> downstream = source->next();
    for (moxComposerTransmitter *n : downstream) {
        // Every neighbour starts with a fresh list holding just its own edge, so links gathered
        // along one branch are not carried into the next.
        moxComposerTransmitterLinkList list;
        list.append(moxComposerTransmitterLink::of(source, n));
        for (moxComposerTransmitter *end : endsOf(n->rightLinks(source, list))) {
            if (!reached.contains(end))
                reached.append(end);
        }
    }
    return reached;
}

} // namespace

moxComposerTransmitter::moxComposerTransmitter(moxComposerNode *parent) : d(new moxComposerTransmitterPrivate)
{
    // A new port starts active and required, and its null pointers mean that object(), matrix()
    // and container() return null until the setters are used.
    d->active = true;
    d->required = true;
    d->parentNode = parent;
    d->object = nullptr;
    d->matrix = nullptr;
    d->container = nullptr;
    d->dataTransmission = CopyOnShare;
}

moxComposerTransmitter::~moxComposerTransmitter()
{
    // Neighbours forget the edges to a port that goes.
    for (moxComposerTransmitter *n : qAsConst(d->next)) {
        // A self edge is skipped, as both of its entries sit in d, which is deleted below.
        if (n != this) {
            n->d->previous.removeAll(this);
            n->d->previousSet.remove(this);
        }
    }
    for (moxComposerTransmitter *p : qAsConst(d->previous)) {
        if (p != this) {
            p->d->next.removeAll(this);
            p->d->nextSet.remove(this);
        }
    }
    // Each link record is shared with the other end of its pair: take it out there, then free it.
    for (moxComposerTransmitterLink *link : qAsConst(d->links)) {
        // For a link from this port to itself, other is this; removing it then would alter
        // d->links while the loop is still iterating over it.
        moxComposerTransmitter *other = link->source() == this ? link->destination() : link->source();
        if (other != this)
            other->d->links.removeAll(link);
        delete link;
    }
    // Comes last, since the loops above read their lists from d.
    delete d;
    d = nullptr;
}

void moxComposerTransmitter::clearData() {}

// Gives a reference into d, so a caller can change the stored value in place. It is valid as long
// as this transmitter lives.
QVariant &moxComposerTransmitter::variant()
{
    return d->variant;
}

moxAbstractData *moxComposerTransmitter::object()
{
    return d->object;
}

moxMatrix<double> *moxComposerTransmitter::matrix()
{
    return d->matrix;
}

moxAbstractContainerWrapper *moxComposerTransmitter::container()
{
    return d->container;
}

int moxComposerTransmitter::dataType()
{
    return d->dataType;
}

QString moxComposerTransmitter::dataIdentifier()
{
    return moxComposerValue::typeName(dataType());
}

QString moxComposerTransmitter::dataDescription()
{
    return moxComposerValue::typeName(dataType());
}

// Activation is passed on to the receivers, but deactivation changes this port's flag and stops
// there.
void moxComposerTransmitter::setActive(bool active)
{
    d->active = active;
    if (!active)
        return;
    // The loop uses its own copy of the list, so a receiver may be added or removed during
    // activateEmitter() without disturbing the iteration.
    const QList<moxComposerTransmitter *> receivers = d->receivers;
    for (moxComposerTransmitter *receiver : receivers)
        receiver->activateEmitter(this);
}

void moxComposerTransmitter::activateEmitter(moxComposerTransmitter *) {}

void moxComposerTransmitter::activateEmitter(moxComposerTransmitterVariant *) {}

bool moxComposerTransmitter::enableCopy()
{
    return true;
}

// The base refuses any source. In onTransmittersConnected() a false result puts the pair's links
// among the invalid ones.
bool moxComposerTransmitter::connect(moxComposerTransmitter *)
{
    return false;
}

bool moxComposerTransmitter::disconnect(moxComposerTransmitter *)
{
    return false;
}

// An empty map means no source is found on this side, so no pair is formed and connect() is not
// called.
moxComposerTransmitterLinkMap moxComposerTransmitter::leftLinks(moxComposerTransmitter *,
                                                                moxComposerTransmitterLinkList)
{
    return moxComposerTransmitterLinkMap();
}

moxComposerTransmitterLinkMap moxComposerTransmitter::rightLinks(moxComposerTransmitter *,
                                                                 moxComposerTransmitterLinkList)
{
    return moxComposerTransmitterLinkMap();
}

void moxComposerTransmitter::setParentNode(moxComposerNode *node)
{
    d->parentNode = node;
}

moxComposerNode *moxComposerTransmitter::parentNode() const
{
    return d->parentNode;
}

bool moxComposerTransmitter::active() const
{
    return d->active;
}

void moxComposerTransmitter::setDataTransmission(DataTransmission mode)
{
    d->dataTransmission = mode;
}

moxComposerTransmitter::DataTransmission moxComposerTransmitter::dataTransmission() const
{
    return d->dataTransmission;
}

void moxComposerTransmitter::setRequired(bool required)
{
    d->required = required;
}

bool moxComposerTransmitter::required() const
{
    return d->required;
}

// The set gives a quick duplicate test and the list keeps the order of insertion. Both must change
// together, or a later append would be wrongly ignored or doubled.
void moxComposerTransmitter::appendNext(moxComposerTransmitter *transmitter)
{
    if (d->nextSet.contains(transmitter))
        return;
    d->nextSet.insert(transmitter);
    d->next.append(transmitter);
}

// removeOne() is enough because appendNext() lets a transmitter in once at most.
void moxComposerTransmitter::removeNext(moxComposerTransmitter *transmitter)
{
    d->next.removeOne(transmitter);
    d->nextSet.remove(transmitter);
}

void moxComposerTransmitter::appendPrevious(moxComposerTransmitter *transmitter)
{
    if (d->previousSet.contains(transmitter))
        return;
    d->previousSet.insert(transmitter);
    d->previous.append(transmitter);
}

void moxComposerTransmitter::removePrevious(moxComposerTransmitter *transmitter)
{
    d->previous.removeOne(transmitter);
    d->previousSet.remove(transmitter);
}

QList<moxComposerTransmitter *> moxComposerTransmitter::next() const
{
    return d->next;
}

QList<moxComposerTransmitter *> moxComposerTransmitter::previous() const
{
    return d->previous;
}

// Unlike the neighbour lists, this one accepts repeats: a receiver appended twice counts as two in
// receiverCount(), and a single removeReceiver() takes out both entries.
void moxComposerTransmitter::appendReceiver(moxComposerTransmitter *transmitter)
{
    d->receivers.append(transmitter);
}

void moxComposerTransmitter::removeReceiver(moxComposerTransmitter *transmitter)
{
    d->receivers.removeAll(transmitter);
}

int moxComposerTransmitter::receiverCount() const
{
    return d->receivers.count();
}

QList<moxComposerTransmitter *> moxComposerTransmitter::receivers() const
{
    return d->receivers;
}

// Returns false, with nothing changed, if an end is null. Otherwise it returns true once the edge
// is recorded, even when no pair accepts the connection; the outcome is found in the two link
// lists.
bool moxComposerTransmitter::onTransmittersConnected(moxComposerTransmitter *t1, moxComposerTransmitter *t2,
                                                     moxComposerTransmitterLinkList &validLinks,
                                                     moxComposerTransmitterLinkList &invalidLinks)
{
    if (!t1 || !t2)
        return false;
    t1->appendNext(t2);
    t2->appendPrevious(t1);
    moxComposerTransmitterLinkList list;
    list.append(moxComposerTransmitterLink::of(t1, t2));
    const moxComposerTransmitterLinkMap left = t1->leftLinks(t2, list);
    const moxComposerTransmitterLinkMap right = t2->rightLinks(t1, list);
    const QList<moxComposerTransmitter *> sources = endsOf(left);
    const QList<moxComposerTransmitter *> targets = endsOf(right);
    for (moxComposerTransmitter *receiver : targets) {
        for (moxComposerTransmitter *source : sources) {
            // Sorting is done per pair, so a link can end up in both lists: if one receiver
            // accepts the first of two sources and refuses the second, the receiver's links are
            // both valid and invalid.
            moxComposerTransmitterLinkList &target = receiver->connect(source) ? validLinks : invalidLinks;
            appendOnce(target, linksOf(right, receiver));
            appendOnce(target, linksOf(left, source));
        }
    }
    return true;
}

bool moxComposerTransmitter::onTransmittersDisconnected(moxComposerTransmitter *t1,
                                                        moxComposerTransmitter *t2,
                                                        moxComposerTransmitterLinkList &links)
{
    if (!t1 || !t2)
        return false;
    // The edge has to go before reachedFrom() runs below, otherwise each source would still seem
    // to reach its receivers through it. The two walks still get this edge through the starting
    // list.
    t1->removeNext(t2);
    t2->removePrevious(t1);
    moxComposerTransmitterLinkList list;
    list.append(moxComposerTransmitterLink::of(t1, t2));
    const moxComposerTransmitterLinkMap left = t1->leftLinks(t2, list);
    const moxComposerTransmitterLinkMap right = t2->rightLinks(t1, list);
    const QList<moxComposerTransmitter *> sources = endsOf(left);
    const QList<moxComposerTransmitter *> targets = endsOf(right);
    // A source that still reaches a receiver by another path (two edges into one composite or
    // control that meet again inside it) keeps feeding it.
    QHash<moxComposerTransmitter *, QList<moxComposerTransmitter *>> still;
    // Computed once per source, before any disconnect() call, and then reused for each receiver.
    // If S reaches R through edges A and B and A is removed, R is still in S's list through B, so
    // that pair is skipped.
    for (moxComposerTransmitter *source : sources)
        still.insert(source, reachedFrom(source));
    for (moxComposerTransmitter *receiver : targets) {
        for (moxComposerTransmitter *source : sources) {
            if (still.value(source).contains(receiver))
                continue;
            receiver->disconnect(source);
            appendOnce(links, linksOf(right, receiver));
            appendOnce(links, linksOf(left, source));
        }
    }
    return true;
}

// Works on a copy because a reader's disconnect() may call removeReceiver() on this port. The
// final clear() drops readers that did not remove themselves, as with the base disconnect().
void moxComposerTransmitter::detachFromReceivers()
{
    const QList<moxComposerTransmitter *> readers = d->receivers;
    for (moxComposerTransmitter *reader : readers)
        reader->disconnect(this);
    d->receivers.clear();
}

void moxComposerTransmitter::setDataType(int type)
{
    d->dataType = type;
}

// Replaces the pointer without deleting the previous object, and leaves the matrix, container and
// variant as they were.
void moxComposerTransmitter::setObject(moxAbstractData *object)
{
    d->object = object;
}

void moxComposerTransmitter::setMatrix(moxMatrix<double> *matrix)
{
    d->matrix = matrix;
}

void moxComposerTransmitter::setContainer(moxAbstractContainerWrapper *container)
{
    d->container = container;
}

QVariant &moxComposerTransmitter::ownVariant()
{
    return d->variant;
}

int moxComposerTransmitter::ownDataType() const
{
    return d->dataType;
}

moxAbstractData *moxComposerTransmitter::ownObject() const
{
    return d->object;
}

moxMatrix<double> *moxComposerTransmitter::ownMatrix() const
{
    return d->matrix;
}

moxAbstractContainerWrapper *moxComposerTransmitter::ownContainer() const
{
    return d->container;
}

// Sets the flag alone; unlike setActive(), it does not call the receivers.
void moxComposerTransmitter::setActiveFlag(bool active)
{
    d->active = active;
}

// Either end of a link counts, so for links a to b and b to c, all three ports are on the path. An
// empty list gives false.
bool moxComposerTransmitter::onPath(const moxComposerTransmitterLinkList &list,
                                    const moxComposerTransmitter *t)
{
    for (const moxComposerTransmitterLink *link : list) {
        if (link->source() == t || link->destination() == t)
            return true;
    }
    return false;
}

// Files each link of the path under the one key, in path order, which linksOf() later restores. An
// empty list gives an empty map, and the end then disappears from endsOf(), so a path needs at
// least one link to be seen.
moxComposerTransmitterLinkMap moxComposerTransmitter::endOfPath(moxComposerTransmitter *key,
                                                                const moxComposerTransmitterLinkList &list)
{
    moxComposerTransmitterLinkMap map;
    for (moxComposerTransmitterLink *link : list)
        map.insert(key, link);
    return map;
}

QDebug operator<<(QDebug debug, moxComposerTransmitter &transmitter)
{
    // Restores the caller's stream settings on return, so noquote() does not affect what is
    // written afterwards.
    QDebugStateSaver saver(debug);
    debug.noquote() << "moxComposerTransmitter:" << transmitter.kindName() << transmitter.dataIdentifier();
    return debug;
}

// Handles null before dereferencing, so a pointer can be logged without a test by the caller.
QDebug operator<<(QDebug debug, moxComposerTransmitter *transmitter)
{
    if (!transmitter)
        return debug << "moxComposerTransmitter: null";
    return debug << *transmitter;
}
