/*
 * Arranges items in rows with one routine, doLayout(), which either only measures or also places
 * them. heightForWidth() runs it dry and setGeometry() runs it for real, so both break rows at the
 * same items for the same width. Spacing is looked up on demand: the constructor's value, then the
 * parent's, then the style's.
 */
#include "moxFlowLayout.h"
#include "moxFlowLayout_p.h"

#include <QApplication>
#include <QWidget>

moxFlowLayout::moxFlowLayout(QWidget *parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent), d(new moxFlowLayoutPrivate)
{
    d->hSpacing = hSpacing;
    d->vSpacing = vSpacing;
    if (margin >= 0)
        setContentsMargins(margin, margin, margin, margin);
}

moxFlowLayout::moxFlowLayout(int margin, int hSpacing, int vSpacing) : d(new moxFlowLayoutPrivate)
{
    d->hSpacing = hSpacing;
    d->vSpacing = vSpacing;
    if (margin >= 0)
        setContentsMargins(margin, margin, margin, margin);
}

moxFlowLayout::~moxFlowLayout()
{
    // takeAt() returns null once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
    delete d;
}

void moxFlowLayout::addItem(QLayoutItem *item)
{
    // The layout owns item from here until takeAt() gives it up.
    d->items.append(item);
}

int moxFlowLayout::count() const
{
    return d->items.size();
}

QLayoutItem *moxFlowLayout::itemAt(int index) const
{
    return index >= 0 && index < d->items.size() ? d->items.at(index) : nullptr;
}

QLayoutItem *moxFlowLayout::takeAt(int index)
{
    return index >= 0 && index < d->items.size() ? d->items.takeAt(index) : nullptr;
}

int moxFlowLayout::horizontalSpacing() const
{
    return d->hSpacing >= 0 ? d->hSpacing : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int moxFlowLayout::verticalSpacing() const
{
    return d->vSpacing >= 0 ? d->vSpacing : smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

Qt::Orientations moxFlowLayout::expandingDirections() const
{
    return Qt::Orientations();
}

bool moxFlowLayout::hasHeightForWidth() const
{
    return true;
}

int moxFlowLayout::heightForWidth(int width) const
{
    // Row breaks depend on the width alone, so a height of 0 will do.
    return doLayout(QRect(0, 0, width, 0), true);
}

void moxFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

QSize moxFlowLayout::minimumSize() const
{
    QSize size;
    // Room for the largest item alone: 80x20 and 50x30 give 80x30 before margins.
    for (const QLayoutItem *item : qAsConst(d->items))
        size = size.expandedTo(item->minimumSize());
    // Left plus right and top plus bottom: twice the margin when all four are equal, and still the
    // margins when they differ (where QLayout::margin() would give -1).
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize moxFlowLayout::sizeHint() const
{
    return minimumSize();
}

int moxFlowLayout::doLayout(const QRect &rect, bool dryRun) const
{
    const QMargins margins = contentsMargins();
    const QRect effective = rect.marginsRemoved(margins);
    int x = effective.x();
    int y = effective.y();
    int lineHeight = 0;

    for (QLayoutItem *item : qAsConst(d->items)) {
        const QWidget *widget = item->widget();
        const QWidget *styled = widget ? widget : parentWidget();
        const QStyle *style = styled ? styled->style() : QApplication::style();
        // A value of -1 means that neither the constructor nor the parent set a spacing; the style
        // is then asked for the gap between two push buttons.
        int spaceX = horizontalSpacing();
        if (spaceX == -1)
            spaceX = style->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal);
        int spaceY = verticalSpacing();
        if (spaceY == -1)
            spaceY = style->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Vertical);

        const QSize hint = item->sizeHint();
        int nextX = x + hint.width() + spaceX;
        // A lineHeight above 0 means the row already has an item, so one wider than the layout
        // does not leave an empty row before it. With left edge 0, width 100, spacing 5 and items
        // 45 wide, right() is 99: the second ends at 50 + 45 = 95 and fits, the third starts at
        // 100 and wraps.
        if (x + hint.width() > effective.right() && lineHeight > 0) {
            x = effective.x();
            y = y + lineHeight + spaceY;
            nextX = x + hint.width() + spaceX;
            lineHeight = 0;
        }
        if (!dryRun)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x = nextX;
        lineHeight = qMax(lineHeight, hint.height());
    }
    // Turns the last position into a height. At rect.y() 0, with margins of 9, vertical spacing 5
    // and two rows of 20, y is 34 and the result 34 + 20 + 9 = 63.
    return y + lineHeight - rect.y() + margins.bottom();
}

int moxFlowLayout::smartSpacing(QStyle::PixelMetric metric) const
{
    QObject *parentObject = parent();
    if (!parentObject)
        return -1;
    if (parentObject->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(parentObject);
        return widget->style()->pixelMetric(metric, nullptr, widget);
    }
    // A layout's parent is a widget or another layout, so the cast holds.
    return static_cast<QLayout *>(parentObject)->spacing();
}
