#ifndef ALGEBRAFIXTURES_H
#define ALGEBRAFIXTURES_H

// Fixtures of the vector, matrix, 3D-vector and quaternion node tests: sources written as short
// specs, connected to a node's inputs as edges do, and outputs shown as text.
//
// Specs: "-" leaves the port unconnected; "i:5", "d:2.5" long long and double emitters;
// "I:5", "D:2.5" variants holding the number; "v:1,2,3" a vector (item type from the family);
// "vnull" a vector emitter carrying nothing; "m:1,2;3,4" a square matrix ("m:" empty), "mnull";
// "3:1,0,0" a 3D vector, "3null", "3short:1,2" a 3D-vector emitter carrying two items;
// "q:0,1,0,0", "qnull", "qshort:1" likewise for quaternions.

#include "evaluationFixtures.h"
#include "nodeFixtures.h"

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterVariant>
#include <moxMath/moxMatrixSquared>
#include <moxMath/moxQuaternion>
#include <moxMath/moxVector3D>
#include <moxMath/moxVector>

#include <QStringList>

#include <cmath>
#include <deque>
#include <memory>
#include <vector>

inline QString itemText(long long v)
{
    return QString::number(v);
}

inline QString itemText(double v)
{
    return QString::number(v, 'g', 17);
}

// "1,2,3" for a vector, "1,2;3,4" for a matrix, "[]" for an empty one, "null" for none.
template <typename T> QString show(const moxMatrix<T> *m)
{
    if (!m)
        return QStringLiteral("null");
    if (m->numberOfRows() == 0)
        return QStringLiteral("[]");
    QStringList rows;
    for (unsigned int i = 0; i < m->numberOfRows(); ++i) {
        QStringList items;
        for (unsigned int j = 0; j < m->numberOfColumns(); ++j)
            items << itemText((*m)[i][j]);
        rows << items.join(QLatin1Char(','));
    }
    return rows.join(m->numberOfColumns() == 1 ? QLatin1Char(',') : QLatin1Char(';'));
}

// Integer items are read as integers; a text that is none (2.5, inf, nan) is truncated when it
// fits, else 0.
template <typename T> T itemOf(const QString &text)
{
    if (!std::is_integral<T>::value)
        return T(text.toDouble());
    bool ok = false;
    const long long integer = text.toLongLong(&ok);
    if (ok)
        return T(integer);
    const double real = text.toDouble();
    return std::fabs(real) < 9.2e18 ? T(real) : T(0);
}

template <typename T> QList<T> itemsOf(const QString &text)
{
    QList<T> items;
    for (const QString &item : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        items << itemOf<T>(item);
    return items;
}

template <typename V>
void setItems(V &vector, const QList<typename std::remove_reference<decltype(vector[0])>::type> &items)
{
    if (vector.size() != (unsigned int)items.size())
        vector.allocate(items.size());
    for (int i = 0; i < items.size(); ++i)
        vector[i] = items[i];
}

// Owns the sources of one test and connects them; T is the item type of the family's vectors.
template <typename T> class tstFeed
{
public:
    // The source made for spec, linked to input port of node; false when the link is refused.
    bool feed(moxComposerNode *node, int port, const QString &spec)
    {
        if (spec == QLatin1String("-"))
            return true;
        moxComposerTransmitter *source = make(spec);
        return source && link(source, input(node, port));
    }
    bool feedAll(moxComposerNode *node, const QStringList &specs)
    {
        for (int i = 0; i < specs.size(); ++i) {
            if (!feed(node, i, specs[i]))
                return false;
        }
        return true;
    }

    moxComposerTransmitter *make(const QString &spec)
    {
        const QString kind = spec.section(QLatin1Char(':'), 0, 0);
        const QString text = spec.section(QLatin1Char(':'), 1);
        if (kind == QLatin1String("i"))
            return emitter<long long>(m_integers, text.toLongLong());
        if (kind == QLatin1String("d"))
            return emitter<double>(m_reals, text.toDouble());
        if (kind == QLatin1String("I") || kind == QLatin1String("D")) {
            auto *variant = new moxComposerTransmitterVariant;
            if (kind == QLatin1String("I"))
                variant->setData(QVariant(text.toLongLong()));
            else
                variant->setData(QVariant(text.toDouble()));
            return keep(variant);
        }
        if (kind == QLatin1String("v") || kind == QLatin1String("vnull")) {
            moxVector<T> vector;
            setItems(vector, itemsOf<T>(text));
            return emitter<moxVector<T>>(vectors, vector, kind == QLatin1String("vnull"));
        }
        if (kind == QLatin1String("m") || kind == QLatin1String("mnull")) {
            const QStringList rows = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
            moxMatrixSquared<double> matrix;
            if (!rows.isEmpty())
                matrix.allocate(rows.size());
            for (int i = 0; i < rows.size(); ++i) {
                const QList<double> items = itemsOf<double>(rows[i]);
                for (int j = 0; j < items.size() && j < rows.size(); ++j)
                    matrix[i][j] = items[j];
            }
            return emitter<moxMatrixSquared<double>>(matrices, matrix, kind == QLatin1String("mnull"));
        }
        if (kind.startsWith(QLatin1Char('3'))) {
            moxVector3D<double> vector;
            setItems(vector, itemsOf<double>(text));
            return emitter<moxVector3D<double>>(vectors3D, vector, kind == QLatin1String("3null"));
        }
        if (kind.startsWith(QLatin1Char('q'))) {
            moxQuaternion<double> quaternion;
            setItems(quaternion, itemsOf<double>(text));
            return emitter<moxQuaternion<double>>(quaternions, quaternion, kind == QLatin1String("qnull"));
        }
        qFatal("tstFeed: unknown spec %s", qPrintable(spec));
        return nullptr;
    }

    // The values behind the sources, in the order made; their addresses stay valid.
    std::deque<moxVector<T>> vectors;
    std::deque<moxMatrixSquared<double>> matrices;
    std::deque<moxVector3D<double>> vectors3D;
    std::deque<moxQuaternion<double>> quaternions;
    std::vector<std::unique_ptr<moxComposerTransmitter>> ports;

private:
    template <typename V>
    moxComposerTransmitter *emitter(std::deque<V> &store, const V &value, bool empty = false)
    {
        store.push_back(value);
        auto *port = new moxComposerTransmitterEmitter<V>;
        if (!empty)
            port->setData(&store.back());
        return keep(port);
    }
    moxComposerTransmitter *keep(moxComposerTransmitter *port)
    {
        ports.emplace_back(port);
        return port;
    }
    std::deque<long long> m_integers;
    std::deque<double> m_reals;
};

// The Warn and Error lines written so far, as "W text" and "E text", joined by "|"; the blank
// that the log engine writes after the last item is dropped.
inline QString loggedLines(const tstLogCapture &log)
{
    QStringList lines;
    for (const QString &line : log.messages()) {
        QString text = line.section(QStringLiteral(" - "), 1);
        if (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        if (line.startsWith(QLatin1String("WARN")))
            lines << QStringLiteral("W ") + text;
        else if (line.startsWith(QLatin1String("ERROR")))
            lines << QStringLiteral("E ") + text;
    }
    return lines.join(QLatin1Char('|'));
}

#endif // ALGEBRAFIXTURES_H
