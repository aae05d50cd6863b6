/*
 * Draws one filter button from two overlapping labels, the text in front and the count behind it.
 * setText() measures the text and gives both labels the same size, on which sizeHint() builds.
 * Entering and leaving the widget run slide() in opposite directions, and a release within the
 * widget emits clicked().
 */
#include "moxTagScopeTag.h"
#include "moxTagScopeTag_p.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>

namespace {

// The horizontal and vertical borders repeat the 10px and 3px border widths in the style sheets
// below, so change them together.
const int hBorder = 10;
const int margin = 2;
const int vBorder = 3;
const int slideDuration = 250;

const char *const countSheet =
    "border-image: url(:moxGui/pixmaps/mox-tag_bg.png) 3 10 3 10;border-top: 3px transparent;border-bottom: "
    "3px "
    "transparent;border-right: 10px transparent;border-left: 10px transparent;padding-right: 0px;color: "
    "white;font-size: 10px;";
const char *const textSheet = "border-image: url(:moxGui/pixmaps/mox-tag_fg.png) 3 10 3 10;border-top: 3px "
                              "transparent;border-bottom: 3px "
                              "transparent;border-right: 10px transparent;border-left: 10px transparent;";
const char *const darkTextSheet =
    "border-image: url(:moxGui/pixmaps/mox-tag_fg_dark.png) 3 10 3 10;border-top: 3px "
    "transparent;border-bottom: "
    "3px transparent;border-right: 10px transparent;border-left: 10px transparent;";

} // namespace

void moxTagScopeTagPrivate::slide(QWidget *owner, int fromX, int toX)
{
    // Without a count there is nothing to show, so the tab stays at rest behind the text.
    if (countLabel->text().isEmpty())
        return;
    // The button is the parent, so an animation still running is deleted along with it; one that
    // finishes deletes itself.
    auto *animation = new QPropertyAnimation(countLabel, "pos", owner);
    animation->setDuration(slideDuration);
    animation->setStartValue(QPoint(fromX, 1));
    animation->setEndValue(QPoint(toX, 1));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

moxTagScopeTag::moxTagScopeTag(QWidget *parent) : QWidget(parent), d(new moxTagScopeTagPrivate)
{
    // The count tab first, so that the text label is in front of it.
    d->countLabel = new QLabel(this);
    d->countLabel->setObjectName("moxTagScopeTagCount");
    d->countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    d->countLabel->setStyleSheet(countSheet);
    d->countLabel->setFixedSize(d->width, d->height);
    d->countLabel->move(d->restX, 1);

    d->textLabel = new QLabel(this);
    d->textLabel->setObjectName("moxTagScopeTagText");
    d->textLabel->setAlignment(Qt::AlignCenter);
    d->textLabel->setStyleSheet(textSheet);
    d->textLabel->setFixedSize(d->width, d->height);
    d->textLabel->move(0, 0);

    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

moxTagScopeTag::~moxTagScopeTag()
{
    delete d;
}

QString moxTagScopeTag::text() const
{
    return d->textLabel->text();
}

QString moxTagScopeTag::countText() const
{
    return d->countLabel->text();
}

void moxTagScopeTag::setDark()
{
    d->textLabel->setStyleSheet(darkTextSheet);
}

QSize moxTagScopeTag::sizeHint() const
{
    // The extra 30 pixels leave room beside the text label for the tab when it is out.
    return QSize(d->width + 30, d->height);
}

void moxTagScopeTag::setText(const QString &text)
{
    d->textLabel->setText(text);
    const QFontMetrics metrics(font());
    // A text 40 pixels wide gives 40 + (10 + 2) * 2 = 64, and sizeHint() then asks for 94.
    d->width = metrics.horizontalAdvance(text) + (hBorder + margin) * 2;
    d->height = metrics.height() + vBorder * 2;
    d->textLabel->setFixedSize(d->width, d->height);
    d->countLabel->setFixedSize(d->width, d->height);
    // Tells the surrounding layout that sizeHint() has changed.
    updateGeometry();
}

void moxTagScopeTag::setCount(int count)
{
    // The labels are sized by the text alone, so setText() and setCount() may come in either
    // order.
    d->countLabel->setText(QString::number(count));
}

void moxTagScopeTag::enterEvent(QEvent *event)
{
    d->slide(this, d->restX, d->outX);
    QWidget::enterEvent(event);
}

void moxTagScopeTag::leaveEvent(QEvent *event)
{
    d->slide(this, d->outX, d->restX);
    QWidget::leaveEvent(event);
}

void moxTagScopeTag::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // The widget that took the press also gets the release, even with the mouse dragged off it;
    // such a release does not count as a click.
    if (rect().contains(event->pos()))
        emit clicked();
}
