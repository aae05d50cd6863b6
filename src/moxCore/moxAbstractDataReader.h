/*
 * Declares the interface of file-reading plug-ins: a subclass must supply description() and
 * handled(), and overrides the virtual slots to do the actual reading. The signals let listeners
 * follow a read.
 */
#ifndef MOXABSTRACTDATAREADER_H
#define MOXABSTRACTDATAREADER_H

// Plug-in that reads files into a data object; it retains the data object it is given.

#include "moxAbstractObject.h"

#include <QStringList>

class moxAbstractData;
class moxAbstractDataReaderPrivate;

class moxAbstractDataReader : public moxAbstractObject
{
    Q_OBJECT

public:
    moxAbstractDataReader();
    moxAbstractDataReader(const moxAbstractDataReader &other);
    ~moxAbstractDataReader() override;

    QString description() const override = 0;
    // Names of the data types this reader works on.
    virtual QStringList handled() const = 0;
    virtual void setData(moxAbstractData *data);

    // Only a flag: the default canRead() and read() do not consult it.
    bool enabled() const;
    void enable();
    void disable();
    moxAbstractData *data() const;
    const QString &file() const;
    const QStringList &files() const;

signals:
    void started(const QString &message);
    void progressed(int step);
    void finished();

public slots:
    virtual bool canRead(const QString &file);
    // Overriding just one of the two overloads in a subclass hides the other from calls made
    // through the subclass type, unless it adds a using declaration.
    virtual bool canRead(const QStringList &files);
    virtual bool read(const QString &file);
    virtual bool read(const QStringList &files);
    virtual bool readInformation(const QString &path);
    virtual bool readInformation(const QStringList &paths);
    virtual void setProgress(int value);

protected:
    // For subclasses with a larger private part; d must come from new, because the base class
    // deletes it.
    moxAbstractDataReader(moxAbstractDataReaderPrivate &d, QObject *parent);
    moxAbstractDataReader(moxAbstractDataReaderPrivate &d, const moxAbstractDataReader &other);

private:
    MOX_DECLARE_PRIVATE(moxAbstractDataReader)
};

#endif
