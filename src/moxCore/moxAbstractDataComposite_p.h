#ifndef MOXABSTRACTDATACOMPOSITE_P_H
#define MOXABSTRACTDATACOMPOSITE_P_H

#include <QList>
#include <QVector>

class moxAbstractData;

// Every pointer designates a live container: the caller's one for the composite's kind, an internal
// one for the three others. Containers in the owned fields are deleted with the composite.
class moxAbstractDataCompositePrivate
{
public:
    int kind = 0;
    const QVector<moxAbstractData *> *constVector = nullptr;
    QVector<moxAbstractData *> *vector = nullptr;
    const QList<moxAbstractData *> *constList = nullptr;
    QList<moxAbstractData *> *list = nullptr;

    QVector<moxAbstractData *> *ownedConstVector = nullptr;
    QVector<moxAbstractData *> *ownedVector = nullptr;
    QList<moxAbstractData *> *ownedConstList = nullptr;
    QList<moxAbstractData *> *ownedList = nullptr;
};

#endif
