#ifndef MOXABSTRACTDATACOMPOSITE_H
#define MOXABSTRACTDATACOMPOSITE_H

// Data object standing for a sequence of other data objects: a vector or a list, modifiable or
// read-only. The data objects in the sequence are never owned, retained or deleted.

#include "moxAbstractData.h"

#include <QList>
#include <QVector>

class moxAbstractDataCompositePrivate;

class moxAbstractDataComposite : public moxAbstractData
{
    Q_OBJECT

public:
    // On the caller's container, which must outlive the composite.
    moxAbstractDataComposite(const QVector<moxAbstractData *> &vector, moxAbstractData *parent = nullptr);
    moxAbstractDataComposite(QVector<moxAbstractData *> &vector, moxAbstractData *parent = nullptr);
    moxAbstractDataComposite(const QList<moxAbstractData *> &list, moxAbstractData *parent = nullptr);
    moxAbstractDataComposite(QList<moxAbstractData *> &list, moxAbstractData *parent = nullptr);
    // Adopting the container, which is deleted with the composite.
    moxAbstractDataComposite(QVector<moxAbstractData *> *vector);
    moxAbstractDataComposite(QList<moxAbstractData *> *list);
    ~moxAbstractDataComposite() override;

    static moxAbstractDataComposite *createFromVectorCopy(const QVector<moxAbstractData *> &vector);
    static moxAbstractDataComposite *createFromVectorCopy(QVector<moxAbstractData *> &vector);
    static moxAbstractDataComposite *createFromListCopy(const QList<moxAbstractData *> &list);
    static moxAbstractDataComposite *createFromListCopy(QList<moxAbstractData *> &list);

    void append(moxAbstractData *data);
    void remove(moxAbstractData *data);
    bool has(moxAbstractData *data) const;
    qlonglong count();
    qlonglong indexOf(moxAbstractData *data, qlonglong from);
    moxAbstractData *at(qlonglong index);
    const moxAbstractData *at(qlonglong index) const;
    // 1 read-only vector, 2 vector, 3 read-only list, 4 list.
    int type();

    const QVector<moxAbstractData *> &vector() const;
    QVector<moxAbstractData *> &vector();
    const QList<moxAbstractData *> &list() const;
    QList<moxAbstractData *> &list();

private:
    moxAbstractDataComposite(const moxAbstractDataComposite &) = delete;
    moxAbstractDataComposite &operator=(const moxAbstractDataComposite &) = delete;

    moxAbstractDataCompositePrivate *dc;
};

#endif
