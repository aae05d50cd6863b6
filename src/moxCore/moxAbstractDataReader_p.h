/*
 * Holds a reader's state: the enabled flag, the target data object and the names last passed to
 * read().
 */
#ifndef MOXABSTRACTDATAREADER_P_H
#define MOXABSTRACTDATAREADER_P_H

#include "moxAbstractData.h"
#include "moxAbstractObject_p.h"
#include "moxSmartPointer.h"

#include <QStringList>

class moxAbstractDataReaderPrivate : public moxAbstractObjectPrivate
{
public:
    moxAbstractDataReaderPrivate() = default;
    // A copy starts disabled and retains the same data once more.
    moxAbstractDataReaderPrivate(const moxAbstractDataReaderPrivate &other)
        : moxAbstractObjectPrivate(other), enabled(false), data(other.data), file(other.file), files(other.files)
    {
    }
    ~moxAbstractDataReaderPrivate() override;

    bool enabled = false;
    // Keeps the data object alive for as long as this reader points to it.
    moxSmartPointer<moxAbstractData> data;
    QString file;
    QStringList files;
};

#endif
