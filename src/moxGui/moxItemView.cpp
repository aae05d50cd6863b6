/*
 * Stacks the item list and the description page and slides between them. A click fills the
 * description page and calls slideInNext(); the page's back signal calls slideInPrev(). Both go
 * through slideInIdx(), which settles wrapping, to slideInWidget(), which starts two parallel
 * position animations. The current index changes only in animationDoneSlot(), when both have
 * ended, and the active flag turns away new slides until then.
 */
#include "moxItemView.h"
#include "moxItemDesc.h"
#include "moxItemList.h"
#include "moxItemView_p.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

moxItemView::moxItemView(QWidget *parent) : QStackedWidget(parent), d(new moxItemViewPrivate)
{
    d->list = new moxItemList(this);
    d->desc = new moxItemDesc(this);
    addWidget(d->list);
    addWidget(d->desc);
    connect(d->list, &moxItemList::itemClicked, this, &moxItemView::onItemClicked);
    connect(d->desc, &moxItemDesc::back, this, &moxItemView::slideInPrev);
}

moxItemView::~moxItemView()
{
    delete d;
}

moxItemList *moxItemView::list() const
{
    return d->list;
}

moxItemDesc *moxItemView::desc() const
{
    return d->desc;
}

void moxItemView::setDark()
{
    d->list->setDark();
}

bool moxItemView::isSliding() const
{
    return d->active;
}

void moxItemView::onItemClicked(const QString &description)
{
    // Filled before the slide starts, so the page comes in with its new text.
    d->desc->setDescription(description);
    slideInNext();
}

void moxItemView::setSpeed(int speed)
{
    d->speed = speed;
}

void moxItemView::setAnimation(QEasingCurve::Type type)
{
    d->animationType = type;
}

void moxItemView::setVerticalMode(bool vertical)
{
    d->vertical = vertical;
}

void moxItemView::setWrap(bool wrap)
{
    d->wrap = wrap;
}

void moxItemView::slideInNext()
{
    if (d->wrap || currentIndex() < count() - 1)
        slideInIdx(currentIndex() + 1);
}

void moxItemView::slideInPrev()
{
    if (d->wrap || currentIndex() > 0)
        slideInIdx(currentIndex() - 1);
}

void moxItemView::slideInIdx(int index, Direction direction)
{
    if (count() == 0)
        return;
    // A wrapped slide keeps the direction of the step: with two pages, index 2 becomes 0 but still
    // moves forward, and -1 becomes 1 but moves backward. Left to Automatic, comparing the page
    // numbers would give the opposite direction.
    if (index > count() - 1) {
        direction = d->vertical ? TopToBottom : RightToLeft;
        index = index % count();
    } else if (index < 0) {
        direction = d->vertical ? BottomToTop : LeftToRight;
        index = (index + count()) % count();
    }
    slideInWidget(widget(index), direction);
}

void moxItemView::slideInWidget(QWidget *nextWidget, Direction direction)
{
    if (d->active)
        return;
    d->active = true;

    const int now = currentIndex();
    const int next = indexOf(nextWidget);
    // The page is already current or not in the stack. The flag must be cleared here, because no
    // animation will end to clear it and later slides would be ignored.
    if (now == next || next < 0) {
        d->active = false;
        return;
    }
    if (direction == Automatic) {
        if (now < next)
            direction = d->vertical ? TopToBottom : RightToLeft;
        else
            direction = d->vertical ? BottomToTop : LeftToRight;
    }

    int offsetX = frameRect().width();
    int offsetY = frameRect().height();
    // The stack sizes only its current page, so the incoming one gets its full size before it
    // moves.
    widget(next)->setGeometry(0, 0, offsetX, offsetY);
    if (direction == BottomToTop) {
        offsetX = 0;
        offsetY = -offsetY;
    } else if (direction == TopToBottom) {
        offsetX = 0;
    } else if (direction == RightToLeft) {
        offsetX = -offsetX;
        offsetY = 0;
    } else if (direction == LeftToRight) {
        offsetY = 0;
    }
    // The offset is the way both pages travel. For RightToLeft at width 400 it is (-400, 0): the
    // incoming page runs from x 400 to 0, the outgoing one from 0 to -400.
    const QPoint offset(offsetX, offsetY);
    const QPoint pnext = widget(next)->pos();
    d->pnow = widget(now)->pos();

    widget(next)->move(pnext - offset);
    // The incoming page is not yet the current one, so it has to be shown by hand to be visible
    // during the slide.
    widget(next)->show();
    widget(next)->raise();

    auto *outgoing = new QPropertyAnimation(widget(now), "pos");
    outgoing->setDuration(d->speed);
    outgoing->setEasingCurve(d->animationType);
    outgoing->setStartValue(d->pnow);
    outgoing->setEndValue(d->pnow + offset);
    auto *incoming = new QPropertyAnimation(widget(next), "pos");
    incoming->setDuration(d->speed);
    incoming->setEasingCurve(d->animationType);
    incoming->setStartValue(pnext - offset);
    incoming->setEndValue(pnext);

    auto *group = new QParallelAnimationGroup(this);
    group->addAnimation(outgoing);
    group->addAnimation(incoming);
    connect(group, &QParallelAnimationGroup::finished, this, &moxItemView::animationDoneSlot);
    d->now = now;
    d->next = next;
    // The group owns both animations, so they are deleted with it when it stops.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void moxItemView::animationDoneSlot()
{
    setCurrentIndex(d->next);
    widget(d->now)->hide();
    // The outgoing page ended outside the frame; it returns to its old position, ready for a later
    // slide.
    widget(d->now)->move(d->pnow);
    // Cleared before the signal, so that a slot connected to it can start the next slide at once.
    d->active = false;
    emit animationFinished();
}
