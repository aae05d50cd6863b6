/*
 * Edges of the composition graph draw themselves as arrows between the centres of their two nodes,
 * in a colour chosen by branch id. Geometry is read from the nodes on every call, so an edge
 * stores no position, and without both ends it has an empty rectangle and paints nothing. Memory
 * for edges comes from a process-wide list of free places, shared by operator new and operator
 * delete under one mutex.
 */
#include "moxComposerGraphEdge.h"
#include "moxComposerGraphNode.h"

#include <QMutex>
#include <QPainter>

#include <cmath>
#include <new>

namespace {

// The free places of edges, each holding the next; blocks of 1024 places, kept to the end of the
// process (never destroyed, so that an edge deleted at exit still finds them). A sanitizer build
// allocates each edge on its own, where the sanitizer sees it.
struct EdgeBlocks
{
    QMutex mutex;
    void *free = nullptr;
};

EdgeBlocks &edgeBlocks()
{
    static EdgeBlocks *blocks = new EdgeBlocks;
    return *blocks;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool pooled = false;
#else
constexpr bool pooled = true;
#endif

} // namespace

void *moxComposerGraphEdge::operator new(std::size_t size)
{
    // A derived class of another size would not fit a place, so it uses the global heap; operator
    // delete must make the same test to return memory where it came from.
    if (!pooled || size != sizeof(moxComposerGraphEdge))
        return ::operator new(size);
    EdgeBlocks &blocks = edgeBlocks();
    QMutexLocker lock(&blocks.mutex);
    if (!blocks.free) {
        constexpr std::size_t places = 1024;
        char *block = static_cast<char *>(::operator new(places * sizeof(moxComposerGraphEdge)));
        for (std::size_t i = 0; i < places; ++i) {
            // Steps of the full object size keep each place aligned. The free list's link lies in
            // the unused place itself, so it costs no extra memory.
            void *place = block + i * sizeof(moxComposerGraphEdge);
            *static_cast<void **>(place) = blocks.free;
            blocks.free = place;
        }
    }
    void *place = blocks.free;
    blocks.free = *static_cast<void **>(place);
    return place;
}

void moxComposerGraphEdge::operator delete(void *pointer, std::size_t size)
{
    if (!pointer)
        return;
    if (!pooled || size != sizeof(moxComposerGraphEdge)) {
        ::operator delete(pointer);
        return;
    }
    // The freed place goes to the head of the list and is the next one handed out; blocks are not
    // returned to the heap.
    EdgeBlocks &blocks = edgeBlocks();
    QMutexLocker lock(&blocks.mutex);
    *static_cast<void **>(pointer) = blocks.free;
    blocks.free = pointer;
}

moxComposerGraphNode *moxComposerGraphEdge::source() const
{
    return m_source;
}

void moxComposerGraphEdge::setSource(moxComposerGraphNode *node)
{
    m_source = node;
}

moxComposerGraphNode *moxComposerGraphEdge::destination() const
{
    return m_destination;
}

void moxComposerGraphEdge::setDestination(moxComposerGraphNode *node)
{
    m_destination = node;
}

int moxComposerGraphEdge::id() const
{
    return m_id;
}

void moxComposerGraphEdge::setId(int id)
{
    m_id = id;
}

QGraphicsItem *moxComposerGraphEdge::holder() const
{
    return m_holder;
}

void moxComposerGraphEdge::setHolder(QGraphicsItem *holder)
{
    m_holder = holder;
}

QColor moxComposerGraphEdge::color() const
{
    if (m_id == 0)
        return Qt::black;
    if (m_id == 1)
        return Qt::blue;
    // The modulo keeps blue below 255 for larger ids: id 2 gives 200, id 7 gives 250, id 8 wraps
    // to 5.
    return QColor(50, 50, (10 * m_id + 180) % 255, 255);
}

QRectF moxComposerGraphEdge::boundingRect() const
{
    if (!m_source || !m_destination)
        return QRectF();
    const QPointF a = m_source->sceneBoundingRect().center();
    const QPointF b = m_destination->sceneBoundingRect().center();
    // Minimum and maximum keep width and height from going negative, whichever way the edge
    // points.
    return QRectF(QPointF(qMin(a.x(), b.x()), qMin(a.y(), b.y())),
                  QPointF(qMax(a.x(), b.x()), qMax(a.y(), b.y())));
}

void moxComposerGraphEdge::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_source || !m_destination)
        return;
    painter->setPen(color());
    drawArrow(painter, m_source->sceneBoundingRect().center(), m_destination->sceneBoundingRect().center(),
              10, 18);
}

void moxComposerGraphEdge::drawArrow(QPainter *painter, const QPointF &from, const QPointF &to, double width,
                                     double length)
{
    const double a = std::atan2(from.y() - to.y(), from.x() - to.x());
    // The tip stops short of the destination's centre, by up to 72 across and 18 down for length
    // 18. From (0,0) to (0,100) the tip is (0,82), the base (0,72) and the corners (5,72) and
    // (-5,72).
    const QPointF tip(to.x() + 4 * length * std::cos(a), to.y() + length * std::sin(a));
    const double b = std::atan2(from.y() - tip.y(), from.x() - tip.x());
    const QPointF base(tip.x() + width * std::cos(b), tip.y() + width * std::sin(b));
    const double c = b + M_PI / 2;
    const double h = width / 2;
    const QPointF side(h * std::cos(c), h * std::sin(c));
    const QPointF corners[3] = {tip, base + side, base - side};
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Drawn before the pen turns black, so the line keeps the branch colour.
    painter->drawLine(from, base);
    painter->setPen(QPen(Qt::black));
    painter->setBrush(QBrush(Qt::black, Qt::SolidPattern));
    painter->drawPolygon(corners, 3);
    painter->restore();
}
