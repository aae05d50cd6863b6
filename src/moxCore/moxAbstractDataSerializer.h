#ifndef MOXABSTRACTDATASERIALIZER_H
#define MOXABSTRACTDATASERIALIZER_H

// Plug-in that turns a data object into bytes; it keeps a plain, non-owned byte-array pointer.

#include "moxAbstractObject.h"

#include <QByteArray>
#include <QStringList>

class moxAbstractData;
class moxAbstractDataSerializerPrivate;

class moxAbstractDataSerializer : public moxAbstractObject
{
    Q_OBJECT

public:
    moxAbstractDataSerializer();
    moxAbstractDataSerializer(const moxAbstractDataSerializer &other);
    ~moxAbstractDataSerializer() override;

    // Names of the data types this serializer works on.
    virtual QStringList handled() const = 0;

    bool enabled() const;
    void enable();
    void disable();
    QByteArray *data() const;

signals:
    void started(const QString &message);
    void progressed(int step);
    void finished();

public slots:
    // New byte arrays owned by the caller, or null.
    virtual QByteArray *serialize();
    virtual QByteArray *serialize(moxAbstractData *data);
    virtual void setProgress(int value);

public:
    virtual void setData(QByteArray *array);

protected:
    moxAbstractDataSerializer(moxAbstractDataSerializerPrivate &d, QObject *parent);
    moxAbstractDataSerializer(moxAbstractDataSerializerPrivate &d, const moxAbstractDataSerializer &other);

private:
    MOX_DECLARE_PRIVATE(moxAbstractDataSerializer)
};

#endif
