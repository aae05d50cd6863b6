/*
 * Declares the interface of file-writing plug-ins: a subclass must supply description() and
 * handled(), and overrides the virtual slots to do the actual writing. setData() supplies the
 * object to write, and the signals let listeners follow the work.
 */
#ifndef MOXABSTRACTDATAWRITER_H
#define MOXABSTRACTDATAWRITER_H

// Plug-in that writes a data object to files; it retains the data object it is given.

#include "moxAbstractObject.h"

#include <QStringList>

class moxAbstractData;
class moxAbstractDataWriterPrivate;

class moxAbstractDataWriter : public moxAbstractObject
{
    Q_OBJECT

public:
    moxAbstractDataWriter();
    moxAbstractDataWriter(const moxAbstractDataWriter &other);
    ~moxAbstractDataWriter() override;

    QString description() const override = 0;
    // Names of the data types this writer works on.
    virtual QStringList handled() const = 0;
    virtual void setData(moxAbstractData *data);
    virtual QStringList supportedFileExtensions() const;

    // Only a flag: the default canWrite() and write() do not consult it.
    bool enabled() const;
    void enable();
    void disable();
    moxAbstractData *data() const;

signals:
    void started(const QString &message);
    void progressed(int step);
    void finished();

public slots:
    virtual bool canWrite(const QString &file);
    virtual bool canWrite(const QStringList &files);
    // As with canWrite(), overriding one overload in a subclass hides the other there unless a
    // using declaration brings it back.
    virtual bool write(const QString &file);
    virtual bool write(const QStringList &files);
    virtual void setProgress(int value);

protected:
    moxAbstractDataWriter(moxAbstractDataWriterPrivate &d, QObject *parent);
    moxAbstractDataWriter(moxAbstractDataWriterPrivate &d, const moxAbstractDataWriter &other);

private:
    MOX_DECLARE_PRIVATE(moxAbstractDataWriter)
};

#endif
