#ifndef MOXITEMLISTDELEGATE_H
#define MOXITEMLISTDELEGATE_H

// Paints the items of a moxItemList as light cards of 80 pixels: name, a plain-text line of the
// description, the tags, an arrow at the right.

#include <QStyledItemDelegate>

class moxItemList;

// The character data of html read as XML, from the start up to the end or to the first point where the
// text is not well-formed: plain text without markup gives nothing. Safe on any input.
QString moxItemListDelegateUnhtmlize(const QString &html);

class moxItemListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit moxItemListDelegate(moxItemList *list);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    moxItemList *m_list;
};

#endif
