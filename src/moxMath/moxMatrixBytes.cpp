#include "moxMatrix.h"

#include <QDataStream>

namespace {
const int headerSize = 8;
const int itemSize = 8;

void prepare(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
}
} // namespace

template <>
MOXMATH_EXPORT QByteArray *moxMatrix<double>::serialize() const
{
    const unsigned long long n = itemCount();
    if (n == 0)
        return nullptr;
    QByteArray *bytes = new QByteArray;
    QDataStream stream(bytes, QIODevice::WriteOnly);
    prepare(stream);
    stream << quint32(m_rows) << quint32(m_columns);
    const double *items = m_rowTable[0];
    for (unsigned long long k = 0; k < n; ++k)
        stream << items[k];
    return bytes;
}

// Refuses, leaving the matrix untouched, an array that announces no item, does not hold exactly
// the header and rows x columns items, or has a shape the type cannot hold; nothing is allocated
// before the size is checked.
template <>
MOXMATH_EXPORT bool moxMatrix<double>::deserialize(const QByteArray &bytes)
{
    if (bytes.size() < headerSize)
        return false;
    QDataStream stream(bytes);
    prepare(stream);
    quint32 rows = 0;
    quint32 columns = 0;
    stream >> rows >> columns;
    const unsigned long long n = (unsigned long long)rows * columns;
    const unsigned long long held = (unsigned long long)(bytes.size() - headerSize);
    if (n == 0 || held % itemSize != 0 || n != held / itemSize)
        return false;
    // A vector, a 3D vector, a quaternion or a square matrix holds only its own shape.
    if (!acceptsShape(rows, columns))
        return false;
    moxMatrix<double> result(rows, columns);
    if (result.itemCount() != n)
        return false;
    double *items = result.m_rowTable[0];
    for (unsigned long long k = 0; k < n; ++k)
        stream >> items[k];
    if (stream.status() != QDataStream::Ok)
        return false;
    swap(result);
    return true;
}
