/*
 * Holds the title's text, colours, font and pixel size, and the text rectangle measured at each
 * paint.
 */
#ifndef KELVARAMULTIPLEVIEWSTITLE_P_H
#define KELVARAMULTIPLEVIEWSTITLE_P_H

#include <QColor>
#include <QFont>
#include <QString>

class kelvaraMultipleViewsTitlePrivate
{
public:
    QString text;
    QColor background = Qt::white;
    QColor foreground = Qt::black;
    double x = 0, y = 0, width = 0, height = 0;
    double textSize = 0;
    QFont font{"verdana"};
};

#endif
