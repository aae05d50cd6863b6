/*
 * Publishes one wrapper object in place of the container itself, so readers that don't know T can
 * use it. setData creates the wrapper or points it at the new container, then stores it as
 * container, variant and object. The data type is the wrapper's for every T and survives
 * clearData, which drops the wrapper but leaves the container to its node.
 */
#ifndef MOXCOMPOSERTRANSMITTEREMITTERVECTOR_H
#define MOXCOMPOSERTRANSMITTEREMITTERVECTOR_H

// Output port of a container of items T: it publishes a container that its node owns, seen by
// generic code through a container wrapper that the port makes and owns.

#include "moxComposerMetaTypes.h"
#include "moxComposerTransmitterAbstractEmitter.h"

#include <moxContainer/moxContainerVectorWrapper.h>

template <typename T> class moxComposerTransmitterEmitterVector : public moxComposerTransmitterAbstractEmitter
{
public:
    explicit moxComposerTransmitterEmitterVector(moxComposerNode *parent = nullptr)
        : moxComposerTransmitterAbstractEmitter(parent)
    {
        setDataType(qMetaTypeId<moxAbstractContainerWrapper>());
        ownVariant() = moxComposerVariant<moxAbstractContainerWrapper>(nullptr);
    }
    ~moxComposerTransmitterEmitterVector() override
    {
        // Receivers let go first, so none is still connected when the wrapper is deleted.
        detachFromReceivers();
        delete m_wrapper;
    }

    void clearData() override
    {
        m_data = nullptr;
        setObject(nullptr);
        ownVariant() = QVariant();
        delete m_wrapper;
        // The null makes the next setData build a fresh wrapper instead of using the deleted one.
        m_wrapper = nullptr;
        setContainer(nullptr);
        setMatrix(nullptr);
    }
    int kind() const override { return EmitterContainer; }
    QString kindName() const override { return QStringLiteral("EmitterContainer"); }
    moxAbstractData *object() override { return ownContainer(); }
    int dataType() override { return ownDataType(); }
    // Without a container: the meta-type name of the wrapper.
    QString dataIdentifier() override
    {
        return m_data ? m_data->identifier() : moxComposerValue::typeName(ownDataType());
    }
    QString dataDescription() override
    {
        return m_data ? m_data->description() : moxComposerValue::typeName(ownDataType());
    }

    moxContainerVector<T> *data() const { return m_data; }
    void setData(moxContainerVector<T> *data)
    {
        m_data = data;
        // Later calls keep the wrapper's address: a pointer taken from object() before the call
        // then shows the new container. Only clearData or the destructor ends its life.
        if (!m_wrapper)
            m_wrapper = new moxContainerVectorWrapper<T>(data);
        else
            m_wrapper->setVector(data);
        setContainer(m_wrapper);
        ownVariant() = moxComposerVariant<moxAbstractContainerWrapper>(m_wrapper);
        setObject(m_wrapper);
    }

private:
    moxContainerVector<T> *m_data = nullptr;
    moxContainerVectorWrapper<T> *m_wrapper = nullptr;
};

#endif // MOXCOMPOSERTRANSMITTEREMITTERVECTOR_H
