#ifndef MOXCOMPOSERTRANSMITTERVARIANT_P_H
#define MOXCOMPOSERTRANSMITTERVARIANT_P_H

#include "moxComposerTransmitterVariant.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class moxComposerTransmitterVariantPrivate
{
public:
    enum PointerType
    {
        DoublePointer = 0,
        IntegerPointer = 1,
        TextPointer = 2,
        BoolPointer = 3
    };

    moxComposerTransmitterVariantPrivate()
    {
        pointerTypes[DoublePointer] = qMetaTypeId<double *>();
        pointerTypes[IntegerPointer] = qMetaTypeId<qint64 *>();
        pointerTypes[TextPointer] = qMetaTypeId<QString *>();
        pointerTypes[BoolPointer] = qMetaTypeId<bool *>();
    }

    QList<moxComposerTransmitter *> emitters;
    QList<moxComposerTransmitterVariant *> variants;
    moxComposerTransmitter *activeEmitter = nullptr;
    moxComposerTransmitterVariant *activeVariant = nullptr;
    QList<int> dataTypes;
    moxComposerTransmitterVariant *twin = nullptr;
    bool twinned = false;
    bool boolValue = false;
    std::shared_ptr<qint64> integerValue;
    double doubleValue = 0.0;
    QString textValue;
    int pointerTypes[4] = {0, 0, 0, 0};
    QVariant copy;
    bool ownsValue = false;

    // Frees what the copy slot points at when the slot is replaced or cleared.
    std::shared_ptr<void> copyOwner;
    // Where a copying read of a boolean, a real or a text keeps its copy: in place, so that the
    // first such read allocates nothing (a source read by many nodes is copied for each).
    bool copiedBool = false;
    double copiedDouble = 0.0;
    QString copiedText;
    // The copy of a container made by copying container reads, kept apart from the own value.
    moxAbstractContainerWrapper *containerCopy = nullptr;
    // Twinned (a loop's input in a pass), the copy is made by the pass's first read and kept: the
    // node that made the value may write into its container again later in the same pass.
    bool copyFrozen = false;
    // Values made by decoding for the items of the own container; freed with that container.
    std::vector<std::shared_ptr<void>> ownedItems;
    // Storage of decoded scalars, which the own value points at.
    double decodedDouble = 0.0;
    qint64 decodedInteger = 0;
    QString decodedText;
    // Set while a read goes through to the sources: a ring of variants answers from its own value.
    bool reading = false;
};

#endif // MOXCOMPOSERTRANSMITTERVARIANT_P_H
