#ifndef ARRAYFIXTURES_H
#define ARRAYFIXTURES_H

// Fixtures of the array node tests: sources that feed arrays, numbers and data arrays into a node's
// ports, reads of what a node's outputs carry, and the log lines of a run without their dates.

#include "evaluationFixtures.h"
#include "nodeFixtures.h"

#include <moxComposer/moxComposerNodeLeaf>
#include <moxContainer/moxContainerVectorWrapper>

#include <QVector>
#include <QtTest>

#include <memory>

typedef QVector<double> tstReals;
Q_DECLARE_METATYPE(tstReals)

inline moxContainerVector<double> containerOf(const tstReals &items)
{
    moxContainerVector<double> result;
    for (double item : items)
        result.append(item);
    return result;
}

inline tstReals realsOf(const moxContainerVector<double> *array)
{
    tstReals result;
    if (!array)
        return result;
    for (long long i = 0; i < array->count(); ++i)
        result.append(array->at(i));
    return result;
}

// An upstream node's array output over an array that the test owns.
struct tstArraySource
{
    explicit tstArraySource(const tstReals &items = tstReals()) : array(containerOf(items))
    {
        out.setData(&array);
    }
    moxContainerVector<double> array;
    moxComposerTransmitterEmitterVector<double> out;
};

// A variant output that carries a value of its own (an invalid value connects nothing).
struct tstValueSource
{
    explicit tstValueSource(const QVariant &value = QVariant()) { out.setData(value); }
    moxComposerTransmitterVariant out;
};

struct tstIntegerSource
{
    explicit tstIntegerSource(long long v = 0) : value(v) { out.setData(&value); }
    long long value;
    moxComposerTransmitterEmitter<long long> out;
};

inline void connectValue(tstValueSource &source, moxComposerNode *node, int port)
{
    if (source.out.variant().isValid())
        QVERIFY(link(&source.out, input(node, port)));
}

template <typename T> moxContainerVector<T> *publishedArray(moxComposerNode *node, int port)
{
    auto *emitter = dynamic_cast<moxComposerTransmitterEmitterVector<T> *>(output(node, port));
    return emitter ? emitter->data() : nullptr;
}

inline moxAbstractContainerWrapper *publishedWrapper(moxComposerNode *node, int port)
{
    auto *variant = dynamic_cast<moxComposerTransmitterVariant *>(output(node, port));
    return variant ? variant->containerFromEmitter() : nullptr;
}

// The lines written so far, as "<LEVEL> - <message>" with the blanks of the stream trimmed.
inline QStringList logLines(const tstLogCapture &capture)
{
    QStringList lines;
    for (const QString &line : tstWithoutEvaluatorLines(capture.messages()))
        lines << line.simplified();
    return lines;
}

inline QStringList asLogLines(const QStringList &lines)
{
    QStringList result;
    for (const QString &line : lines)
        result << line.simplified();
    return result;
}

#endif // ARRAYFIXTURES_H
