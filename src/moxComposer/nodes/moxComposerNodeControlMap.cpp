/*
 * Runs one body block over the items of a container and gathers the results in a second container.
 * setInputs() prepares a pass by fetching the input, making the output with voidClone() and
 * restarting the loop state. The inherited private class then decides in selectBranch() whether to
 * go on and supplies the item for setVariables(). After a run of the body, setOutputs() appends
 * what newItem carries and advances the counter.
 */
#include "moxComposerNodeControlMap.h"
#include "moxComposerNodeControlMap_p.h"

#include <moxMath/moxMatrixSquared>
#include <moxMath/moxQuaternion>
#include <moxMath/moxVector3D>
#include <moxMath/moxVector>

namespace {
// True means that the variant holds exactly a T pointer, even a null one, which ends the chain of
// tests in itemOf(). A null pointer gives an invalid variant.
template <typename T> bool pointee(const QVariant &value, QVariant &result)
{
    if (value.userType() != qMetaTypeId<T *>())
        return false;
    T *p = moxComposerPointer<T>(value);
    result = p ? QVariant::fromValue<T>(*p) : QVariant();
    return true;
}

// A pointer to a value type becomes a copy of the value: the pointee belongs to a node of the
// body and changes with the next iteration.
QVariant itemOf(const QVariant &value)
{
    QVariant result;
    if (pointee<bool>(value, result) || pointee<qlonglong>(value, result) || pointee<double>(value, result) ||
        pointee<QString>(value, result) || pointee<moxVector3DReal>(value, result) ||
        pointee<moxQuaternionReal>(value, result) || pointee<moxMatrixSquareReal>(value, result) ||
        pointee<moxMatrixReal>(value, result) || pointee<moxVectorReal>(value, result) ||
        pointee<moxVectorInteger>(value, result))
        return result;
    // A value held directly, or a pointer to a type not listed above, goes on unchanged.
    return value;
}
} // namespace

moxComposerNodeControlMap::moxComposerNodeControlMap() : d(new moxComposerNodeControlMapPrivate)
{
    d->footer.appendEmitter(&d->footerContainer);
    d->footer.setOutputLabelHint(QStringLiteral("container"), 0);
    d->bodyBlock.appendEmitter(&d->newItem);
    d->bodyBlock.setOutputLabelHint(QStringLiteral("newitem"), 0);
}

moxComposerNodeControlMap::~moxComposerNodeControlMap()
{
    // The emitter lets go of the container before it is deleted.
    d->footerContainer.setData(static_cast<moxAbstractContainerWrapper *>(nullptr));
    delete d->containerOut;
    delete d;
}

QString moxComposerNodeControlMap::type()
{
    return QStringLiteral("map");
}

QString moxComposerNodeControlMap::titleHint()
{
    return QStringLiteral("Map");
}

int moxComposerNodeControlMap::blockCount()
{
    return 1;
}

moxComposerNodeLeaf *moxComposerNodeControlMap::header()
{
    return &d->header;
}

moxComposerNodeLeaf *moxComposerNodeControlMap::footer()
{
    return &d->footer;
}

moxComposerNodeComposite *moxComposerNodeControlMap::block(int i)
{
    if (i == 0)
        return &d->bodyBlock;
    return nullptr;
}

void moxComposerNodeControlMap::begin() {}

void moxComposerNodeControlMap::end() {}

// Without a container (nothing connected, or the input carries none) the loop runs zero times and
// the footer carries no container.
void moxComposerNodeControlMap::setInputs()
{
    d->containerIn = d->headerContainer.isEmpty() ? nullptr : d->headerContainer.container();
    // The former result is deleted only after the footer has been given the new one, so the
    // emitter is not left holding a deleted container in between.
    moxAbstractContainerWrapper *former = d->containerOut;
    d->containerOut = d->containerIn ? d->containerIn->voidClone() : nullptr;
    d->footerContainer.setData(d->containerOut);
    delete former;
    d->restart(d->containerIn);
    freezeInputTwins();
}

int moxComposerNodeControlMap::selectBranch()
{
    return d->selectBranch();
}

void moxComposerNodeControlMap::setVariables()
{
    d->setItem(d->containerIn);
}

void moxComposerNodeControlMap::setOutputs()
{
    carryOutputTwins();
    // If newItem carries a pointer to the double 2.5, the value 2.5 is handed over, not the
    // pointer.
    if (d->containerOut)
        d->containerOut->append(itemOf(d->newItem.variant()));
    d->counter += 1;
}
