/*
 * Gives an input port typed access to the container of its active source, handing out either that
 * container or a private copy. data() fetches the container through dataFromEmitter() and decides
 * about copying; container(), object() and variant() build on data() and present its result
 * through one wrapper. Connecting and choosing the active source is left to m_sources. The copy
 * and the wrapper are made on first use, reused by later reads and owned by the port.
 */
#ifndef MOXCOMPOSERTRANSMITTERRECEIVERVECTOR_H
#define MOXCOMPOSERTRANSMITTERRECEIVERVECTOR_H

// Input port of a container of items T: it reads container emitters of the same item type, or the
// container of a variant when it holds items T, and copies with the container's clone() and
// assignment by its copy policy.

#include "moxComposerTransmitterAbstractReceiver.h"
#include "moxComposerTransmitterEmitterVector.h"
#include "moxComposerTransmitterReceiverSources_p.h"
#include "moxComposerTransmitterVariant.h"

#include <QList>

template <typename T>
class moxComposerTransmitterReceiverVector : public moxComposerTransmitterAbstractReceiver
{
public:
    explicit moxComposerTransmitterReceiverVector(moxComposerNode *parent = nullptr)
        : moxComposerTransmitterAbstractReceiver(parent)
    {
        setDataType(qMetaTypeId<moxAbstractContainerWrapper>());
    }
    ~moxComposerTransmitterReceiverVector() override
    {
        // The sources drop their pointer to this port first. The wrapper goes before the copy,
        // which it may refer to.
        m_sources.forget(this);
        delete m_wrapper;
        delete m_copy;
    }

    void clearData() override
    {
        // The connections stay, so the next read fetches from the source again and makes a new
        // wrapper and, if needed, a new copy.
        ownVariant() = QVariant();
        setObject(nullptr);
        setMatrix(nullptr);
        delete m_wrapper;
        m_wrapper = nullptr;
        setContainer(nullptr);
        delete m_copy;
        m_copy = nullptr;
    }
    int kind() const override { return ReceiverContainer; }
    QString kindName() const override { return QStringLiteral("ReceiverContainer"); }
    QVariant &variant() override
    {
        // The variant is rebuilt at each call, so it follows a change of source.
        ownVariant() = moxComposerVariant<moxAbstractContainerWrapper>(container());
        return ownVariant();
    }
    moxAbstractData *object() override { return container(); }
    moxAbstractContainerWrapper *container() override
    {
        moxContainerVector<T> *v = data();
        if (!v)
            return nullptr;
        // One wrapper is pointed at the current vector each time, so a wrapper pointer from an
        // earlier call shows the newer vector too.
        if (!m_wrapper) {
            m_wrapper = new moxContainerVectorWrapper<T>(v);
            setContainer(m_wrapper);
        } else {
            m_wrapper->setVector(v);
        }
        return m_wrapper;
    }

    void activateEmitter(moxComposerTransmitter *emitter) override { m_sources.activate(emitter); }
    void activateEmitter(moxComposerTransmitterVariant *emitter) override { m_sources.activate(emitter); }
    bool enableCopy() override { return m_sources.enableCopy(); }

    // A container emitter is accepted only when its items are T: every container port reports the
    // wrapper's type id, so the item type is told by the emitter's own class.
    bool connect(moxComposerTransmitter *t) override { return m_sources.connect(this, t, EmitterContainer); }

    bool disconnect(moxComposerTransmitter *t) override { return m_sources.disconnect(this, t); }

    bool isEmpty() const { return m_sources.isEmpty(); }

    // A variant's container of other items reads as no container.
    moxContainerVector<T> *dataFromEmitter()
    {
        if (m_sources.activeEmitter)
            return m_sources.activeEmitter->data();
        if (m_sources.activeVariant) {
            // The variant applies its own copy mode in container(), before this port applies its
            // mode in data().
            moxAbstractContainerWrapper *wrapper = m_sources.activeVariant->container();
            return wrapper ? wrapper->template vector<T>() : nullptr;
        }
        return nullptr;
    }
    moxContainerVector<T> *data()
    {
        moxContainerVector<T> *source = dataFromEmitter();
        if (!source)
            return nullptr;
        const DataTransmission mode = dataTransmission();
        // With CopyOnShare the active source decides. A variant that supplies its own value says
        // no with one reader and yes with two.
        if (mode == NoCopy || (mode == CopyOnShare && !enableCopy()))
            return source;
        return copyOf(source);
    }
    moxContainerVector<T> *constData()
    {
        moxContainerVector<T> *source = dataFromEmitter();
        if (!source)
            return nullptr;
        // CopyOnShare gives no copy here, so the caller may be reading a container that others
        // share and must not change it.
        return dataTransmission() == CopyAlways ? copyOf(source) : source;
    }

    QList<moxComposerTransmitterEmitterVector<T> *> emitters() const { return m_sources.emitters; }
    QList<moxComposerTransmitterVariant *> variants() const { return m_sources.variants; }
    moxComposerTransmitterEmitterVector<T> *activeEmitter() const { return m_sources.activeEmitter; }
    moxComposerTransmitterVariant *activeVariant() const { return m_sources.activeVariant; }

private:
    moxContainerVector<T> *copyOf(moxContainerVector<T> *source)
    {
        // Later copies are assigned into the first clone, so its address stays the same until
        // clearData(), and changes a reader made in it are overwritten. A source that is the copy
        // itself needs no assignment.
        if (m_copy) {
            if (m_copy != source)
                *m_copy = *source;
            return m_copy;
        }
        m_copy = source->clone();
        return m_copy;
    }

    moxComposerTransmitterReceiverSources<moxComposerTransmitterEmitterVector<T>> m_sources;
    // Null until the first read that has to copy.
    moxContainerVector<T> *m_copy = nullptr;
    moxContainerVectorWrapper<T> *m_wrapper = nullptr;
};

#endif // MOXCOMPOSERTRANSMITTERRECEIVERVECTOR_H
