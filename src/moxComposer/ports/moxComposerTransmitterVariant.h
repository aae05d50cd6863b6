#ifndef MOXCOMPOSERTRANSMITTERVARIANT_H
#define MOXCOMPOSERTRANSMITTERVARIANT_H

// Port whose data type is chosen at run time: it reads the active one of its sources (emitters and
// other variants of accepted types), converts scalars on reading, holds a value of its own and
// writes or reads that value as a tagged byte record for remote evaluation.

#include "moxComposerMetaTypes.h"
#include "moxComposerTransmitter.h"

#include <moxContainer/moxAbstractContainerWrapper.h>

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <memory>

class moxComposerTransmitterVariantPrivate;

class moxComposerTransmitterVariant : public moxComposerTransmitter
{
public:
    explicit moxComposerTransmitterVariant(moxComposerNode *parent = nullptr);
    ~moxComposerTransmitterVariant() override;

    void clearData() override;
    int kind() const override;
    QString kindName() const override;
    QVariant &variant() override;
    moxAbstractData *object() override;
    moxMatrix<double> *matrix() override;
    // The container under the copy policy; a copy is kept apart from the own value and reused.
    moxAbstractContainerWrapper *container() override;
    int dataType() override;
    QString dataIdentifier() override;
    QString dataDescription() override;
    void setActive(bool active) override;
    void activateEmitter(moxComposerTransmitter *emitter) override;
    void activateEmitter(moxComposerTransmitterVariant *emitter) override;
    bool enableCopy() override;
    bool connect(moxComposerTransmitter *transmitter) override;
    bool disconnect(moxComposerTransmitter *transmitter) override;
    moxComposerTransmitterLinkMap leftLinks(moxComposerTransmitter *from,
                                            moxComposerTransmitterLinkList list) override;
    moxComposerTransmitterLinkMap rightLinks(moxComposerTransmitter *from,
                                             moxComposerTransmitterLinkList list) override;

    // The container of the active source (else the own one), never copied.
    moxAbstractContainerWrapper *containerFromEmitter();
    // The container, copied under CopyAlways only.
    moxAbstractContainerWrapper *constContainer();

    // bool, long long, double and QString convert (see the .cpp); every other T is the T pointer
    // held by variant() under the copy policy.
    template <typename T> T *data();
    template <typename T> void setData(T *value);
    void setData(const QVariant &value);
    void setData(moxAbstractContainerWrapper *container);
    // Own value = what source reads now; setDataFrom(this) freezes the value of the active source.
    void setDataFrom(moxComposerTransmitterVariant *source);

    // Remote byte records of the own value.
    QByteArray dataToByteArray();
    void setDataFrom(QByteArray &bytes);
    QByteArray variantToByteArray(QVariant value, bool fromPort);
    QVariant setVariantFrom(QByteArray &bytes, bool intoPort);

    bool isEmpty() const;
    void setDataTypes(const QList<int> &types);
    QList<int> dataTypes() const;
    void setTwin(moxComposerTransmitterVariant *twin);
    moxComposerTransmitterVariant *twin() const;
    void setTwinned(bool twinned);
    bool twinned() const;

    QStringList allDataIdentifier();
    QStringList allDataDescription();

    QList<moxComposerTransmitter *> emitters() const;
    QList<moxComposerTransmitterVariant *> variants() const;

private:
    // The copy of w that a copying read gives.
    moxAbstractContainerWrapper *passCopy(moxAbstractContainerWrapper *w);
    // Copy slot: holds, typed T*, the copy made by a read; owner frees it when the slot is replaced.
    QVariant copySlot() const;
    void setCopySlot(const QVariant &slot, std::shared_ptr<void> owner);
    // Replaces the own value; an own value that decoding made is freed unless it is kept.
    void setOwnValue(int type, const QVariant &value, moxAbstractData *object, moxMatrix<double> *matrix,
                     moxAbstractContainerWrapper *container);
    // Frees the own value that decoding made (with the values of its container items).
    void releaseOwnedValue();
    void clearOwnValue();
    template <typename T> T *scalar(T &buffer);
    QVariant decode(const QByteArray &bytes, bool intoPort, std::vector<std::shared_ptr<void>> &storage,
                    int depth, bool &ok);
    QByteArray encode(const QVariant &item, bool fromPort);
    QByteArray encodeContainer(moxAbstractContainerWrapper *container);

    Q_DISABLE_COPY(moxComposerTransmitterVariant)
    moxComposerTransmitterVariantPrivate *e;
};

template <> bool *moxComposerTransmitterVariant::data<bool>();
template <> long long *moxComposerTransmitterVariant::data<long long>();
template <> double *moxComposerTransmitterVariant::data<double>();
template <> QString *moxComposerTransmitterVariant::data<QString>();

template <typename T> T *moxComposerTransmitterVariant::data()
{
    T *source = nullptr;
    if constexpr (std::is_same<T, moxAbstractData>::value) {
        source = object();
        if (!source)
            source = moxComposerPointer<T>(variant());
    } else {
        source = moxComposerPointer<T>(variant());
    }
    if (twinned() || !source)
        return source;
    const DataTransmission mode = dataTransmission();
    if (mode == NoCopy || (mode == CopyOnShare && !enableCopy()))
        return source;
    if (mode != CopyOnShare && mode != CopyAlways)
        return nullptr;
    T *copy = moxComposerPointer<T>(copySlot());
    if (copy) {
        moxComposerValue::assign(copy, source);
        return copy;
    }
    copy = moxComposerValue::copy(source);
    if (copy)
        setCopySlot(moxComposerVariant<T>(copy), std::shared_ptr<T>(copy));
    return copy;
}

template <typename T> void moxComposerTransmitterVariant::setData(T *value)
{
    if constexpr (std::is_base_of<moxAbstractContainerWrapper, T>::value)
        setData(static_cast<moxAbstractContainerWrapper *>(value));
    else
        setOwnValue(qMetaTypeId<T>(), moxComposerVariant<T>(value), moxComposerValue::object(value),
                    moxComposerValue::matrix(value), nullptr);
}

#endif // MOXCOMPOSERTRANSMITTERVARIANT_H
