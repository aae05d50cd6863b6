#ifndef MOXCOMPOSERTRANSMITTERRECEIVER_H
#define MOXCOMPOSERTRANSMITTERRECEIVER_H

// Input port of a value of type T: it keeps the sources that may feed it, reads the active one
// and, by its copy policy, hands its node the source's value or its own copy.

#include "moxComposerTransmitterAbstractReceiver.h"
#include "moxComposerTransmitterEmitter.h"
#include "moxComposerTransmitterReceiverSources_p.h"
#include "moxComposerTransmitterVariant.h"

#include <QList>
#include <QVector>

template <typename T> class moxComposerTransmitterReceiver : public moxComposerTransmitterAbstractReceiver
{
public:
    explicit moxComposerTransmitterReceiver(moxComposerNode *parent = nullptr)
        : moxComposerTransmitterAbstractReceiver(parent)
    {
        setDataType(qMetaTypeId<T>());
    }
    ~moxComposerTransmitterReceiver() override
    {
        m_sources.forget(this);
        delete m_copy;
    }

    void clearData() override
    {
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
        ownVariant() = moxComposerVariant<T>(data());
        return ownVariant();
    }
    moxAbstractData *object() override { return moxComposerValue::object(data()); }
    moxMatrix<double> *matrix() override { return moxComposerValue::matrix(data()); }

    void activateEmitter(moxComposerTransmitter *emitter) override { m_sources.activate(emitter); }
    void activateEmitter(moxComposerTransmitterVariant *emitter) override { m_sources.activate(emitter); }
    bool enableCopy() override { return m_sources.enableCopy(); }

    bool connect(moxComposerTransmitter *t) override { return m_sources.connect(this, t, Emitter); }

    bool disconnect(moxComposerTransmitter *t) override { return m_sources.disconnect(this, t); }

    bool isEmpty() const { return m_sources.isEmpty(); }

    // The raw value of the active source, without this port's policy.
    T *dataFromEmitter()
    {
        if (m_sources.activeEmitter)
            return m_sources.activeEmitter->data();
        if (m_sources.activeVariant)
            return m_sources.activeVariant->template data<T>();
        return nullptr;
    }

    // The value to work on; null when nothing is active or the source holds no value.
    T *data()
    {
        T *source = dataFromEmitter();
        if (!source)
            return nullptr;
        const DataTransmission mode = dataTransmission();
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
        return dataTransmission() == CopyAlways ? copyOf(source) : source;
    }

    // The value of every active candidate, emitters first; no copies.
    QVector<T *> allData()
    {
        QVector<T *> values;
        for (moxComposerTransmitterEmitter<T> *emitter : qAsConst(m_sources.emitters)) {
            if (emitter->active())
                values.append(emitter->data());
        }
        for (moxComposerTransmitterVariant *variant : qAsConst(m_sources.variants)) {
            if (variant->active())
                values.append(variant->template data<T>());
        }
        return values;
    }

    QList<moxComposerTransmitterEmitter<T> *> emitters() const { return m_sources.emitters; }
    QList<moxComposerTransmitterVariant *> variants() const { return m_sources.variants; }
    moxComposerTransmitterEmitter<T> *activeEmitter() const { return m_sources.activeEmitter; }
    moxComposerTransmitterVariant *activeVariant() const { return m_sources.activeVariant; }

private:
    // The copy buffer is made on the first copying read and assigned on later ones.
    T *copyOf(T *source)
    {
        if (m_copy) {
            moxComposerValue::assign(m_copy, source);
            return m_copy;
        }
        m_copy = moxComposerValue::copy(source);
        return m_copy;
    }

    moxComposerTransmitterReceiverSources<moxComposerTransmitterEmitter<T>> m_sources;
    T *m_copy = nullptr;
};

#endif // MOXCOMPOSERTRANSMITTERRECEIVER_H
