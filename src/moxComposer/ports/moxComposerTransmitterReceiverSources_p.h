/*
 * Holds the sources of one input port and keeps at most one of them active, either an emitter or a
 * variant. connect() checks a source, appends it, makes it active and registers the reader with
 * it. disconnect() undoes this and, when the active source leaves, elects another one. Where one
 * active pointer is set the other is null, so readers may test them in either order.
 */
#ifndef MOXCOMPOSERTRANSMITTERRECEIVERSOURCES_P_H
#define MOXCOMPOSERTRANSMITTERRECEIVERSOURCES_P_H

// The sources an input port may read, emitters of one class and variants, and the rules by which
// one of them is active. Shared by the receiver templates, which read the active source's value.

#include "moxComposerTransmitter.h"
#include "moxComposerTransmitterVariant.h"

#include <QList>

template <typename EmitterClass> class moxComposerTransmitterReceiverSources
{
public:
    // The sources forget a reader that goes.
    void forget(moxComposerTransmitter *receiver)
    {
        // The sources hold the reader's pointer, so each must drop it before the reader is
        // destroyed.
        for (EmitterClass *emitter : qAsConst(emitters))
            emitter->removeReceiver(receiver);
        for (moxComposerTransmitterVariant *variant : qAsConst(variants))
            variant->removeReceiver(receiver);
        // The lists keep their entries, which suits a destructor, where they go next with the
        // object.
        activeEmitter = nullptr;
        activeVariant = nullptr;
    }

    void activate(moxComposerTransmitter *emitter)
    {
        activeEmitter = nullptr;
        activeVariant = nullptr;
        // The argument has the base type, so the loop finds the typed pointer without a cast. An
        // emitter that is not listed leaves no active source.
        for (EmitterClass *candidate : qAsConst(emitters)) {
            if (candidate == emitter) {
                activeEmitter = candidate;
                return;
            }
        }
    }
    void activate(moxComposerTransmitterVariant *emitter)
    {
        activeEmitter = nullptr;
        activeVariant = nullptr;
        if (variants.contains(emitter))
            activeVariant = emitter;
    }
    bool enableCopy() const
    {
        if (activeEmitter)
            return activeEmitter->enableCopy();
        if (activeVariant)
            return activeVariant->enableCopy();
        // Without a source there is nothing to share.
        return false;
    }

    // An emitter of emitterKind must be an EmitterClass of the receiver's data type; a variant must
    // allow that type.
    bool connect(moxComposerTransmitter *receiver, moxComposerTransmitter *t, int emitterKind)
    {
        if (!t || t == receiver)
            return false;
        if (t->kind() == emitterKind) {
            // Kind and data type can be equal for emitters of different items, so the cast
            // decides. The lists change after all checks have passed.
            EmitterClass *emitter = dynamic_cast<EmitterClass *>(t);
            if (!emitter || t->dataType() != receiver->dataType() || emitters.contains(emitter))
                return false;
            emitters.append(emitter);
            activeEmitter = emitter;
            activeVariant = nullptr;
            t->appendReceiver(receiver);
            return true;
        }
        if (t->kind() == moxComposerTransmitter::Variant) {
            moxComposerTransmitterVariant *variant = static_cast<moxComposerTransmitterVariant *>(t);
            // An empty type list allows any receiver.
            const QList<int> types = variant->dataTypes();
            if (variants.contains(variant) || !(types.isEmpty() || types.contains(receiver->dataType())))
                return false;
            variants.append(variant);
            activeVariant = variant;
            activeEmitter = nullptr;
            t->appendReceiver(receiver);
            return true;
        }
        return false;
    }

    bool disconnect(moxComposerTransmitter *receiver, moxComposerTransmitter *t)
    {
        // t must not be null. It forgets the reader even when it is in neither list.
        t->removeReceiver(receiver);
        bool removed = false;
        if (t->kind() == moxComposerTransmitter::Variant) {
            moxComposerTransmitterVariant *variant = static_cast<moxComposerTransmitterVariant *>(t);
            removed = variants.removeOne(variant);
            // An election is needed only when the active source goes. Sources of the same sort are
            // tried first, then the other list.
            if (removed && activeVariant == variant) {
                activeVariant = nullptr;
                if (!electVariant())
                    electEmitter();
            }
        } else if (t->dataType() == receiver->dataType()) {
            // A failed cast gives null, and the result is false with the list unchanged.
            EmitterClass *emitter = dynamic_cast<EmitterClass *>(t);
            removed = emitter && emitters.removeOne(emitter);
            if (removed && activeEmitter == emitter) {
                activeEmitter = nullptr;
                if (!electEmitter())
                    electVariant();
            }
        }
        return removed;
    }

    bool isEmpty() const { return emitters.isEmpty() && variants.isEmpty(); }

    QList<EmitterClass *> emitters;
    QList<moxComposerTransmitterVariant *> variants;
    EmitterClass *activeEmitter = nullptr;
    moxComposerTransmitterVariant *activeVariant = nullptr;

private:
    // The last active candidate in list order becomes the active source.
    bool electEmitter()
    {
        // There is no early exit, so with A active, B inactive and C active the choice is C. The
        // pointer must be null on entry, or the result would report the old source.
        for (EmitterClass *emitter : qAsConst(emitters)) {
            if (emitter->active())
                activeEmitter = emitter;
        }
        return activeEmitter;
    }
    bool electVariant()
    {
        for (moxComposerTransmitterVariant *variant : qAsConst(variants)) {
            if (variant->active())
                activeVariant = variant;
        }
        return activeVariant;
    }
};

#endif // MOXCOMPOSERTRANSMITTERRECEIVERSOURCES_P_H
