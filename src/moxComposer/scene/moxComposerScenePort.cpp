/*
 * Draws the connection points of node items with their labels. The port item has just the bounds
 * of its circle, while a child face paints circle and label, so a long label does not enlarge the
 * port itself. setLabel() shortens the text through a cache shared by the ports and hands text,
 * place and width to the face. When painting, the face asks its port for the colours, which the
 * port derives from flags kept in the face.
 */
#include "moxComposerScenePort.h"
#include "moxComposerSceneNode.h"
#include "moxComposerSceneNodeControl.h"
#include "moxComposerScenePort_p.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPen>

namespace {
const double labelWidth = 50;
// Starts at the port's origin, so a port's position is the corner of its circle's box and not the
// centre.
const QRectF circleRect(0, 0, 10, 10);
// The margin a text item keeps around its text: the label stands where such an item put it.
const double textMargin = 4;
// Labels elided once per text: they repeat over the nodes of a composition ("value", "port").
const int elidedKept = 4096;

// The text as drawn and its width, kept together so that a repeated label needs no new font
// metrics.
struct Elided
{
    QString shown;
    double advance = 0;
};

// The label font's line height and ascent, measured once. Neither a font nor its metrics are kept
// in a static: they would hold font engines past the application's end.
struct LineMetrics
{
    double height = 0;
    double ascent = 0;
};

// Measures at the first call and not at program start, because font metrics need an existing
// QGuiApplication.
const LineMetrics &lineMetrics()
{
    static const LineMetrics line = [] {
        const QFontMetricsF metrics(moxComposerScenePort::labelFont());
        return LineMetrics{metrics.height(), metrics.ascent()};
    }();
    return line;
}

// The reference points into the cache and may be invalid after the next call, so use it at once.
// The cache has no lock; calls belong in the GUI thread.
const Elided &elided(const QString &label, bool input)
{
    // One hash per direction, because the same long text is cut at the right for an input and at
    // the left for an output.
    static QHash<QString, Elided> cache[2];
    QHash<QString, Elided> &kept = cache[input ? 0 : 1];
    auto found = kept.constFind(label);
    if (found != kept.constEnd())
        return *found;
    // Bounds the memory by dropping a direction's whole hash once it holds 4096 texts; labels
    // still in use are measured again when next set.
    if (kept.size() >= elidedKept)
        kept.clear();
    const QFontMetricsF metrics(moxComposerScenePort::labelFont());
    Elided e;
    e.shown = metrics.elidedText(label, input ? Qt::ElideRight : Qt::ElideLeft, labelWidth);
    e.advance = metrics.horizontalAdvance(e.shown);
    return *kept.insert(label, e);
}
} // namespace

// ---- face

moxComposerScenePortFace::moxComposerScenePortFace(moxComposerScenePort *port) : QGraphicsItem(port) {}

QRectF moxComposerScenePortFace::boundingRect() const
{
    // The circle with its pen's half width outside the rectangle.
    const QRectF circle = circleRect.adjusted(-0.5, -0.5, 0.5, 0.5);
    if (shown.isEmpty())
        return circle;
    // The margin counts on both sides: an advance of 30 at a line height of 12 gives a box of 38 x
    // 20.
    const QRectF text(position, QSizeF(advance + 2 * textMargin, lineMetrics().height + 2 * textMargin));
    return circle | text;
}

void moxComposerScenePortFace::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // The cast holds because the constructor takes a port as parent; the face must not be moved
    // under another kind of item.
    const auto *port = static_cast<moxComposerScenePort *>(parentItem());
    painter->setPen(QPen(QBrush(port->outline()), 1, Qt::SolidLine));
    painter->setBrush(port->fill());
    painter->drawEllipse(circleRect);
    if (shown.isEmpty())
        return;
    painter->setFont(moxComposerScenePort::labelFont());
    painter->setPen(moxComposerScenePort::labelColour());
    // drawText() takes the start of the baseline, so the ascent is added to the margin at the top.
    painter->drawText(position + QPointF(textMargin, textMargin + lineMetrics().ascent), shown);
}

void moxComposerScenePortFace::setShown(const QString &text, const QPointF &at, double width)
{
    // boundingRect() is computed from the members set below, so the scene has to be told first.
    prepareGeometryChange();
    shown = text;
    position = at;
    advance = width;
    update();
}

// ---- port

namespace {
void setPortFlags(moxComposerScenePort *port)
{
    port->setFlag(QGraphicsItem::ItemIsSelectable);
    // Lifts the port above its siblings in the node item that are left at 0.
    port->setZValue(1);
}
} // namespace

moxComposerScenePort::moxComposerScenePort(Type type, moxComposerSceneNode *node)
    : QGraphicsItem(node), d(new moxComposerScenePortPrivate)
{
    d->type = type;
    d->node = node;
    // As a child item the face is deleted by the QGraphicsItem destructor; the port's own
    // destructor frees only d.
    d->face = new moxComposerScenePortFace(this);
    setPortFlags(this);
}

moxComposerScenePort::moxComposerScenePort(Type type, const QString &label, moxComposerSceneNode *node)
    : QGraphicsItem(node), d(new moxComposerScenePortPrivate)
{
    d->type = type;
    d->node = node;
    d->face = new moxComposerScenePortFace(this);
    d->face->darkOutline = false;
    // Needs the type and the face to be set: the type picks the side, and the face receives the
    // text.
    setLabel(label);
    setPortFlags(this);
}

moxComposerScenePort::~moxComposerScenePort()
{
    delete d;
}

moxComposerScenePort::Type moxComposerScenePort::type()
{
    return d->type;
}

moxComposerSceneNode *moxComposerScenePort::node() const
{
    return d->node;
}

moxComposerSceneNode *moxComposerScenePort::owner() const
{
    // A null parent fails the cast too, so a node without one answers for itself.
    if (d->node && dynamic_cast<moxComposerSceneNodeControl *>(d->node->parent()))
        return d->node->parent();
    return d->node;
}

int moxComposerScenePort::loop() const
{
    return d->loop;
}

void moxComposerScenePort::setLoop(int loop)
{
    d->loop = loop;
    // The second test spares a repaint when the circle is already white.
    if (loop >= 1 && !d->face->white) {
        d->face->white = true;
        d->face->update();
    }
}

QString moxComposerScenePort::label() const
{
    return d->label;
}

void moxComposerScenePort::setLabel(const QString &label)
{
    d->label = label;
    const bool input = d->type == Input;
    const Elided &e = elided(label, input);
    // Puts the middle of the text at y = 4, close to the circle's centre at 5. For a line height
    // of 12 the box starts at -6 and the text runs from -2 to 10.
    const double y = -lineMetrics().height / 2;
    // An input's label starts right of the circle and its pen; an output's ends 7 px left of it.
    const QPointF at = input ? QPointF(circleRect.width() + 1, y) : QPointF(-7 - e.advance, y);
    d->face->setShown(e.shown, at, e.advance);
    d->face->setToolTip(label);
}

QColor moxComposerScenePort::fill() const
{
    return d->face->white ? QColor(Qt::white) : QColor(Qt::lightGray);
}

QColor moxComposerScenePort::outline() const
{
    return d->face->darkOutline ? QColor(Qt::darkGray).darker(200).darker(200) : QColor(Qt::darkGray);
}

QFont moxComposerScenePort::labelFont()
{
    return QFont(QStringLiteral("Lucida Grande"), 9);
}

QColor moxComposerScenePort::labelColour()
{
    return Qt::white;
}

QString moxComposerScenePort::shownLabel() const
{
    return d->face->shown;
}

QPointF moxComposerScenePort::labelPosition() const
{
    return d->face->position;
}

QGraphicsItem *moxComposerScenePort::face() const
{
    return d->face;
}

QRectF moxComposerScenePort::boundingRect() const
{
    // The circle's pen and the label reach outside this, but lie within the bounds of the face,
    // which paints them.
    return circleRect;
}

void moxComposerScenePort::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}
