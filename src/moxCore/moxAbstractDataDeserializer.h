#ifndef MOXABSTRACTDATADESERIALIZER_H
#define MOXABSTRACTDATADESERIALIZER_H

// Plug-in that makes or fills a data object from bytes; it keeps a plain, non-retained data pointer.

#include "moxAbstractObject.h"

#include <QByteArray>
#include <QStringList>

class moxAbstractData;
class moxAbstractDataDeserializerPrivate;

class moxAbstractDataDeserializer : public moxAbstractObject
{
    Q_OBJECT

public:
    moxAbstractDataDeserializer();
    moxAbstractDataDeserializer(const moxAbstractDataDeserializer &other);
    ~moxAbstractDataDeserializer() override;

    // Names of the data types this deserializer works on.
    virtual QStringList handled() const = 0;
    virtual void setData(moxAbstractData *data);

    bool enabled() const;
    void enable();
    void disable();
    moxAbstractData *data() const;

signals:
    void started(const QString &message);
    void progressed(int step);
    void finished();

public slots:
    // The data object filled or made from the bytes, or null.
    virtual moxAbstractData *deserialize(const QByteArray &array);
    virtual void setProgress(int value);

protected:
    moxAbstractDataDeserializer(moxAbstractDataDeserializerPrivate &d, QObject *parent);
    moxAbstractDataDeserializer(moxAbstractDataDeserializerPrivate &d, const moxAbstractDataDeserializer &other);

private:
    MOX_DECLARE_PRIVATE(moxAbstractDataDeserializer)
};

#endif
