/*
 * Ties a group box to its grid and to the hashes that find fields and their labels.
 */
#ifndef KELVARAGROUPBOX_P_H
#define KELVARAGROUPBOX_P_H

#include <QHash>
#include <QString>

class QWidget;
class kelvaraGrid;

class kelvaraGroupBoxPrivate
{
public:
    kelvaraGrid *grid = nullptr;
    int columns = 2;
    QHash<QString, QWidget *> fieldsByTag;
    QHash<QWidget *, QWidget *> labelsByField;
};

#endif
