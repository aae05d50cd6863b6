/*
 * Links a typed input to any number of emitters and variants, one of which is read at a time.
 * connect() records a source and makes it active, activateEmitter() switches between recorded
 * ones, and disconnect() elects a successor when the active one goes. The reading methods start
 * from the active source, and variant(), object() and matrix() build on data(). Sources are
 * borrowed, whereas the copy buffer belongs to the port.
 */
#ifndef MOXCOMPOSERTRANSMITTERRECEIVER_H
#define MOXCOMPOSERTRANSMITTERRECEIVER_H

// Input port of a value of type T: it keeps the sources that may feed it, reads the active one
// and, by its copy policy, hands its node the source's value or its own copy.

#include "moxComposerTransmitterAbstractReceiver.h"
#include "moxComposerTransmitterEmitter.h"
#include "moxComposerTransmitterVariant.h"

#include <QList>
#include <QVector>

template <typename T> class moxComposerTransmitterReceiver : public moxComposerTransmitterAbstractReceiver
{
public:
    explicit moxComposerTransmitterReceiver(moxComposerNode *parent = nullptr)
        : moxComposerTransmitterAbstractReceiver(parent)
    {
        // T must be known to Qt's metatype system or this does not compile. connect() and
        // disconnect() compare this id with that of the other side.
        setDataType(qMetaTypeId<T>());
    }
    ~moxComposerTransmitterReceiver() override
    {
        // The sources forget a reader that goes.
        for (moxComposerTransmitterEmitter<T> *emitter : qAsConst(m_emitters))
            emitter->removeReceiver(this);
        for (moxComposerTransmitterVariant *variant : qAsConst(m_variants))
            variant->removeReceiver(this);
        m_activeEmitter = nullptr;
        m_activeVariant = nullptr;
        delete m_copy;
    }

    void clearData() override
    {
        // Drops the cached values and the copy but leaves the sources connected and active, so the
        // next read works again. A pointer to the copy that data() gave out earlier is no longer
        // valid afterwards.
        ownVariant() = QVariant();
        setObject(nullptr);
        setContainer(nullptr);
        setMatrix(nullptr);
        delete m_copy;
        m_copy = nullptr;
    }
    int kind() const override { return Receiver; }
    QString kindName() const override { return QStringLiteral("Receiver"); }
    QVariant &variant() override
    {
        // Refilled on every call, so it follows the active source; a reference kept from an
        // earlier call sees the new value too.
        ownVariant() = moxComposerVariant<T>(data());
        return ownVariant();
    }
    moxAbstractData *object() override { return moxComposerValue::object(data()); }
    moxMatrix<double> *matrix() override { return moxComposerValue::matrix(data()); }

    void activateEmitter(moxComposerTransmitter *emitter) override
    {
        // Both choices are cleared first, so a null or unconnected emitter leaves the port with
        // nothing to read.
        m_activeEmitter = nullptr;
        m_activeVariant = nullptr;
        for (moxComposerTransmitterEmitter<T> *candidate : qAsConst(m_emitters)) {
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
        if (m_variants.contains(emitter))
            m_activeVariant = emitter;
    }
    bool enableCopy() override
    {
        if (m_activeEmitter)
            return m_activeEmitter->enableCopy();
        if (m_activeVariant)
            return m_activeVariant->enableCopy();
        return false;
    }

    bool connect(moxComposerTransmitter *t) override
    {
        if (!t || t == this)
            return false;
        if (t->kind() == Emitter) {
            moxComposerTransmitterEmitter<T> *emitter = dynamic_cast<moxComposerTransmitterEmitter<T> *>(t);
            // The cast fails for an emitter of another type. A second connection of the same
            // emitter is refused and leaves the active source as it was.
            if (!emitter || t->dataType() != dataType() || m_emitters.contains(emitter))
                return false;
            m_emitters.append(emitter);
            // The newest connection takes over at once, whether or not it reports itself active.
            m_activeEmitter = emitter;
            m_activeVariant = nullptr;
            t->appendReceiver(this);
            return true;
        }
        if (t->kind() == Variant) {
            moxComposerTransmitterVariant *variant = static_cast<moxComposerTransmitterVariant *>(t);
            // A variant that names no types fits a port of any type; one that names some must
            // include this port's id.
            const QList<int> types = variant->dataTypes();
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
        // t must not be null. It is told to forget this port even when it is not in the lists; the
        // result says only whether it was.
        t->removeReceiver(this);
        bool removed = false;
        if (t->kind() == Variant) {
            moxComposerTransmitterVariant *variant = static_cast<moxComposerTransmitterVariant *>(t);
            removed = m_variants.removeOne(variant);
            if (removed && m_activeVariant == variant) {
                m_activeVariant = nullptr;
                // A successor of the same kind is preferred, and emitters are tried only when no
                // remaining variant is active.
                if (!electVariant())
                    electEmitter();
            }
        } else if (t->dataType() == dataType()) {
            moxComposerTransmitterEmitter<T> *emitter = dynamic_cast<moxComposerTransmitterEmitter<T> *>(t);
            removed = emitter && m_emitters.removeOne(emitter);
            // With A, B and C connected in that order and C being read, removing C elects B if A
            // and B are both active. Removing A instead would leave C in place.
            if (removed && m_activeEmitter == emitter) {
                m_activeEmitter = nullptr;
                if (!electEmitter())
                    electVariant();
            }
        }
        return removed;
    }

    bool isEmpty() const { return m_emitters.isEmpty() && m_variants.isEmpty(); }

    // The raw value of the active source, without this port's policy.
    T *dataFromEmitter()
    {
        if (m_activeEmitter)
            return m_activeEmitter->data();
        if (m_activeVariant)
            return m_activeVariant->template data<T>();
        return nullptr;
    }

    // The value to work on; null when nothing is active or the source holds no value.
    T *data()
    {
        T *source = dataFromEmitter();
        if (!source)
            return nullptr;
        const DataTransmission mode = dataTransmission();
        // NoCopy gives the source's own value, so writes reach it. CopyOnShare does the same while
        // enableCopy() is false and copies once it is true; the remaining mode copies at each
        // read.
        if (mode == NoCopy || (mode == CopyOnShare && !enableCopy()))
            return source;
        return copyOf(source);
    }

    // Like data(), but copies under CopyAlways only.
    const T *constData()
    {
        T *source = dataFromEmitter();
        if (!source)
            return nullptr;
        // The result cannot be written through, so a shared source needs no copy here.
        return dataTransmission() == CopyAlways ? copyOf(source) : source;
    }

    // The value of every active candidate, emitters first; no copies.
    QVector<T *> allData()
    {
        // Values are added unchecked: an active source that returns null leaves a null entry.
        QVector<T *> values;
        for (moxComposerTransmitterEmitter<T> *emitter : qAsConst(m_emitters)) {
            if (emitter->active())
                values.append(emitter->data());
        }
        for (moxComposerTransmitterVariant *variant : qAsConst(m_variants)) {
            if (variant->active())
                values.append(variant->template data<T>());
        }
        return values;
    }

    QList<moxComposerTransmitterEmitter<T> *> emitters() const { return m_emitters; }
    QList<moxComposerTransmitterVariant *> variants() const { return m_variants; }
    moxComposerTransmitterEmitter<T> *activeEmitter() const { return m_activeEmitter; }
    moxComposerTransmitterVariant *activeVariant() const { return m_activeVariant; }

private:
    // The copy buffer is made on the first copying read and assigned on later ones.
    T *copyOf(T *source)
    {
        // A later copying read overwrites the buffer, so changes the node made in it last only
        // until then.
        if (m_copy) {
            moxComposerValue::assign(m_copy, source);
            return m_copy;
        }
        m_copy = moxComposerValue::copy(source);
        return m_copy;
    }
    // The last active candidate in list order becomes the active source.
    bool electEmitter()
    {
        // The caller has set m_activeEmitter to null, so a non-null result means that an active
        // one was found.
        for (moxComposerTransmitterEmitter<T> *emitter : qAsConst(m_emitters)) {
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

    // Both lists are in connection order, which decides the elections.
    QList<moxComposerTransmitterEmitter<T> *> m_emitters;
    QList<moxComposerTransmitterVariant *> m_variants;
    // At most one of the two active pointers is set; with both null, data() returns null.
    moxComposerTransmitterEmitter<T> *m_activeEmitter = nullptr;
    moxComposerTransmitterVariant *m_activeVariant = nullptr;
    T *m_copy = nullptr;
};

#endif // MOXCOMPOSERTRANSMITTERRECEIVER_H
