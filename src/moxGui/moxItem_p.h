/*
 * Plain storage for one item's texts and its tag list.
 */
#ifndef MOXITEM_P_H
#define MOXITEM_P_H

#include <QStringList>

class moxItemPrivate
{
public:
    QString name;
    QString description;
    QStringList tags;
    QString kind;
    QString type;
};

#endif
