/*
 * Draws each row of a moxItemList as a card. paint() looks up the item for the row and hands it,
 * with the light colours, to moxItemPaintCard(), which does the drawing and takes its colours as a
 * parameter so that another look can share the layout. The description passes through
 * moxItemListDelegateUnhtmlize() on the way. The row positions in the card and the height from
 * sizeHint() depend on each other and have to change together.
 */
#include "moxItemListDelegate.h"
#include "moxItem.h"
#include "moxItemList.h"
#include "moxItemListDelegate_p.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QXmlStreamReader>

QString moxItemListDelegateUnhtmlize(const QString &html)
{
    QXmlStreamReader reader(html);
    QString text;
    while (!reader.atEnd()) {
        reader.readNext();
        // A failing token adds nothing, but text gathered before it is kept: "<p>a</p><p>b</p>"
        // gives "a", since XML allows one root element.
        if (reader.hasError())
            break;
        if (reader.isCharacters())
            text += reader.text();
    }
    return text;
}

namespace {

// Three rows of 20 with gaps of 5 start at 5, 30 and 55 below the card's top, so the last one ends
// at 75, within the 80 of sizeHint().
const int m = 5;
const int rowHeight = 20;

// Loaded once, on first use; QImage needs no running application when it goes at exit.
const QImage &arrowImage()
{
    static const QImage image(":moxGui/pixmaps/mox-item-list-delegate-arrow.png");
    return image;
}

const QImage &tagsImage()
{
    static const QImage image(":moxGui/pixmaps/mox-item-list-delegate-tags.png");
    return image;
}

const moxItemCardColors lightColors = {
    QColor(247, 247, 247), QColor(240, 240, 240), QColor(220, 220, 220), QColor(Qt::white),
    QColor(Qt::black),     QColor(Qt::gray),      QColor("#6a769d"),     QColor(Qt::darkGray),
};

} // namespace

void moxItemPaintCard(QPainter *painter, const QRect &rect, const moxItem &item,
                      const moxItemCardColors &colors)
{
    // The painter is shared with whatever is drawn next, so the pen changes below are undone by
    // restore().
    painter->save();

    QLinearGradient gradient(rect.left(), rect.top(), rect.left(), rect.bottom());
    gradient.setColorAt(0, colors.gradient0);
    gradient.setColorAt(0.3, colors.gradient03);
    gradient.setColorAt(1, colors.gradient1);
    painter->fillRect(rect, gradient);

    painter->setPen(colors.topLine);
    painter->drawLine(rect.topLeft() + QPoint(0, 1), rect.topRight() + QPoint(0, 1));

    const QRect nameRow(m, rect.top() + m, rect.width() - 2 * m, rowHeight);
    painter->setPen(colors.name);
    painter->drawText(nameRow, Qt::AlignLeft | Qt::AlignTop, item.name());

    const QRect descriptionRow(m, rect.top() + 2 * m + rowHeight, rect.width() - 6 * m, rowHeight);
    // Elided to exactly the row's width, so a long description ends in an ellipsis instead of
    // being cut off.
    const QString description = painter->fontMetrics().elidedText(
        moxItemListDelegateUnhtmlize(item.description()), Qt::ElideRight, descriptionRow.width());
    painter->setPen(colors.description);
    painter->drawText(descriptionRow, Qt::AlignLeft | Qt::AlignTop, description);

    const QImage &tagIcon = tagsImage();
    const QRect tagsRow(m, rect.top() + 3 * m + 2 * rowHeight, rect.width() - 2 * m, rowHeight);
    painter->setPen(colors.tags);
    // Starts the text 5 pixels after the icon, which is drawn at the left end of the same row.
    painter->drawText(tagsRow.adjusted(tagIcon.width() + 5, 0, -tagIcon.width(), 0),
                      Qt::AlignLeft | Qt::AlignTop, item.tags().join(", "));

    painter->setPen(colors.bottomLine);
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    const QImage &arrow = arrowImage();
    painter->drawImage(
        QPoint(rect.right() - 5 - arrow.width(), rect.top() + rect.height() / 2 - arrow.height() / 2), arrow);
    painter->drawImage(tagsRow.topLeft(), tagIcon);

    painter->restore();
}

moxItemListDelegate::moxItemListDelegate(moxItemList *list) : QStyledItemDelegate(list), m_list(list) {}

void moxItemListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    // Without a list, or for a row whose entry is not a moxItem, nothing is painted.
    const moxItem *item = m_list ? dynamic_cast<const moxItem *>(m_list->item(index.row())) : nullptr;
    if (item && index.isValid())
        moxItemPaintCard(painter, option.rect, *item, lightColors);
}

QSize moxItemListDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(100, 80);
}
