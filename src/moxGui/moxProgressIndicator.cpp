/*
 * Paints a ring of 12 capsules that fade from one to the next, and turns it by a timer. The timer
 * id doubles as the running state, with -1 for stopped, so each start and kill of the timer must
 * keep it up to date. Each tick moves the angle and asks for a repaint; paintEvent() derives all
 * sizes anew from the current widget size.
 */
#include "moxProgressIndicator.h"
#include "moxProgressIndicator_p.h"

#include <QPainter>
#include <QTimerEvent>

// Sizes are cut to whole pixels. For 20 by 20 the outer radius is 9 and the inner 3, so a capsule
// is 6 high, int(6 * 0.35) = 2 wide, and has a corner radius of 1. Above 32 pixels the capsules
// are slimmer in proportion.
moxProgressIndicatorPrivate::Geometry moxProgressIndicatorPrivate::geometry(const QSize &size)
{
    const int w = qMin(size.width(), size.height());
    Geometry g;
    g.outerRadius = int((w - 1) * 0.5);
    g.innerRadius = int((w - 1) * 0.5 * 0.38);
    g.capsuleHeight = g.outerRadius - g.innerRadius;
    g.capsuleWidth = int(g.capsuleHeight * (w > 32 ? 0.23 : 0.35));
    g.cornerRadius = g.capsuleWidth / 2;
    return g;
}

moxProgressIndicator::moxProgressIndicator(QWidget *parent)
    : QWidget(parent), d(new moxProgressIndicatorPrivate)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

moxProgressIndicator::~moxProgressIndicator()
{
    delete d;
}

int moxProgressIndicator::animationDelay() const
{
    return d->delay;
}

bool moxProgressIndicator::isAnimated() const
{
    return d->timerId != -1;
}

bool moxProgressIndicator::isDisplayedWhenStopped() const
{
    return d->displayedWhenStopped;
}

QColor moxProgressIndicator::color() const
{
    return d->color;
}

QSize moxProgressIndicator::sizeHint() const
{
    return QSize(20, 20);
}

int moxProgressIndicator::heightForWidth(int w) const
{
    return w;
}

void moxProgressIndicator::startAnimation()
{
    d->angle = 0;
    // While already running, a start only sets the angle back; a second timer would leave the
    // first one without a stored id.
    if (d->timerId == -1)
        d->timerId = startTimer(d->delay);
}

void moxProgressIndicator::stopAnimation()
{
    if (d->timerId != -1)
        killTimer(d->timerId);
    d->timerId = -1;
    // Repaints once more, so the ring disappears unless it is to stay visible when stopped.
    update();
}

void moxProgressIndicator::setAnimationDelay(int delay)
{
    d->delay = delay;
    // A running timer keeps its old interval, so it is replaced; the angle stays and the motion
    // goes on from there.
    if (d->timerId != -1) {
        killTimer(d->timerId);
        d->timerId = startTimer(delay);
    }
}

void moxProgressIndicator::setDisplayedWhenStopped(bool state)
{
    d->displayedWhenStopped = state;
    update();
}

void moxProgressIndicator::setColor(QColor color)
{
    d->color = color;
    update();
}

void moxProgressIndicator::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != d->timerId) {
        QWidget::timerEvent(event);
        return;
    }
    // Twelve ticks make a full turn, 480 ms at the default delay of 40; 330 is followed by 0.
    d->angle = (d->angle + 30) % 360;
    update();
}

void moxProgressIndicator::paintEvent(QPaintEvent *)
{
    if (!isAnimated() && !d->displayedWhenStopped)
        return;
    const moxProgressIndicatorPrivate::Geometry g = moxProgressIndicatorPrivate::geometry(size());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        QColor colour = d->color;
        // Capsule 0 is opaque and leads; capsule 3 stands 90 degrees behind it with an alpha of
        // 0.75. As the ring turns clockwise, this looks like a fading tail.
        colour.setAlphaF(1.0 - i / 12.0);
        painter.setBrush(colour);
        painter.save();
        painter.translate(rect().center());
        painter.rotate(d->angle - 30 * i);
        // The origin is now the widget's centre, so the capsule points up from it, from the inner
        // to the outer radius, before the rotation applies.
        painter.drawRoundedRect(int(-g.capsuleWidth * 0.5), -(g.innerRadius + g.capsuleHeight),
                                g.capsuleWidth, g.capsuleHeight, g.cornerRadius, g.cornerRadius,
                                Qt::AbsoluteSize);
        painter.restore();
    }
}
