#ifndef MOXCOMPOSERMETATYPES_H
#define MOXCOMPOSERMETATYPES_H

// Meta-types of the values that cross ports, and the exact-type reads of the pointers that port
// variants hold. The library registers the value types under their names when it is loaded.

#include <moxCore/moxAbstractData.h>
#include <moxMath/moxMatrix.h>

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <type_traits>

Q_DECLARE_METATYPE(bool *)
Q_DECLARE_METATYPE(int *)
Q_DECLARE_METATYPE(qlonglong *)
Q_DECLARE_METATYPE(double *)
Q_DECLARE_METATYPE(QString *)
Q_DECLARE_METATYPE(QStringList *)

// The T pointer held by v, only when v holds exactly a T* (Qt 5 would otherwise cast between
// QObject pointers); null for any other content.
template <typename T> inline T *moxComposerPointer(const QVariant &v)
{
    if (v.userType() != qMetaTypeId<T *>())
        return nullptr;
    return *static_cast<T *const *>(v.constData());
}

template <typename T> inline QVariant moxComposerVariant(T *p)
{
    return QVariant::fromValue<T *>(p);
}

// Registers the value types and their pointers (done once when the library loads; callable again).
void moxComposerRegisterMetaTypes();

// Type-dependent behaviour of the typed ports.
namespace moxComposerValue {

template <typename T> constexpr bool isData = std::is_base_of<moxAbstractData, T>::value;
template <typename T> constexpr bool isMatrix = std::is_base_of<moxMatrix<double>, T>::value;

// QMetaType::typeName of the id, empty for an unknown id.
QString typeName(int type);
// A pointer as a text stream writes it.
QString pointerText(const void *p);

template <typename T> inline moxAbstractData *object(T *p)
{
    if constexpr (isData<T>)
        return p;
    Q_UNUSED(p);
    return nullptr;
}

template <typename T> inline moxMatrix<double> *matrix(T *p)
{
    if constexpr (isMatrix<T>)
        return p;
    Q_UNUSED(p);
    return nullptr;
}

// Data objects and real matrices name themselves; other types by their meta-type name.
template <typename T> inline QString identifier(T *p, int type)
{
    if constexpr (isData<T> || isMatrix<T>) {
        if (p)
            return p->identifier();
    }
    return typeName(type);
}

// The value as text; a null pointer gives an empty text for types described by their value.
template <typename T> inline QString description(T *p)
{
    if constexpr (std::is_same<T, double>::value)
        return p ? QString::number(*p, 'g', 6) : QString();
    else if constexpr (std::is_same<T, long long>::value || std::is_same<T, int>::value)
        return p ? QString::number(*p) : QString();
    else if constexpr (std::is_same<T, bool>::value)
        return p ? QString(*p ? QStringLiteral("1") : QStringLiteral("0")) : QString();
    else if constexpr (std::is_same<T, QString>::value)
        return p ? *p : QString();
    else if constexpr (std::is_same<T, QStringList>::value)
        return p ? p->join(QLatin1Char(' ')) : QString();
    else if constexpr (isData<T> || isMatrix<T>)
        return p ? p->description() : QString();
    else
        return pointerText(p);
}

// A new copy owned by the caller: data objects through clone(), other types through their copy
// constructor.
template <typename T> inline T *copy(T *s)
{
    if constexpr (isData<T>) {
        moxAbstractObject *made = s->clone();
        T *typed = dynamic_cast<T *>(made);
        if (!typed)
            delete made;
        return typed;
    } else {
        return new T(*s);
    }
}

template <typename T> inline void assign(T *target, T *s)
{
    if (target != s)
        *target = *s;
}

} // namespace moxComposerValue

#endif // MOXCOMPOSERMETATYPES_H
