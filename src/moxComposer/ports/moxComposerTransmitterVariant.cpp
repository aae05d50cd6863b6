/*
 * Implements a port that can carry a value of varying type, seen as a variant, an object, a matrix
 * or a container. A read goes to the active source, or to the own value when the port is twinned,
 * has no active source or is already in the middle of a read. The typed data() calls convert what
 * variant() gives into buffers of the port, and container() adds the copy mode to what
 * containerFromEmitter() finds. connect(), disconnect() and the activation calls choose the
 * source, while setOwnValue() replaces the own value and frees an owned one.
 */
#include "moxComposerTransmitterVariant.h"
#include "moxComposerTransmitterVariant_p.h"

#include <moxContainer/moxAbstractContainerWrapper.h>
#include <moxMath/moxMatrixSquared.h>
#include <moxMath/moxQuaternion.h>
#include <moxMath/moxVector.h>
#include <moxMath/moxVector3D.h>

#include <cmath>
#include <limits>

namespace {

typedef moxComposerTransmitterVariantPrivate P;

// Sets a flag for the length of a read that goes through to the sources.
class ReadGuard
{
public:
    // Callers create a guard only while the flag is false, so setting it to false at the end
    // restores the earlier state on every return path.
    explicit ReadGuard(bool &flag) : m_flag(flag) { m_flag = true; }
    ~ReadGuard() { m_flag = false; }

private:
    bool &m_flag;
};

const double twoTo63 = 9223372036854775808.0;
const double twoTo62 = 4611686018427387904.0;

// Truncation toward zero; NaN gives 0 and values beyond the range the nearest end of the range.
qint64 truncated(double v)
{
    // Casting NaN or a value out of range to an integer is undefined in C++, so these cases are
    // settled before the cast.
    if (std::isnan(v))
        return 0;
    // The largest qint64 is one below this limit and has no exact double, hence the test with >=
    // against the limit itself. The lower limit is a valid qint64 and passes on to the cast. So
    // 2.9 gives 2, -2.9 gives -2 and 1e19 gives the maximum.
    if (v >= twoTo63)
        return std::numeric_limits<qint64>::max();
    if (v < -twoTo63)
        return std::numeric_limits<qint64>::min();
    return qint64(v);
}

// QVariant's own conversion of a real (rounding), with the same guards.
qint64 rounded(const QVariant &s, double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= twoTo63)
        return std::numeric_limits<qint64>::max();
    if (v <= -twoTo63)
        return std::numeric_limits<qint64>::min();
    // In this range QVariant rounds, so 2.6 gives 3. From 2 to the power 62 on, neighbouring
    // doubles are 1024 apart and have no fraction to round.
    if (std::fabs(v) < twoTo62)
        return s.toLongLong();
    return qint64(v); // already a whole number at this size
}

// Compares as transmitters, so that no other kind is ever cast to a variant.
bool holds(const QList<moxComposerTransmitterVariant *> &list, const moxComposerTransmitter *t)
{
    for (const moxComposerTransmitterVariant *v : list) {
        if (static_cast<const moxComposerTransmitter *>(v) == t)
            return true;
    }
    return false;
}

bool isPlain(int u)
{
    // The test relies on the integer type ids following Bool without a gap. Double lies outside,
    // so callers test for it separately.
    return (u >= QMetaType::Bool && u <= QMetaType::ULongLong) || u == QMetaType::QString;
}

template <typename T> T *pointerIn(const QVariant &s)
{
    // The variant holds a pointer, and constData() gives the address of that pointer, hence the
    // extra dereference. Call it only after the type id has been matched, otherwise other bytes
    // would be read as a pointer.
    return *static_cast<T *const *>(s.constData());
}

} // namespace

moxComposerTransmitterVariant::moxComposerTransmitterVariant(moxComposerNode *parent)
    : moxComposerTransmitter(parent), e(new moxComposerTransmitterVariantPrivate)
{
    // Shared ownership lets this buffer move into the copy slot later and stay alive there.
    e->integerValue = std::make_shared<qint64>(0);
}

moxComposerTransmitterVariant::~moxComposerTransmitterVariant()
{
    // Readers and sources forget a variant that goes.
    detachFromReceivers();
    for (moxComposerTransmitter *t : qAsConst(e->emitters))
        t->removeReceiver(this);
    for (moxComposerTransmitterVariant *v : qAsConst(e->variants))
        v->removeReceiver(this);
    // The release reads the private data, so it has to come before that data is deleted.
    releaseOwnedValue();
    delete e->containerCopy;
    delete e;
    e = nullptr;
}

int moxComposerTransmitterVariant::kind() const
{
    return Variant;
}

QString moxComposerTransmitterVariant::kindName() const
{
    return QStringLiteral("Variant");
}

// Reading through: twinned or without an active source, the own value.

QVariant &moxComposerTransmitterVariant::variant()
{
    // The flag ends loops. If A and B read each other, A asks B, B asks A again, and A now finds
    // itself reading and answers with its own value. The flag is shared by all the reading methods
    // here.
    if (!e->twinned && !e->reading) {
        ReadGuard guard(e->reading);
        if (e->activeVariant)
            return e->activeVariant->variant();
        if (e->activeEmitter)
            return e->activeEmitter->variant();
    }
    return ownVariant();
}

moxAbstractData *moxComposerTransmitterVariant::object()
{
    if (!e->twinned && !e->reading) {
        ReadGuard guard(e->reading);
        if (e->activeVariant)
            return e->activeVariant->object();
        if (e->activeEmitter)
            return e->activeEmitter->object();
    }
    return ownObject();
}

moxMatrix<double> *moxComposerTransmitterVariant::matrix()
{
    if (!e->twinned && !e->reading) {
        ReadGuard guard(e->reading);
        if (e->activeVariant)
            return e->activeVariant->matrix();
        if (e->activeEmitter)
            return e->activeEmitter->matrix();
    }
    return ownMatrix();
}

int moxComposerTransmitterVariant::dataType()
{
    // The type follows the active source, so it can change when another source is activated.
    if (!e->twinned && !e->reading) {
        ReadGuard guard(e->reading);
        if (e->activeVariant)
            return e->activeVariant->dataType();
        if (e->activeEmitter)
            return e->activeEmitter->dataType();
    }
    return ownDataType();
}

bool moxComposerTransmitterVariant::enableCopy()
{
    // The question goes along the chain to the port that supplies the value, and the readers
    // counted are those of that port.
    if (!e->twinned && !e->reading) {
        ReadGuard guard(e->reading);
        if (e->activeVariant)
            return e->activeVariant->enableCopy();
        if (e->activeEmitter)
            return e->activeEmitter->enableCopy();
    }
    // With a single reader the value can be handed out as it is. With two, a change by one would
    // show at the other.
    return receiverCount() > 1;
}

moxAbstractContainerWrapper *moxComposerTransmitterVariant::containerFromEmitter()
{
    // The copy mode of this port is not applied here, but a source asked through container()
    // applies its own.
    if (!e->twinned && !e->reading) {
        ReadGuard guard(e->reading);
        if (e->activeVariant)
            return e->activeVariant->container();
        if (e->activeEmitter)
            return e->activeEmitter->container();
    }
    return ownContainer();
}

namespace {

// A copy of w kept in slot: a new container of the same kind, then the items of w; later copies
// reuse the container. Wrapper clones share their container, so they do not copy.
moxAbstractContainerWrapper *copyContainer(moxAbstractContainerWrapper *w, moxAbstractContainerWrapper *&slot)
{
    // Clearing the slot would empty w itself before its items were read.
    if (slot == w)
        return w;
    // A container of another kind cannot be refilled with these items. Pointers to the old copy
    // become invalid here.
    if (slot && slot->identifier() != w->identifier()) {
        delete slot;
        slot = nullptr;
    }
    // With the kind unchanged the copy keeps its address, and whoever still holds it sees the new
    // items.
    if (!slot)
        slot = w->voidClone();
    else
        slot->clear();
    if (!slot)
        return nullptr;
    const qlonglong n = w->count();
    for (qlonglong i = 0; i < n; ++i)
        slot->append(w->at(i));
    return slot;
}

} // namespace

moxAbstractContainerWrapper *moxComposerTransmitterVariant::container()
{
    moxAbstractContainerWrapper *w = containerFromEmitter();
    if (!w)
        return nullptr;
    switch (dataTransmission()) {
    case NoCopy:
        return w;
    case CopyOnShare:
        if (!enableCopy())
            return w;
        return passCopy(w);
    case CopyAlways:
        return passCopy(w);
    }
    // A mode outside the three gives no container, just as scalar() gives no value.
    return nullptr;
}

moxAbstractContainerWrapper *moxComposerTransmitterVariant::constContainer()
{
    moxAbstractContainerWrapper *w = containerFromEmitter();
    // CopyOnShare hands out the source's container here, so the result is for reading.
    if (w && dataTransmission() == CopyAlways)
        return passCopy(w);
    return w;
}

moxAbstractContainerWrapper *moxComposerTransmitterVariant::passCopy(moxAbstractContainerWrapper *w)
{
    // While twinned, the first copy is kept and returned without a refresh from w, so changes made
    // in it survive further reads. setOwnValue(), setTwinned() and clearData() end this state.
    if (e->twinned && e->copyFrozen && e->containerCopy)
        return e->containerCopy;
    moxAbstractContainerWrapper *copy = copyContainer(w, e->containerCopy);
    // Nothing was copied when w is the slot itself, so there is nothing to freeze.
    e->copyFrozen = e->twinned && copy && copy != w;
    return copy;
}

// Scalar reads

QVariant moxComposerTransmitterVariant::copySlot() const
{
    return e->copy;
}

void moxComposerTransmitterVariant::setCopySlot(const QVariant &slot, std::shared_ptr<void> owner)
{
    // The slot holds a bare pointer. The owner keeps its target alive, and is null when the target
    // is a buffer of the private data.
    e->copy = slot;
    e->copyOwner = std::move(owner);
}

namespace {

// Defined for bool, double and QString alone, so scalar() with another type would not link.
template <typename T> T &copied(moxComposerTransmitterVariantPrivate *e);
template <> bool &copied<bool>(moxComposerTransmitterVariantPrivate *e)
{
    return e->copiedBool;
}
template <> double &copied<double>(moxComposerTransmitterVariantPrivate *e)
{
    return e->copiedDouble;
}
template <> QString &copied<QString>(moxComposerTransmitterVariantPrivate *e)
{
    return e->copiedText;
}

} // namespace

template <typename T> T *moxComposerTransmitterVariant::scalar(T &buffer)
{
    const DataTransmission mode = dataTransmission();
    // Without a need to copy, the caller gets the conversion buffer itself, which the next read of
    // the same type overwrites.
    if (mode == NoCopy || (mode == CopyOnShare && !enableCopy()))
        return &buffer;
    if (mode != CopyOnShare && mode != CopyAlways)
        return nullptr;
    // A slot that already yields a pointer of this type is refilled, so the reader's address stays
    // valid. Otherwise the buffer for the type is filled and the slot is pointed at it.
    if (T *copy = moxComposerPointer<T>(e->copy)) {
        *copy = buffer;
        return copy;
    }
    T *copy = &copied<T>(e);
    *copy = buffer;
    setCopySlot(moxComposerVariant<T>(copy), nullptr);
    return copy;
}

template <> bool *moxComposerTransmitterVariant::data<bool>()
{
    const QVariant &s = variant();
    const int u = s.userType();
    bool &b = e->boolValue;
    bool converted = true;
    // Pointer types come before the general conversion, and a null pointer falls through to the
    // later branches. Text behind a pointer is read as a whole number, so "12" gives true and "0"
    // or "yes" gives false, while text held by the variant itself follows QVariant::toBool().
    if (u == e->pointerTypes[P::BoolPointer] && pointerIn<bool>(s))
        b = *pointerIn<bool>(s);
    else if (u == e->pointerTypes[P::IntegerPointer] && pointerIn<qint64>(s))
        b = *pointerIn<qint64>(s) != 0;
    else if (u == e->pointerTypes[P::DoublePointer] && pointerIn<double>(s))
        b = *pointerIn<double>(s) != 0.0;
    else if (u == e->pointerTypes[P::TextPointer] && pointerIn<QString>(s))
        b = pointerIn<QString>(s)->toLongLong(nullptr, 10) != 0;
    else if (u == QMetaType::Double || isPlain(u) || s.canConvert<bool>())
        b = s.toBool();
    else
        converted = false;
    // The buffer is reset so that an earlier result does not linger in it.
    if (!converted) {
        b = false;
        return nullptr;
    }
    return scalar(b);
}

template <> long long *moxComposerTransmitterVariant::data<long long>()
{
    const QVariant &s = variant();
    const int u = s.userType();
    qint64 value = 0;
    bool converted = true;
    // A double behind a pointer is truncated, while one held by the variant is rounded: 2.6 gives
    // 2 in the first case and 3 in the second.
    if (u == e->pointerTypes[P::IntegerPointer] && pointerIn<qint64>(s))
        value = *pointerIn<qint64>(s);
    else if (u == e->pointerTypes[P::DoublePointer] && pointerIn<double>(s))
        value = truncated(*pointerIn<double>(s));
    else if (u == e->pointerTypes[P::TextPointer] && pointerIn<QString>(s))
        value = pointerIn<QString>(s)->toLongLong(nullptr, 10);
    else if (u == e->pointerTypes[P::BoolPointer] && pointerIn<bool>(s))
        value = *pointerIn<bool>(s) ? 1 : 0;
    else if (u == QMetaType::Double || u == QMetaType::Float)
        value = rounded(s, s.toDouble());
    else if (isPlain(u) || s.canConvert<qlonglong>())
        value = s.toLongLong();
    else
        converted = false;
    *e->integerValue = converted ? value : 0;
    if (!converted)
        return nullptr;
    // A twinned port stays with one buffer, so the address is the same at each read.
    if (e->twinned)
        return e->integerValue.get();
    // Two buffers in turn: the value goes into the second one, which then becomes the first.
    std::shared_ptr<qint64> second;
    // Say the first read gives 7 with buffer A in use: B is created with 7 and returned, and A
    // goes to the slot. If the next read gives 9, A comes back from the slot, takes 9 and is
    // returned, and B goes to the slot.
    if (moxComposerPointer<qint64>(e->copy))
        second = std::static_pointer_cast<qint64>(e->copyOwner);
    else
        second = std::make_shared<qint64>(*e->integerValue);
    *second = value;
    // This reference keeps the old buffer alive while the member is replaced, and then passes it
    // to the slot.
    std::shared_ptr<qint64> first = e->integerValue;
    e->integerValue = second;
    setCopySlot(moxComposerVariant<qint64>(first.get()), first);
    return e->integerValue.get();
}

template <> double *moxComposerTransmitterVariant::data<double>()
{
    const QVariant &s = variant();
    const int u = s.userType();
    double &v = e->doubleValue;
    bool converted = true;
    // Text that is not a number gives 0.0 and still counts as converted, so the caller gets a
    // pointer to 0.0 and not null. Integers beyond 2 to the power 53 may lose their last digits.
    if (u == e->pointerTypes[P::DoublePointer] && pointerIn<double>(s))
        v = *pointerIn<double>(s);
    else if (u == e->pointerTypes[P::IntegerPointer] && pointerIn<qint64>(s))
        v = double(*pointerIn<qint64>(s));
    else if (u == e->pointerTypes[P::TextPointer] && pointerIn<QString>(s))
        v = pointerIn<QString>(s)->toDouble();
    else if (u == e->pointerTypes[P::BoolPointer] && pointerIn<bool>(s))
        v = *pointerIn<bool>(s) ? 1.0 : 0.0;
    else if (u == QMetaType::Double || isPlain(u) || s.canConvert<double>())
        v = s.toDouble();
    else
        converted = false;
    if (!converted) {
        v = 0.0;
        return nullptr;
    }
    return scalar(v);
}

template <> QString *moxComposerTransmitterVariant::data<QString>()
{
    const QVariant &s = variant();
    const int u = s.userType();
    QString &text = e->textValue;
    // Doubles are written with up to 16 significant digits, so 0.1 gives "0.1" and 1e20 gives
    // "1E+20". A bool behind a pointer gives "1" or "0", whereas one held by the variant gives
    // QVariant's "true" or "false".
    if (u == e->pointerTypes[P::TextPointer] && pointerIn<QString>(s))
        text = *pointerIn<QString>(s);
    else if (u == e->pointerTypes[P::DoublePointer] && pointerIn<double>(s))
        text = QString::number(*pointerIn<double>(s), 'G', 16);
    else if (u == e->pointerTypes[P::IntegerPointer] && pointerIn<qint64>(s))
        text = QString::number(*pointerIn<qint64>(s));
    else if (u == e->pointerTypes[P::BoolPointer] && pointerIn<bool>(s))
        text = *pointerIn<bool>(s) ? QStringLiteral("1") : QStringLiteral("0");
    else if (u == QMetaType::Double)
        text = QString::number(s.toDouble(), 'G', 16);
    else if (isPlain(u) || s.canConvert<QString>())
        text = s.toString();
    else
        return nullptr;
    return scalar(text);
}

// Own value

void moxComposerTransmitterVariant::releaseOwnedValue()
{
    // A value that was only lent to the port is left alone.
    if (!e->ownsValue)
        return;
    // setData() stores a container as the object too, so just the first match is deleted. Testing
    // each pointer on its own would delete the container twice.
    if (moxAbstractContainerWrapper *w = ownContainer())
        delete w;
    else if (moxAbstractData *object = ownObject())
        delete object;
    else if (moxMatrix<double> *m = ownMatrix())
        delete m;
    e->ownedItems.clear();
    e->ownsValue = false;
    // These pointers would otherwise refer to deleted memory. The own variant is left to the
    // callers.
    setContainer(nullptr);
    setObject(nullptr);
    setMatrix(nullptr);
}

void moxComposerTransmitterVariant::setOwnValue(int type, const QVariant &value, moxAbstractData *object,
                                                moxMatrix<double> *matrix,
                                                moxAbstractContainerWrapper *container)
{
    if (e->ownsValue) {
        // The own value that decoding made stays only when the new value is that very value.
        const bool kept = (ownContainer() && ownContainer() == container) ||
                          (!ownContainer() && ownObject() && ownObject() == object) ||
                          (!ownContainer() && !ownObject() && ownMatrix() && ownMatrix() == matrix);
        if (!kept)
            releaseOwnedValue();
    }
    // A new value must be copied afresh at the next twinned read.
    e->copyFrozen = false;
    setDataType(type);
    ownVariant() = value;
    setObject(object);
    setMatrix(matrix);
    setContainer(container);
}

void moxComposerTransmitterVariant::clearOwnValue()
{
    releaseOwnedValue();
    // The data type is reset as well, which clearData() does not do.
    setOwnValue(0, QVariant(), nullptr, nullptr, nullptr);
}

void moxComposerTransmitterVariant::setData(const QVariant &value)
{
    // The object, matrix and container stay null even if the variant holds a pointer to such a
    // value. An invalid variant gives type 0.
    setOwnValue(value.userType(), value, nullptr, nullptr, nullptr);
}

void moxComposerTransmitterVariant::setData(moxAbstractContainerWrapper *container)
{
    // The container serves as the object too. The port does not become its owner, so the caller
    // must keep it alive as long as it is set here.
    setOwnValue(qMetaTypeId<moxAbstractContainerWrapper>(),
                moxComposerVariant<moxAbstractContainerWrapper>(container), container, nullptr, container);
}

void moxComposerTransmitterVariant::setDataFrom(moxComposerTransmitterVariant *source)
{
    if (!source)
        return;
    // Read everything first: the source may read through to this variant's own value.
    const int type = source->dataType();
    const QVariant value = source->variant();
    // This skips the source's own copy mode, so the pointer taken may be shared with the source
    // and must outlive its use here.
    moxAbstractContainerWrapper *container = source->containerFromEmitter();
    moxAbstractData *object = source->object();
    moxMatrix<double> *matrix = source->matrix();
    setOwnValue(type, value, object, matrix, container);
}

void moxComposerTransmitterVariant::clearData()
{
    ownVariant() = QVariant();
    setCopySlot(QVariant(), nullptr);
    delete e->containerCopy;
    e->containerCopy = nullptr;
    e->copyFrozen = false;
    // The release resets the flag, so it is saved and put back. With the three pointers null, the
    // next setOwnValue() finds nothing to delete and then resets the flag itself.
    const bool owns = e->ownsValue;
    releaseOwnedValue();
    e->ownsValue = owns;
    // For a lent value the release returns at once, so the pointers have to be cleared here.
    setObject(nullptr);
    setContainer(nullptr);
    setMatrix(nullptr);
}

// Sources

bool moxComposerTransmitterVariant::connect(moxComposerTransmitter *t)
{
    if (!t || t == this)
        return false;
    const int k = t->kind();
    if (k != Emitter && k != Variant && k != EmitterContainer)
        return false;
    // A source is held once, in one of the two lists.
    if (e->emitters.contains(t) || holds(e->variants, t))
        return false;
    if (k == Variant) {
        moxComposerTransmitterVariant *v = static_cast<moxComposerTransmitterVariant *>(t);
        // Two variants match when either accepts every type or the lists share one: {A, B} and {B,
        // C} meet at B.
        bool meet = e->dataTypes.isEmpty() || v->e->dataTypes.isEmpty();
        for (int i = 0; !meet && i < v->e->dataTypes.count(); ++i)
            meet = e->dataTypes.contains(v->e->dataTypes.at(i));
        if (meet) {
            e->variants.append(v);
            e->activeVariant = v;
            e->activeEmitter = nullptr;
            v->appendReceiver(this);
            return true;
        }
    }
    // A variant whose list shares no type with this one can still be held as a plain emitter if
    // its present type is allowed. The source connected last becomes the active one.
    if (e->dataTypes.isEmpty() || e->dataTypes.contains(t->dataType())) {
        e->emitters.append(t);
        e->activeEmitter = t;
        e->activeVariant = nullptr;
        t->appendReceiver(this);
        return true;
    }
    return false;
}

namespace {

template <typename T> bool electLast(const QList<T *> &list, T *&active)
{
    // The last active candidate wins. The pointer must be null on entry, since the return value
    // only tells whether it is set.
    for (T *candidate : list) {
        if (candidate->active())
            active = candidate;
    }
    return active;
}

} // namespace

bool moxComposerTransmitterVariant::disconnect(moxComposerTransmitter *t)
{
    // t must not be null. It drops this reader even if it is in neither list.
    t->removeReceiver(this);
    // The kind alone is not enough, as connect() may have put a variant in the emitters list.
    if (t->kind() == Variant && holds(e->variants, t)) {
        moxComposerTransmitterVariant *v = static_cast<moxComposerTransmitterVariant *>(t);
        e->variants.removeOne(v);
        // Removing a source that is not active leaves the choice as it is. Otherwise the remaining
        // variants are tried before the emitters.
        if (e->activeVariant == v) {
            e->activeVariant = nullptr;
            if (!electLast(e->variants, e->activeVariant))
                electLast(e->emitters, e->activeEmitter);
        }
        return true;
    }
    // A variant held as an emitter leaves from the emitters list.
    if (e->emitters.removeOne(t)) {
        if (e->activeEmitter == t) {
            e->activeEmitter = nullptr;
            if (!electLast(e->emitters, e->activeEmitter))
                electLast(e->variants, e->activeVariant);
        }
        return true;
    }
    return false;
}

void moxComposerTransmitterVariant::activateEmitter(moxComposerTransmitter *emitter)
{
    // An emitter that is not listed leaves no active source, and reads then return the own value.
    e->activeEmitter = nullptr;
    e->activeVariant = nullptr;
    if (e->emitters.contains(emitter))
        e->activeEmitter = emitter;
}

void moxComposerTransmitterVariant::activateEmitter(moxComposerTransmitterVariant *emitter)
{
    e->activeEmitter = nullptr;
    e->activeVariant = nullptr;
    // Both lists are searched because connect() can place a variant in either.
    if (e->variants.contains(emitter))
        e->activeVariant = emitter;
    else if (e->emitters.contains(emitter))
        e->activeEmitter = emitter;
}

void moxComposerTransmitterVariant::setActive(bool active)
{
    setActiveFlag(active);
    // Readers are not told about a deactivation, so they go on reading this port until their
    // choice changes.
    if (!active)
        return;
    // Each reader is called through the overload for variants, because this has that type here.
    const QList<moxComposerTransmitter *> readers = receivers();
    for (moxComposerTransmitter *reader : readers)
        reader->activateEmitter(this);
}

moxComposerTransmitterLinkMap moxComposerTransmitterVariant::leftLinks(moxComposerTransmitter *,
                                                                       moxComposerTransmitterLinkList list)
{
    return endOfPath(this, list);
}

moxComposerTransmitterLinkMap moxComposerTransmitterVariant::rightLinks(moxComposerTransmitter *,
                                                                        moxComposerTransmitterLinkList list)
{
    return endOfPath(this, list);
}

bool moxComposerTransmitterVariant::isEmpty() const
{
    return e->emitters.isEmpty() && e->variants.isEmpty();
}

void moxComposerTransmitterVariant::setDataTypes(const QList<int> &types)
{
    // Sources already connected are not checked against the new list. An empty list allows every
    // type.
    e->dataTypes = types;
}

QList<int> moxComposerTransmitterVariant::dataTypes() const
{
    return e->dataTypes;
}

void moxComposerTransmitterVariant::setTwin(moxComposerTransmitterVariant *twin)
{
    // This stores the link in one direction and does not switch the port to twinned reading.
    e->twin = twin;
}

moxComposerTransmitterVariant *moxComposerTransmitterVariant::twin() const
{
    return e->twin;
}

void moxComposerTransmitterVariant::setTwinned(bool twinned)
{
    // The sources stay connected while twinned and are read again once it ends. Lifting the freeze
    // makes the next copying read take fresh items.
    e->twinned = twinned;
    e->copyFrozen = false;
}

bool moxComposerTransmitterVariant::twinned() const
{
    return e->twinned;
}

QList<moxComposerTransmitter *> moxComposerTransmitterVariant::emitters() const
{
    return e->emitters;
}

QList<moxComposerTransmitterVariant *> moxComposerTransmitterVariant::variants() const
{
    return e->variants;
}

// Descriptions

QString moxComposerTransmitterVariant::dataIdentifier()
{
    // An object names itself. Other values go by the name of their type.
    if (moxAbstractData *o = object())
        return o->identifier();
    return moxComposerValue::typeName(dataType());
}

namespace {

template <typename T> bool describeMatrix(moxComposerTransmitterVariant *v, int type, QString &text)
{
    // The result tells whether the type matched, not whether there was data, so a matching type
    // without data ends the search with an empty text.
    if (type != qMetaTypeId<T>())
        return false;
    T *m = v->data<T>();
    text = m ? m->description() : QString();
    return true;
}

} // namespace

QString moxComposerTransmitterVariant::dataDescription()
{
    if (moxAbstractData *o = object())
        return o->description();
    // Numbers, text and whatever else converts to a string end here, before the matrix types are
    // tried one by one.
    if (QString *text = data<QString>())
        return *text;
    const int type = dataType();
    QString text;
    if (describeMatrix<moxVector3DReal>(this, type, text) ||
        describeMatrix<moxVectorReal>(this, type, text) ||
        describeMatrix<moxQuaternionReal>(this, type, text) ||
        describeMatrix<moxMatrixReal>(this, type, text) ||
        describeMatrix<moxMatrixSquareReal>(this, type, text))
        return text;
    // What is left is described by an address taken from the own variant, not from the source.
    const QVariant &own = ownVariant();
    const char *name = QMetaType::typeName(own.userType());
    // A type name ending in an asterisk means the variant holds a pointer, so its target address
    // is shown. For other types it is the address of the variant's own storage.
    if (own.isValid() && name && QByteArray(name).endsWith('*'))
        return moxComposerValue::pointerText(*static_cast<void *const *>(own.constData()));
    return moxComposerValue::pointerText(own.isValid() ? own.constData() : nullptr);
}

QStringList moxComposerTransmitterVariant::allDataIdentifier()
{
    // A twinned port does not read its sources, so it reports just its own type.
    if (e->twinned)
        return QStringList(moxComposerValue::typeName(ownDataType()));
    QStringList list;
    // All sources flagged active are listed, not just the one being read. Two active emitters and
    // one active variant give three entries, the emitters first.
    for (moxComposerTransmitter *t : qAsConst(e->emitters)) {
        if (t->active())
            list << t->dataIdentifier();
    }
    for (moxComposerTransmitterVariant *v : qAsConst(e->variants)) {
        if (v->active())
            list << v->dataIdentifier();
    }
    return list;
}

QStringList moxComposerTransmitterVariant::allDataDescription()
{
    if (e->twinned)
        return QStringList(dataDescription());
    // The selection and order match allDataIdentifier(), so the entries of both lists correspond
    // while no source or flag changes.
    QStringList list;
    for (moxComposerTransmitter *t : qAsConst(e->emitters)) {
        if (t->active())
            list << t->dataDescription();
    }
    for (moxComposerTransmitterVariant *v : qAsConst(e->variants)) {
        if (v->active())
            list << v->dataDescription();
    }
    return list;
}

// The typed accesses of the framework; the application adds its own types in the same way.
template QStringList *moxComposerTransmitterVariant::data<QStringList>();
// bool, long long, double and QString do not appear among the data() lines, because the full
// specialisations above already define them.
template moxVector3DReal *moxComposerTransmitterVariant::data<moxVector3DReal>();
template moxQuaternionReal *moxComposerTransmitterVariant::data<moxQuaternionReal>();
template moxAbstractData *moxComposerTransmitterVariant::data<moxAbstractData>();
template moxMatrixSquareReal *moxComposerTransmitterVariant::data<moxMatrixSquareReal>();
template moxMatrixReal *moxComposerTransmitterVariant::data<moxMatrixReal>();
template moxVectorReal *moxComposerTransmitterVariant::data<moxVectorReal>();
template moxVectorInteger *moxComposerTransmitterVariant::data<moxVectorInteger>();
template int *moxComposerTransmitterVariant::data<int>();
// setData() has no such specialisations here, so the scalar types are instantiated along with the
// others.
template void moxComposerTransmitterVariant::setData<double>(double *);
template void moxComposerTransmitterVariant::setData<long long>(long long *);
template void moxComposerTransmitterVariant::setData<QString>(QString *);
template void moxComposerTransmitterVariant::setData<moxVector3DReal>(moxVector3DReal *);
template void moxComposerTransmitterVariant::setData<moxVectorReal>(moxVectorReal *);
template void moxComposerTransmitterVariant::setData<moxQuaternionReal>(moxQuaternionReal *);
template void moxComposerTransmitterVariant::setData<moxMatrixReal>(moxMatrixReal *);
template void moxComposerTransmitterVariant::setData<moxMatrixSquareReal>(moxMatrixSquareReal *);
template void moxComposerTransmitterVariant::setData<moxAbstractData>(moxAbstractData *);
