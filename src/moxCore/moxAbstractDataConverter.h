#ifndef MOXABSTRACTDATACONVERTER_H
#define MOXABSTRACTDATACONVERTER_H

// Plug-in that makes a data object of another type from the one it is given (which it retains).

#include "moxAbstractObject.h"

#include <QStringList>

class moxAbstractData;
class moxAbstractDataConverterPrivate;

class moxAbstractDataConverter : public moxAbstractObject
{
    Q_OBJECT

public:
    moxAbstractDataConverter();
    moxAbstractDataConverter(const moxAbstractDataConverter &other);
    ~moxAbstractDataConverter() override;

    QString description() const override = 0;
    // Names of the data types this converter works on.
    virtual QStringList handled() const = 0;
    // Name of the data type it produces.
    virtual QString toType() const = 0;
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
    virtual bool canConvert(const QString &toType);
    // A new data object owned by the caller, or null.
    virtual moxAbstractData *convert();
    virtual void setProgress(int value);

protected:
    moxAbstractDataConverter(moxAbstractDataConverterPrivate &d, QObject *parent);
    moxAbstractDataConverter(moxAbstractDataConverterPrivate &d, const moxAbstractDataConverter &other);

private:
    MOX_DECLARE_PRIVATE(moxAbstractDataConverter)
};

#endif
