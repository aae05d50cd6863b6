#ifndef MOXPIECHART_P_H
#define MOXPIECHART_P_H

#include <QColor>
#include <QRect>
#include <QString>
#include <QVector>

class moxPieChartPrivate
{
public:
    struct Piece
    {
        QString name;
        int value = 0;
        QColor color;
    };

    int indexOf(const QString &name) const;
    // The legend square of a row, for a widget rectangle and a font line height.
    static QRect legendSquare(const QRect &widgetRect, int row, int lineHeight);

    QVector<Piece> pieces;
};

#endif
