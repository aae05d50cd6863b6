#ifndef MOXITEMDARKDELEGATE_H
#define MOXITEMDARKDELEGATE_H

// Paints the items of a moxItemList as dark cards, laid out as moxItemListDelegate's.

#include <QStyledItemDelegate>

class moxItemList;

class moxItemDarkDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit moxItemDarkDelegate(moxItemList *list);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    moxItemList *m_list;
};

#endif
