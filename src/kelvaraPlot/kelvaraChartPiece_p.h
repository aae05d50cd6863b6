/*
 * Plain storage behind kelvaraChartPiece; a new piece starts with both numbers at 0.
 */
#ifndef KELVARACHARTPIECE_P_H
#define KELVARACHARTPIECE_P_H

#include <QColor>
#include <QString>

class kelvaraChartPiecePrivate
{
public:
    QString name;
    QColor colour;
    double percentage = 0.0;
    double value = 0.0;
};

#endif
