// The remote byte record of a port value: a big-endian qint64 tag, then the value's bytes.

#include "moxComposerTransmitterVariant.h"
#include "moxComposerTransmitterVariant_p.h"

#include <moxContainer/moxContainerVectorWrapper.h>
#include <moxCore/moxAbstractDataFactory.h>
#include <moxLog/moxLog>
#include <moxMath/moxMatrixSquared.h>
#include <moxMath/moxQuaternion.h>
#include <moxMath/moxVector.h>
#include <moxMath/moxVector3D.h>

#include <QDataStream>

namespace {

// Tags are fixed numbers of the format, never meta-type ids.
enum Tag : qint64
{
    // Written for a port whose value has no byte form. decode() has no case for it, so it ends
    // with ok false: setVariantFrom() then clears the own value, while a container keeps its place
    // as an empty item.
    TagNothing = 0,
    TagInteger = 4,
    TagDouble = 6,
    TagText = 10,
    TagVector3D = 512,
    TagVector = 513,
    TagQuaternion = 514,
    TagMatrix = 515,
    TagMatrixSquared = 516,
    TagData = 517,
    // Only the tag of an integer vector is written, never its items. decode() has no case for it
    // either, and the container loop turns such an item into an empty one.
    TagVectorInteger = 519,
    TagContainer = 520
};

// Containers inside containers deeper than this are refused rather than decoded recursively.
const int maximumDepth = 64;
// encode() and encodeContainer() call each other and pass no depth, so the level is counted here,
// once per thread. decode() carries the same count as its depth parameter, and both allow levels 0
// to 63.
thread_local int encodingDepth = 0;

void prepare(QDataStream &stream)
{
    // Writer and reader must agree on these settings, as they fix how QString and double are laid
    // out. Double precision makes every floating-point value 8 bytes, which the size check for
    // TagDouble in decode() relies on.
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

QByteArray tagOnly(qint64 tag)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepare(out);
    out << tag;
    return bytes;
}

// Tag and matrix form; an empty matrix (or none) has no bytes.
QByteArray matrixRecord(qint64 tag, const moxMatrix<double> *m)
{
    QByteArray bytes = tagOnly(tag);
    if (tag == TagVectorInteger || !m)
        return bytes;
    // serialize() hands over a heap byte array that must be deleted here. Its bytes follow the tag
    // without a length, so the matrix form runs to the end of the record.
    if (QByteArray *form = m->serialize()) {
        bytes += *form;
        delete form;
    }
    return bytes;
}

QByteArray dataRecord(moxAbstractData *object, const QString &identifier)
{
    // The record is the tag, the identifier as a QString (4-byte length, then UTF-16) and the
    // object's bytes up to the end. With the identifier "abc" the object's bytes start at 8 + 4 +
    // 6 = 18. A failed serialization gives an empty array, which decode() treats like tag 0.
    QByteArray *serialized = object->serialize();
    if (!serialized) {
        moxError() << "serialization failed for type" << identifier;
        return QByteArray();
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepare(out);
    out << qint64(TagData) << identifier;
    // This append bypasses the stream, whose write position stays behind the identifier. Anything
    // written through out after this line would overwrite the object's bytes.
    bytes += *serialized;
    delete serialized;
    return bytes;
}

// The value of a container item or of a port as T: a held T pointer or a T value.
template <typename T> T *valueIn(const QVariant &v)
{
    if (v.userType() == qMetaTypeId<T *>())
        return *static_cast<T *const *>(v.constData());
    // The result points into the variant's own storage, so it is valid only while v lives and is
    // unchanged. The const_cast is for reading alone: changing the value through it would bypass
    // the variant's sharing.
    if (v.userType() == qMetaTypeId<T>())
        return static_cast<T *>(const_cast<void *>(v.constData()));
    return nullptr;
}

template <typename T> bool isMatrixType(int t)
{
    return t == qMetaTypeId<T>() || t == qMetaTypeId<T *>();
}

void failed(qint64 tag, const char *reason)
{
    moxError() << "Deserialization failed for type" << tag << reason;
}

// Whether a matrix form of rows x columns fits the shape of the tag's type.
bool shapeFits(qint64 tag, quint32 rows, quint32 columns)
{
    // The tag decides the C++ type that is filled, so the dimensions must suit that type. A 4 x 1
    // form passes as a quaternion or a vector but is refused as a 3D vector; a general matrix
    // takes any shape.
    if (tag == TagVector3D)
        return rows == 3 && columns == 1;
    if (tag == TagQuaternion)
        return rows == 4 && columns == 1;
    if (tag == TagVector)
        return columns == 1;
    if (tag == TagMatrixSquared)
        return rows == columns;
    return true;
}

// The matrix form of a record, checked against the shape of the tag's type before it is read.
template <typename T> T *matrixFrom(const QByteArray &payload, qint64 tag)
{
    T *m = new T;
    // The counterpart of matrixRecord() for an empty or absent matrix: no bytes give a matrix
    // without items, which counts as a decoded value and not as a failure.
    if (payload.isEmpty()) {
        m->deallocate();
        return m;
    }
    // The form starts with rows and columns as two 32-bit numbers. They are read through a
    // separate stream, so payload stays whole for deserialize(), which also decides on a form too
    // short to hold them.
    if (payload.size() >= 8) {
        QDataStream header(payload);
        header.setVersion(QDataStream::Qt_4_8);
        header.setByteOrder(QDataStream::BigEndian);
        quint32 rows = 0, columns = 0;
        header >> rows >> columns;
        if (!shapeFits(tag, rows, columns)) {
            failed(tag, "the matrix dimensions do not fit the type");
            delete m;
            return nullptr;
        }
    }
    if (!m->deserialize(payload)) {
        failed(tag, "the matrix form does not hold its dimensions and items");
        delete m;
        return nullptr;
    }
    return m;
}

} // namespace

QByteArray moxComposerTransmitterVariant::dataToByteArray()
{
    // The empty variant is a placeholder: with fromPort true, encode() takes type and value from
    // the port itself.
    return variantToByteArray(QVariant(), true);
}

void moxComposerTransmitterVariant::setDataFrom(QByteArray &bytes)
{
    // A refused record is not reported to the caller; the visible effect is that the own value is
    // cleared.
    setVariantFrom(bytes, true);
}

QByteArray moxComposerTransmitterVariant::variantToByteArray(QVariant value, bool fromPort)
{
    return encode(value, fromPort);
}

namespace {

// Items that decoding made hold pointers to their scalars; they are written as the scalars.
QVariant plainItem(const QVariant &v)
{
    // encode() compares with the ids of the scalar values, so a double * would pass every test
    // there and end as an empty item. Following the pointer first lets a decoded container be
    // written again. A null pointer is left as it is and gives an empty item.
    const int u = v.userType();
    if (u == qMetaTypeId<double *>() && *static_cast<double *const *>(v.constData()))
        return QVariant(**static_cast<double *const *>(v.constData()));
    if (u == qMetaTypeId<qint64 *>() && *static_cast<qint64 *const *>(v.constData()))
        return QVariant(**static_cast<qint64 *const *>(v.constData()));
    if (u == qMetaTypeId<QString *>() && *static_cast<QString *const *>(v.constData()))
        return QVariant(**static_cast<QString *const *>(v.constData()));
    return v;
}

} // namespace

QByteArray moxComposerTransmitterVariant::encode(const QVariant &item, bool fromPort)
{
    const QVariant v = fromPort ? item : plainItem(item);
    // A port is asked for its data type, an item carries its own in the variant. From here on v
    // matters only when fromPort is false.
    const int t = fromPort ? dataType() : v.userType();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepare(out);

    // Scalars: a port whose value cannot be read as such writes the record of a value without bytes.
    if (t == QMetaType::Double || t == QMetaType::QString || t == QMetaType::LongLong) {
        if (t == QMetaType::Double) {
            const double *p = fromPort ? data<double>() : nullptr;
            if (!fromPort || p) {
                // For an item p is null and the value comes from the variant; for a port a null p
                // means that the value cannot be read as a double, and control drops to the
                // warning below. A written double takes 16 bytes, 8 for the tag and 8 for the
                // value.
                out << qint64(TagDouble) << (p ? *p : v.value<double>());
                return bytes;
            }
        } else if (t == QMetaType::QString) {
            const QString *p = fromPort ? data<QString>() : nullptr;
            if (!fromPort || p) {
                // Text is written as Latin-1 without a length, since decode() takes everything
                // behind the tag as the text. "abc" gives 8 + 3 = 11 bytes.
                out << qint64(TagText);
                const QByteArray text = (p ? *p : v.value<QString>()).toLatin1();
                out.writeRawData(text.constData(), text.size());
                return bytes;
            }
        } else {
            const long long *p = fromPort ? data<long long>() : nullptr;
            if (!fromPort || p) {
                out << qint64(TagInteger) << qint64(p ? *p : v.value<qlonglong>());
                return bytes;
            }
        }
        moxWarn() << "Unable to serialize the data into QByteArray." << t;
        return tagOnly(TagNothing);
    }

    if (fromPort) {
        if (moxAbstractData *object = this->object()) {
            // A container is a data object too, so it must be recognised before dataRecord();
            // otherwise it would be written under TagData with an identifier instead of item by
            // item.
            if (moxAbstractContainerWrapper *w = qobject_cast<moxAbstractContainerWrapper *>(object))
                return encodeContainer(w);
            return dataRecord(object, dataIdentifier());
        }
    }

    if (isMatrixType<moxVector3DReal>(t))
        return matrixRecord(TagVector3D, fromPort ? data<moxVector3DReal>() : valueIn<moxVector3DReal>(v));
    if (isMatrixType<moxVectorReal>(t))
        return matrixRecord(TagVector, fromPort ? data<moxVectorReal>() : valueIn<moxVectorReal>(v));
    if (isMatrixType<moxVectorInteger>(t))
        return tagOnly(TagVectorInteger);
    if (isMatrixType<moxQuaternionReal>(t))
        return matrixRecord(TagQuaternion,
                            fromPort ? data<moxQuaternionReal>() : valueIn<moxQuaternionReal>(v));
    if (isMatrixType<moxMatrixReal>(t))
        return matrixRecord(TagMatrix, fromPort ? data<moxMatrixReal>() : valueIn<moxMatrixReal>(v));
    if (isMatrixType<moxMatrixSquareReal>(t))
        return matrixRecord(TagMatrixSquared,
                            fromPort ? data<moxMatrixSquareReal>() : valueIn<moxMatrixSquareReal>(v));

    // A port with any other type stops here with a record of tag 0. The code below handles
    // container items only, and reports failure by an empty array that takes up just its length
    // field in the container.
    if (fromPort) {
        moxWarn() << "Unable to serialize the data into QByteArray." << t;
        return tagOnly(TagNothing);
    }

    // A container item of another type.
    if (t == qMetaTypeId<moxAbstractData *>())
        return QByteArray();
    const QString name = QString::fromLatin1(QMetaType::typeName(t)).remove(QLatin1Char('*'));
    // Only a pointer to a data object is written as one; anything else gives an empty item.
    moxAbstractData *object = nullptr;
    // The flag tells that the variant stores a pointer to a QObject class. Without this test the
    // stored bytes of some other type would be read as an object address. A null pointer passes
    // the test, but qobject_cast then gives null and the item stays empty.
    if (v.isValid() && (QMetaType::typeFlags(t) & QMetaType::PointerToQObject))
        object = qobject_cast<moxAbstractData *>(*static_cast<QObject *const *>(v.constData()));
    if (!object) {
        moxDebug() << "I can NOT convert the variant to moxAbstractdata !!!" << name;
        return QByteArray();
    }
    moxDebug() << "I can convert the variant to moxAbstractdata !!!"
               << "serialize...";
    // A container inside a container is written as one, as decoding reads it.
    if (moxAbstractContainerWrapper *w = qobject_cast<moxAbstractContainerWrapper *>(object))
        return encodeContainer(w);
    const QString identifier = object->identifier();
    moxDebug() << "moxAbstractData in QVariant ... identifier is" << identifier;
    return dataRecord(object, identifier);
}

QByteArray moxComposerTransmitterVariant::encodeContainer(moxAbstractContainerWrapper *w)
{
    // A container that holds itself, or too deep a nesting, is not written.
    if (encodingDepth >= maximumDepth) {
        moxWarn() << "Unable to serialize the data into QByteArray."
                  << "containers are nested too deeply";
        return QByteArray();
    }
    // The count must be taken back before leaving, so a return added between here and the
    // decrement would leave this thread with fewer levels for later containers.
    ++encodingDepth;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepare(out);
    moxDebug() << "need to serialize container";
    const qlonglong n = qMax<qlonglong>(w->count(), 0);
    out << qint64(TagContainer) << qint64(n);
    for (qlonglong i = 0; i < n; ++i) {
        // Each item is a full record preceded by its length. A double and the text "ab" give 16
        // bytes for tag and count, 8 + 16 for the double and 8 + 10 for the text, 58 in all.
        const QByteArray item = encode(w->at(i), false);
        moxDebug() << " add item of size " << item.size() << "for container";
        out << qint64(item.size());
        out.writeRawData(item.constData(), item.size());
    }
    --encodingDepth;
    return bytes;
}

QVariant moxComposerTransmitterVariant::setVariantFrom(QByteArray &bytes, bool intoPort)
{
    bool ok = true;
    if (intoPort) {
        std::vector<std::shared_ptr<void>> storage;
        // Into the port, decode() places the result in members of the port, so this storage only
        // satisfies the parameter. On failure the own value is cleared instead of keeping the
        // previous one, which is also how a record of tag 0 empties a port.
        decode(bytes, true, storage, 0, ok);
        if (!ok)
            clearOwnValue();
        return QVariant();
    }
    // The returned variant holds bare pointers to values that the port keeps in ownedItems. The
    // caller must not free them, nor use them once that list is replaced, as decoding a container
    // into the port does.
    std::vector<std::shared_ptr<void>> &storage = e->ownedItems;
    const QVariant value = decode(bytes, false, storage, 0, ok);
    return ok ? value : QVariant();
}

// Decodes one record. intoPort sets the own value; otherwise the value is returned, and what it
// points at is kept in storage. ok turns false for a record that is refused or not handled.
QVariant moxComposerTransmitterVariant::decode(const QByteArray &bytes, bool intoPort,
                                               std::vector<std::shared_ptr<void>> &storage, int depth,
                                               bool &ok)
{
    // Every early return below thus counts as a refusal; a case sets ok to true only once its
    // value is accepted.
    ok = false;
    if (bytes.size() > 0 && bytes.size() < 8) {
        moxError() << "Deserialization failed for type"
                   << "unknown"
                   << "the record is shorter than its tag";
        return QVariant();
    }
    // An empty record is the record of a value without bytes.
    qint64 tag = TagNothing;
    QDataStream in(bytes);
    prepare(in);
    if (bytes.size() >= 8)
        in >> tag;
    moxDebug() << "QVariant moxComposerTransmitterVariant::setVariantFrom(QByteArray&, bool)"
               << "Try to set data from " << tag;
    // A copy of what follows the tag, used for size checks and for forms read as a block. The
    // stream in still stands at byte 8 of bytes and reads the fields one by one, so both start at
    // the same place.
    const QByteArray payload = bytes.mid(8);

    switch (tag) {
    case TagDouble:
    case TagInteger: {
        if (payload.size() != 8) {
            failed(tag, "the value does not hold 8 bytes");
            return QVariant();
        }
        ok = true;
        if (tag == TagDouble) {
            double value = 0;
            in >> value;
            if (intoPort) {
                // setData() receives an address, so the number is kept in a member that outlives
                // this call; a local variable would leave the port pointing at a dead value.
                e->decodedDouble = value;
                setData<double>(&e->decodedDouble);
                return QVariant();
            }
            // The variant gets a bare pointer, and the entry in storage keeps the number alive.
            // shared_ptr<void> still destroys it as the type it was created with.
            auto held = std::make_shared<double>(value);
            storage.push_back(held);
            return moxComposerVariant<double>(held.get());
        }
        qint64 value = 0;
        in >> value;
        if (intoPort) {
            e->decodedInteger = value;
            setData<long long>(&e->decodedInteger);
            return QVariant();
        }
        auto held = std::make_shared<qint64>(value);
        storage.push_back(held);
        return moxComposerVariant<qint64>(held.get());
    }
    case TagText: {
        ok = true;
        const QString text = QString::fromLatin1(payload);
        if (intoPort) {
            e->decodedText = text;
            setData<QString>(&e->decodedText);
            return QVariant();
        }
        auto held = std::make_shared<QString>(text);
        storage.push_back(held);
        return moxComposerVariant<QString>(held.get());
    }
    case TagVector3D:
    case TagVector:
    case TagQuaternion:
    case TagMatrix:
    case TagMatrixSquared: {
        moxMatrix<double> *m = nullptr;
        int type = 0;
        QVariant item;
        // Each branch must keep the created class, the type id and the variant's type in step,
        // because later reads choose their cast by them. A refused matrix makes item wrap a null
        // pointer, which is dropped by the test on m below.
        switch (tag) {
        case TagVector3D:
            m = matrixFrom<moxVector3DReal>(payload, tag);
            type = qMetaTypeId<moxVector3DReal>();
            item = moxComposerVariant<moxVector3DReal>(static_cast<moxVector3DReal *>(m));
            break;
        case TagVector:
            m = matrixFrom<moxVectorReal>(payload, tag);
            type = qMetaTypeId<moxVectorReal>();
            item = moxComposerVariant<moxVectorReal>(static_cast<moxVectorReal *>(m));
            break;
        case TagQuaternion:
            m = matrixFrom<moxQuaternionReal>(payload, tag);
            type = qMetaTypeId<moxQuaternionReal>();
            item = moxComposerVariant<moxQuaternionReal>(static_cast<moxQuaternionReal *>(m));
            break;
        case TagMatrix:
            m = matrixFrom<moxMatrixReal>(payload, tag);
            type = qMetaTypeId<moxMatrixReal>();
            item = moxComposerVariant<moxMatrixReal>(m);
            break;
        default:
            m = matrixFrom<moxMatrixSquareReal>(payload, tag);
            type = qMetaTypeId<moxMatrixSquareReal>();
            item = moxComposerVariant<moxMatrixSquareReal>(static_cast<moxMatrixSquareReal *>(m));
            break;
        }
        if (!m)
            return QVariant();
        ok = true;
        if (!intoPort) {
            storage.push_back(std::shared_ptr<moxMatrix<double>>(m));
            return item;
        }
        // A matrix that an earlier decode made is filled again, so that readers holding it see the value.
        if (e->ownsValue && !ownContainer() && !ownObject() && ownMatrix() && ownDataType() == type) {
            *ownMatrix() = *m;
            // The items were assigned into the matrix already held, whose address stays the same,
            // so the decoded one is no longer needed. Matching types are required for this; a
            // quaternion after a 3D vector takes the path below.
            delete m;
            return QVariant();
        }
        releaseOwnedValue();
        setOwnValue(type, item, nullptr, m, nullptr);
        // Marks the matrix as made by decoding, which lets the port free it later and lets the
        // next record of the same type fill it in place.
        e->ownsValue = true;
        return QVariant();
    }
    case TagData: {
        if (payload.size() < 4) {
            failed(tag, "the record holds no identifier");
            return QVariant();
        }
        quint32 length = 0;
        in >> length;
        QString identifier;
        if (length != 0xFFFFFFFFu) {
            // Checked before the string is read, so that a wrong length cannot ask for more
            // characters than the record has. The length counts bytes of UTF-16, hence it must be
            // even. 0xFFFFFFFF stands for a null QString and has no characters behind it.
            if (length % 2 != 0 || qint64(length) > qint64(payload.size()) - 4) {
                failed(tag, "the identifier's length does not fit the record");
                return QVariant();
            }
            // Reading a QString takes its length as well, so the stream goes back to just behind
            // the tag.
            in.device()->seek(8);
            in >> identifier;
        }
        if (in.status() != QDataStream::Ok) {
            failed(tag, "the identifier cannot be read");
            return QVariant();
        }
        const int offset = 4 + (length == 0xFFFFFFFFu ? 0 : int(length));
        moxTrace() << "type name and size:" << identifier << bytes.size();
        const QByteArray content = payload.mid(offset);
        if (content.isEmpty()) {
            moxWarn() << "No data in byte array, can't create " << identifier;
            return QVariant();
        }
        // An object that an earlier decode made is filled again when it is of the same type.
        moxAbstractData *held = nullptr;
        if (intoPort && e->ownsValue && !ownContainer() && ownObject() &&
            ownObject()->identifier() == identifier)
            held = ownObject();
        // The factory creates an object from the identifier alone, so a type it does not know ends
        // in a refusal.
        moxAbstractData *object = held ? held : moxAbstractDataFactory::instance()->create(identifier);
        if (!object) {
            moxError() << "Unable to create data of type" << identifier;
            return QVariant();
        }
        moxAbstractData *result = object->deserialize(content);
        if (!result) {
            moxError() << "Deserialization failed for type" << identifier;
            // An object held by the port is still its own value and must not be deleted here;
            // setVariantFrom() clears it after the failure. Only an object created in this call is
            // freed.
            if (!held)
                delete object;
            return QVariant();
        }
        // A deserializer may give a new object in place of filling this one.
        if (result != object && !held)
            delete object;
        ok = true;
        if (!intoPort) {
            storage.push_back(std::shared_ptr<moxAbstractData>(result));
            return result->toVariant(result);
        }
        moxDebug() << "set moxAbstractData in transmitter, size is" << bytes.size() << identifier;
        // The own value was filled in place. Going on would free the very object that was just
        // decoded.
        if (result == held)
            return QVariant();
        releaseOwnedValue();
        setData<moxAbstractData>(result);
        e->ownsValue = true;
        return QVariant();
    }
    case TagContainer: {
        if (depth >= maximumDepth) {
            failed(tag, "containers are nested too deeply");
            return QVariant();
        }
        if (payload.size() < 8) {
            failed(tag, "the record holds no item count");
            return QVariant();
        }
        qint64 n = 0;
        in >> n;
        moxDebug() << "need to deserialize container of size " << n;
        // 8 bytes of tag and 8 of item count lie before the first item length.
        qint64 position = 16;
        moxDebug() << "position is  " << position;
        // Every item takes at least its 8-byte length.
        if (n < 0 || n > (qint64(bytes.size()) - position) / 8) {
            failed(tag, "the item count does not fit the record");
            return QVariant();
        }
        // Declared before the wrapper, so on a refusal the wrapper is destroyed first and the
        // values its items point at go after it.
        std::vector<std::shared_ptr<void>> items;
        std::unique_ptr<moxAbstractContainerWrapper> wrapper(
            moxContainerVectorWrapper<QVariant>(nullptr).voidClone());
        for (qint64 i = 0; i < n; ++i) {
            if (qint64(bytes.size()) - position < 8) {
                failed(tag, "an item length lies beyond the record");
                return QVariant();
            }
            qint64 length = 0;
            in >> length;
            position += 8;
            moxDebug() << "item size is " << length << "position is" << position;
            if (length < 0 || length > qint64(bytes.size()) - position) {
                failed(tag, "an item is longer than the rest of the record");
                return QVariant();
            }
            const QByteArray itemBytes = bytes.mid(int(position), int(length));
            moxDebug() << "setting variant from byte array";
            bool itemOk = true;
            // Items are decoded with intoPort false even when the container is meant for the port,
            // as each of them would otherwise replace the own value.
            QVariant item = decode(itemBytes, false, items, depth + 1, itemOk);
            if (!itemOk) {
                // Items without a byte form (tag 0 and 519) stay as empty items.
                QDataStream itemTag(itemBytes);
                prepare(itemTag);
                qint64 inner = TagNothing;
                // The tag is read again to tell an item without a byte form from a broken one. An
                // empty item counts as tag 0 and is kept as an empty variant; 1 to 7 bytes give -1
                // and refuse the whole container.
                if (itemBytes.size() >= 8)
                    itemTag >> inner;
                if (itemBytes.size() != 0 && itemBytes.size() < 8)
                    inner = -1;
                if (inner != TagNothing && inner != TagVectorInteger) {
                    failed(tag, "an item cannot be decoded");
                    return QVariant();
                }
                item = QVariant();
            }
            position += length;
            moxDebug() << "append data";
            wrapper->append(item);
            moxDebug() << "skip";
            // The stream and position must move together: position serves the bounds checks, the
            // stream reads the next length. Without this skip the next length would be taken from
            // inside the item just decoded.
            in.skipRawData(int(length));
        }
        // In the 58-byte example position goes from 16 to 24, 40, 48 and 58, which matches the
        // size.
        if (position != bytes.size()) {
            failed(tag, "bytes follow the last item");
            return QVariant();
        }
        ok = true;
        moxDebug() << "set container";
        if (!intoPort) {
            // The values are handed over only after the whole record has been accepted, so a
            // refused container leaves nothing behind in the caller's storage.
            for (auto &item : items)
                storage.push_back(std::move(item));
            moxAbstractContainerWrapper *w = wrapper.release();
            storage.push_back(std::shared_ptr<moxAbstractContainerWrapper>(w));
            return moxComposerVariant<moxAbstractContainerWrapper>(w);
        }
        releaseOwnedValue();
        moxAbstractContainerWrapper *w = wrapper.release();
        setData(w);
        e->ownsValue = true;
        // Comes last because releasing the previous value also frees the values of its items; new
        // items stored earlier would be lost with them.
        e->ownedItems = std::move(items);
        return QVariant();
    }
    default:
        moxError() << "Deserialization not handled for type" << tag;
        return QVariant();
    }
}
