/*
 * Holds the model's lines; a line's position is its row.
 */
#ifndef MOXLOGMODEL_P_H
#define MOXLOGMODEL_P_H

#include <QStringList>

class moxLogModelPrivate
{
public:
    QStringList lines;
};

#endif
