/*
 * Keeps the palette name and colours behind kelvaraColorMap's d pointer.
 */
#ifndef KELVARACOLORMAP_P_H
#define KELVARACOLORMAP_P_H

#include <QColor>
#include <QString>
#include <QVector>

class kelvaraColorMapPrivate
{
public:
    QString name;
    QVector<QColor> colours;
};

#endif
