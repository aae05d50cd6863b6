#ifndef MOXITEMLISTDELEGATE_P_H
#define MOXITEMLISTDELEGATE_P_H

#include <QColor>

class QPainter;
class QRect;
class moxItem;

// The colours of one look of the item cards.
struct moxItemCardColors
{
    QColor gradient0;
    QColor gradient03;
    QColor gradient1;
    QColor topLine;
    QColor name;
    QColor description;
    QColor tags;
    QColor bottomLine;
};

// Paints one card of item into rect, as both delegates do.
void moxItemPaintCard(QPainter *painter, const QRect &rect, const moxItem &item,
                      const moxItemCardColors &colors);

#endif
