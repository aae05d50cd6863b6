/*
 * Paints cards by handing the row's item and a dark palette to moxItemPaintCard().
 */
#include "moxItemDarkDelegate.h"
#include "moxItem.h"
#include "moxItemList.h"
#include "moxItemListDelegate_p.h"

namespace {

// The colours match the members of moxItemCardColors by position, so their order matters.
const moxItemCardColors darkColors = {
    QColor(39, 39, 39),    QColor(32, 32, 32),   QColor(16, 16, 16), QColor(45, 45, 45),
    QColor(Qt::lightGray), QColor(Qt::darkGray), QColor("#6a769d"),  QColor(Qt::black),
};

} // namespace

moxItemDarkDelegate::moxItemDarkDelegate(moxItemList *list) : QStyledItemDelegate(list), m_list(list) {}

void moxItemDarkDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    // A row whose item is missing or is not a moxItem gives null here and stays unpainted.
    const moxItem *item = m_list ? dynamic_cast<const moxItem *>(m_list->item(index.row())) : nullptr;
    if (item && index.isValid())
        moxItemPaintCard(painter, option.rect, *item, darkColors);
}

QSize moxItemDarkDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(100, 80);
}
