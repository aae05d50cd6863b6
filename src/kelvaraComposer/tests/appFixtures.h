#ifndef APPFIXTURES_H
#define APPFIXTURES_H

// Fixtures of the application node tests: a source leaf that publishes a value of any transmitted
// type (null too), the factory-made node under test, and its run with the logger at a level.

#include "nodeFixtures.h"

#include <kelvaraComposer/kelvaraComposerFactory>
#include <kelvaraComposer/kelvaraComposerMetaTypes>
#include <moxComposer/moxComposerNodeLeaf>
#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterEmitterVector>

#include <memory>

// A leaf with one output that publishes the pointer it was given; it owns nothing.
template <typename T> class tstSource : public moxComposerNodeLeaf
{
public:
    explicit tstSource(T *value = nullptr)
    {
        appendEmitter(&emitter);
        emitter.setData(value);
    }
    QString type() override { return QStringLiteral("tstSource"); }
    void set(T *value) { emitter.setData(value); }

    moxComposerTransmitterEmitter<T> emitter;
};

// The same for a container port.
template <typename T> class tstVectorSource : public moxComposerNodeLeaf
{
public:
    explicit tstVectorSource(moxContainerVector<T> *value = nullptr)
    {
        appendEmitter(&emitter);
        emitter.setData(value);
    }
    QString type() override { return QStringLiteral("tstVectorSource"); }

    moxComposerTransmitterEmitterVector<T> emitter;
};

// A source that owns a value of its own, for numbers and texts.
template <typename T> class tstValue : public tstSource<T>
{
public:
    explicit tstValue(const T &value = T()) : tstSource<T>(), value(value) { this->set(&this->value); }
    T value;
};

// One factory for the whole test program (a second one logs its refused registrations).
inline kelvaraComposerFactory &tstFactory()
{
    static kelvaraComposerFactory factory;
    return factory;
}

// A node made by the factory, as its leaf class.
template <typename Node = moxComposerNodeLeaf> std::unique_ptr<Node> tstMake(const QString &type)
{
    moxComposerNode *node = tstFactory().create(type);
    Node *typed = dynamic_cast<Node *>(node);
    if (!typed)
        delete node;
    return std::unique_ptr<Node>(typed);
}

// Connects the source's output 0 to input port of the node.
inline bool tstFeed(moxComposerNode &source, moxComposerNode *node, int port)
{
    return link(output(&source, 0), input(node, port));
}

// A source that publishes nothing, of the type a port of the node expects; null for a type this
// helper does not know.
inline std::unique_ptr<moxComposerNode> tstNullSourceFor(moxComposerTransmitter *port)
{
    if (port->kind() == moxComposerTransmitter::ReceiverContainer)
        return std::make_unique<tstVectorSource<double>>();
    const int type = port->dataType();
#define TST_NULL_SOURCE(T)                                                                                   \
    if (type == qMetaTypeId<T>())                                                                            \
        return std::make_unique<tstSource<T>>();
    TST_NULL_SOURCE(double)
    TST_NULL_SOURCE(long long)
    TST_NULL_SOURCE(QString)
    TST_NULL_SOURCE(QStringList)
    TST_NULL_SOURCE(Spot)
    TST_NULL_SOURCE(PowerPlant)
    TST_NULL_SOURCE(PowerArray)
    TST_NULL_SOURCE(Tax)
    TST_NULL_SOURCE(Utility)
    TST_NULL_SOURCE(Wealth)
    TST_NULL_SOURCE(Emission)
    TST_NULL_SOURCE(Control)
    TST_NULL_SOURCE(Optimizer)
    TST_NULL_SOURCE(kelvaraData)
    TST_NULL_SOURCE(kelvaraReferencePeriod)
    TST_NULL_SOURCE(kelvaraStructuredGrid)
    TST_NULL_SOURCE(kelvaraStructuredGridBoundary)
    TST_NULL_SOURCE(kelvaraSparseMatrix)
    TST_NULL_SOURCE(kelvaraPlotCurves)
    TST_NULL_SOURCE(QVector<double>)
    TST_NULL_SOURCE(QList<QVector<double>>)
    TST_NULL_SOURCE(StdMapStringDouble)
    TST_NULL_SOURCE(moxAbstractView)
    TST_NULL_SOURCE(kelvaraPlotHistogram)
#undef TST_NULL_SOURCE
    return nullptr;
}

// True when no output of the node publishes a value.
inline bool tstPublishesNothing(moxComposerNode *node)
{
    for (moxComposerTransmitter *port : node->emitters()) {
        if (port->kind() == moxComposerTransmitter::EmitterContainer) {
            if (port->container())
                return false;
            continue;
        }
        const QVariant &value = port->variant();
        if (value.isValid() && *static_cast<void *const *>(value.constData()) != nullptr)
            return false;
    }
    return true;
}

#endif // APPFIXTURES_H
