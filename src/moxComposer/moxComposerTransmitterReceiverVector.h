/*
 * Feeds a node with a whole container taken from one active source at a time. Connecting,
 * activating and disconnecting maintain the source lists and the active pointer, and data() turns
 * that pointer into a vector, either the source's or the port's copy. container() then puts the
 * vector behind a wrapper that hides the item type, and object() and variant() hand out that same
 * wrapper. The port owns the wrapper and the copy, while the sources are borrowed.
 */
#ifndef MOXCOMPOSERTRANSMITTERRECEIVERVECTOR_H
#define MOXCOMPOSERTRANSMITTERRECEIVERVECTOR_H

// Input port of a container of items T: it reads container emitters of the same item type, or the
// container of a variant when it holds items T, and copies with the container's clone() and
// assignment by its copy policy.

#include "moxComposerTransmitterAbstractReceiver.h"
#include "moxComposerTransmitterEmitterVector.h"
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
        // The sources forget a reader that goes.
        for (moxComposerTransmitterEmitterVector<T> *emitter : qAsConst(m_emitters))
            emitter->removeReceiver(this);
        for (moxComposerTransmitterVariant *variant : qAsConst(m_variants))
            variant->removeReceiver(this);
        m_activeEmitter = nullptr;
        m_activeVariant = nullptr;
        // The wrapper goes before the copy because it may be pointing at it.
        delete m_wrapper;
        delete m_copy;
    }

    void clearData() override
    {
        ownVariant() = QVariant();
        setObject(nullptr);
        setMatrix(nullptr);
        // container() also registered the wrapper with the base class, so that pointer is reset as
        // well once the wrapper is deleted. Connections and the active source stay, and the next
        // read builds wrapper and copy anew.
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
        // Going through container() first aims the wrapper at the vector that is current now.
        ownVariant() = moxComposerVariant<moxAbstractContainerWrapper>(container());
        return ownVariant();
    }
    moxAbstractData *object() override { return container(); }
    moxAbstractContainerWrapper *container() override
    {
        // The copy policy is applied here, so asking for the container can itself cause a copy.
        // Without a vector the result is null, even if a wrapper exists from an earlier call.
        moxContainerVector<T> *v = data();
        if (!v)
            return nullptr;
        if (!m_wrapper) {
            // Made once and registered once, since its address stays the same until clearData().
            m_wrapper = new moxContainerVectorWrapper<T>(v);
            setContainer(m_wrapper);
        } else {
            // Whoever still holds the wrapper from an earlier call sees the new vector through it,
            // for example after the active source has changed.
            m_wrapper->setVector(v);
        }
        return m_wrapper;
    }

    void activateEmitter(moxComposerTransmitter *emitter) override
    {
        // An emitter that is not in the list, null included, ends with no active source rather
        // than with the previous one.
        m_activeEmitter = nullptr;
        m_activeVariant = nullptr;
        for (moxComposerTransmitterEmitterVector<T> *candidate : qAsConst(m_emitters)) {
            if (candidate == emitter) {
                m_activeEmitter = candidate;
                return;
            }
        }
    }
    void activateEmitter(moxComposerTransmitterVariant *emitter) override
    {
        m_activeEmitter = nullptr;
        m_activeVariant = nullptr;
        // Only a connected variant can become active; otherwise both pointers remain null.
        if (m_variants.contains(emitter))
            m_activeVariant = emitter;
    }
    bool enableCopy() override
    {
        if (m_activeEmitter)
            return m_activeEmitter->enableCopy();
        if (m_activeVariant)
            return m_activeVariant->enableCopy();
        // data() does not get this far with nothing active, as it returns null before asking.
        return false;
    }

    // A container emitter is accepted only when its items are T: every container port reports the
    // wrapper's type id, so the item type is told by the emitter's own class.
    bool connect(moxComposerTransmitter *t) override
    {
        if (!t || t == this)
            return false;
        if (t->kind() == EmitterContainer) {
            moxComposerTransmitterEmitterVector<T> *emitter =
                dynamic_cast<moxComposerTransmitterEmitterVector<T> *>(t);
            // A repeated connection returns false without making that emitter active again;
            // activateEmitter() is the way to do that.
            if (!emitter || t->dataType() != dataType() || m_emitters.contains(emitter))
                return false;
            m_emitters.append(emitter);
            m_activeEmitter = emitter;
            m_activeVariant = nullptr;
            t->appendReceiver(this);
            return true;
        }
        if (t->kind() == Variant) {
            moxComposerTransmitterVariant *variant = static_cast<moxComposerTransmitterVariant *>(t);
            const QList<int> types = variant->dataTypes();
            // Only the wrapper's type id is compared, not the item type. A variant whose container
            // holds other items can therefore be connected, and the mismatch shows up as null when
            // it is read.
            if (m_variants.contains(variant) || !(types.isEmpty() || types.contains(dataType())))
                return false;
            m_variants.append(variant);
            m_activeVariant = variant;
            m_activeEmitter = nullptr;
            t->appendReceiver(this);
            return true;
        }
        return false;
    }

    bool disconnect(moxComposerTransmitter *t) override
    {
        // t must not be null. The link is removed on its side first, then from the list here.
        t->removeReceiver(this);
        bool removed = false;
        if (t->kind() == Variant) {
            moxComposerTransmitterVariant *variant = static_cast<moxComposerTransmitterVariant *>(t);
            removed = m_variants.removeOne(variant);
            if (removed && m_activeVariant == variant) {
                m_activeVariant = nullptr;
                // The remaining variants come first and the emitters second; if none is active,
                // the port stays connected but reads null.
                if (!electVariant())
                    electEmitter();
            }
        } else if (t->dataType() == dataType()) {
            moxComposerTransmitterEmitterVector<T> *emitter =
                dynamic_cast<moxComposerTransmitterEmitterVector<T> *>(t);
            removed = emitter && m_emitters.removeOne(emitter);
            if (removed && m_activeEmitter == emitter) {
                m_activeEmitter = nullptr;
                // For an emitter the order is reversed. With two emitters left, both active, the
                // one connected later is elected.
                if (!electEmitter())
                    electVariant();
            }
        }
        return removed;
    }

    bool isEmpty() const { return m_emitters.isEmpty() && m_variants.isEmpty(); }

    // A variant's container of other items reads as no container.
    moxContainerVector<T> *dataFromEmitter()
    {
        if (m_activeEmitter)
            return m_activeEmitter->data();
        if (m_activeVariant) {
            // The variant is asked again at each read, so a container it has exchanged is picked
            // up without reconnecting.
            moxAbstractContainerWrapper *wrapper = m_activeVariant->container();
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
        // Returning the source means that the node works on the emitter's own container. Under
        // CopyOnShare this holds until the active source's enableCopy() turns true.
        if (mode == NoCopy || (mode == CopyOnShare && !enableCopy()))
            return source;
        return copyOf(source);
    }
    moxContainerVector<T> *constData()
    {
        moxContainerVector<T> *source = dataFromEmitter();
        if (!source)
            return nullptr;
        // Except under CopyAlways this is the source's own container although the type is not
        // const, so callers must only read it.
        return dataTransmission() == CopyAlways ? copyOf(source) : source;
    }

    QList<moxComposerTransmitterEmitterVector<T> *> emitters() const { return m_emitters; }
    QList<moxComposerTransmitterVariant *> variants() const { return m_variants; }
    moxComposerTransmitterEmitterVector<T> *activeEmitter() const { return m_activeEmitter; }
    moxComposerTransmitterVariant *activeVariant() const { return m_activeVariant; }

private:
    moxContainerVector<T> *copyOf(moxContainerVector<T> *source)
    {
        if (m_copy) {
            // A source that is already the buffer needs no copying, and the container is not
            // assigned to itself.
            if (m_copy != source)
                *m_copy = *source;
            return m_copy;
        }
        // The clone belongs to this port, and clearData() or the destructor deletes it.
        m_copy = source->clone();
        return m_copy;
    }
    bool electEmitter()
    {
        // The loop runs to the end instead of stopping at the first hit: with the first and second
        // of three active, the second wins. The pointer must be null beforehand, or an old choice
        // would pass for a found one.
        for (moxComposerTransmitterEmitterVector<T> *emitter : qAsConst(m_emitters)) {
            if (emitter->active())
                m_activeEmitter = emitter;
        }
        return m_activeEmitter;
    }
    bool electVariant()
    {
        for (moxComposerTransmitterVariant *variant : qAsConst(m_variants)) {
            if (variant->active())
                m_activeVariant = variant;
        }
        return m_activeVariant;
    }

    QList<moxComposerTransmitterEmitterVector<T> *> m_emitters;
    QList<moxComposerTransmitterVariant *> m_variants;
    moxComposerTransmitterEmitterVector<T> *m_activeEmitter = nullptr;
    moxComposerTransmitterVariant *m_activeVariant = nullptr;
    moxContainerVector<T> *m_copy = nullptr;
    // Null until container() first has a vector to wrap.
    moxContainerVectorWrapper<T> *m_wrapper = nullptr;
};

#endif // MOXCOMPOSERTRANSMITTERRECEIVERVECTOR_H
