#ifndef MOXCOMPOSERTRANSMITTEREMITTER_H
#define MOXCOMPOSERTRANSMITTEREMITTER_H

// Output port of a value of type T: it publishes a pointer to a value that its node owns.

#include "moxComposerMetaTypes.h"
#include "moxComposerTransmitterAbstractEmitter.h"

template <typename T> class moxComposerTransmitterEmitter : public moxComposerTransmitterAbstractEmitter
{
public:
    explicit moxComposerTransmitterEmitter(moxComposerNode *parent = nullptr)
        : moxComposerTransmitterAbstractEmitter(parent), m_data(nullptr)
    {
        setDataType(qMetaTypeId<T>());
        ownVariant() = moxComposerVariant<T>(nullptr);
    }
    ~moxComposerTransmitterEmitter() override { detachFromReceivers(); }

    void clearData() override
    {
        m_data = nullptr;
        setObject(nullptr);
        ownVariant() = QVariant();
        setContainer(nullptr);
        setMatrix(nullptr);
    }
    int kind() const override { return Emitter; }
    QString kindName() const override { return QStringLiteral("Emitter"); }
    moxAbstractData *object() override { return moxComposerValue::object(m_data); }
    moxMatrix<double> *matrix() override { return moxComposerValue::matrix(m_data); }
    int dataType() override { return ownDataType(); }
    // Without a value: the meta-type name, and an empty description for types described by value.
    QString dataIdentifier() override { return moxComposerValue::identifier(m_data, ownDataType()); }
    QString dataDescription() override { return moxComposerValue::description(m_data); }

    T *data() const { return m_data; }
    // The pointer stays the node's; the data type is not touched.
    void setData(T *data)
    {
        m_data = data;
        ownVariant() = moxComposerVariant<T>(data);
    }

private:
    T *m_data;
};

#endif // MOXCOMPOSERTRANSMITTEREMITTER_H
