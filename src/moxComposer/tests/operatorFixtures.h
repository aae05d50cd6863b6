#ifndef OPERATORFIXTURES_H
#define OPERATORFIXTURES_H

// Harness of the operator node tests: source leaves holding one value, sinks with a chosen copy
// policy, edges made and removed through the ports' own connection calls, the exact published value
// of an output, and the ports and labels of a node as text.

#include "evaluationFixtures.h"
#include "transmitterFixtures.h"

#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerNodeLeaf>

#include <QMetaType>
#include <QStringList>

#include <cmath>
#include <cstring>
#include <memory>

// A number as a source gives it: an integer (4) or a real (6), on a typed emitter (as the value nodes
// publish) or on a variant's own value (as the operator nodes publish); type 0 is no source at all.
struct tstNumber
{
    int type = 0;
    long long integer = 0;
    double real = 0.0;
    bool onVariant = false;
};
Q_DECLARE_METATYPE(tstNumber)

inline tstNumber integer(long long value, bool onVariant = false)
{
    tstNumber n;
    n.type = QMetaType::LongLong;
    n.integer = value;
    n.onVariant = onVariant;
    return n;
}

inline tstNumber real(double value, bool onVariant = false)
{
    tstNumber n;
    n.type = QMetaType::Double;
    n.real = value;
    n.onVariant = onVariant;
    return n;
}

inline tstNumber none()
{
    return tstNumber();
}

inline tstNumber boolean(bool value)
{
    tstNumber n;
    n.type = QMetaType::Bool;
    n.integer = value ? 1 : 0;
    return n;
}

// Bit for bit, so that the sign of zero shows; any NaN matches any NaN.
inline bool sameNumber(const tstNumber &a, const tstNumber &b)
{
    if (a.type != b.type)
        return false;
    if (a.type == QMetaType::LongLong || a.type == QMetaType::Bool)
        return a.integer == b.integer;
    if (a.type == QMetaType::Double) {
        if (std::isnan(a.real) || std::isnan(b.real))
            return std::isnan(a.real) && std::isnan(b.real);
        return std::memcmp(&a.real, &b.real, sizeof(double)) == 0;
    }
    return true;
}

inline QString numberText(const tstNumber &n)
{
    if (n.type == QMetaType::LongLong)
        return QStringLiteral("integer %1").arg(n.integer);
    if (n.type == QMetaType::Double)
        return QStringLiteral("real %1").arg(n.real, 0, 'g', 17);
    if (n.type == QMetaType::Bool)
        return n.integer ? QStringLiteral("true") : QStringLiteral("false");
    return QStringLiteral("nothing");
}

// A source leaf: one port holding one value that the test may change between runs.
class tstSourceLeaf
{
public:
    explicit tstSourceLeaf(const tstNumber &n) : number(n)
    {
        if (n.onVariant) {
            auto *variant = new moxComposerTransmitterVariant;
            variant->setDataTypes({QMetaType::LongLong, QMetaType::Double});
            if (n.type == QMetaType::LongLong)
                variant->setData<long long>(&number.integer);
            else
                variant->setData<double>(&number.real);
            port.reset(variant);
        } else if (n.type == QMetaType::LongLong) {
            auto *emitter = new moxComposerTransmitterEmitter<long long>;
            emitter->setData(&number.integer);
            port.reset(emitter);
        } else {
            auto *emitter = new moxComposerTransmitterEmitter<double>;
            emitter->setData(&number.real);
            port.reset(emitter);
        }
    }
    explicit tstSourceLeaf(bool value) : boolean(value)
    {
        auto *emitter = new moxComposerTransmitterEmitter<bool>;
        emitter->setData(&boolean);
        port.reset(emitter);
    }
    explicit tstSourceLeaf(const QString &value) : text(value)
    {
        auto *emitter = new moxComposerTransmitterEmitter<QString>;
        emitter->setData(&text);
        port.reset(emitter);
    }

    tstNumber number;
    bool boolean = false;
    QString text;
    std::unique_ptr<moxComposerTransmitter> port;
};

inline bool connectPorts(moxComposerTransmitter *from, moxComposerTransmitter *to)
{
    moxComposerTransmitterLinkList valid, invalid;
    return moxComposerTransmitter::onTransmittersConnected(from, to, valid, invalid) && invalid.isEmpty();
}

inline bool disconnectPorts(moxComposerTransmitter *from, moxComposerTransmitter *to)
{
    moxComposerTransmitterLinkList links;
    return moxComposerTransmitter::onTransmittersDisconnected(from, to, links);
}

// A node made by the factory with its sources, kept together so that the sources outlive nothing.
struct tstComposition
{
    std::unique_ptr<moxComposerNodeLeaf> node;
    std::vector<std::unique_ptr<tstSourceLeaf>> sources;

    // Connects a new source to input port; none() leaves the port unconnected.
    bool feed(int port, const tstNumber &n)
    {
        if (n.type == 0)
            return true;
        if (port >= node->receivers().count())
            return false;
        sources.push_back(std::make_unique<tstSourceLeaf>(n));
        return connectPorts(sources.back()->port.get(), node->receivers().value(port));
    }
    template <typename T> bool feedValue(int port, const T &value)
    {
        if (port >= node->receivers().count())
            return false;
        sources.push_back(std::make_unique<tstSourceLeaf>(value));
        return connectPorts(sources.back()->port.get(), node->receivers().value(port));
    }
};

inline std::unique_ptr<moxComposerNodeLeaf> createLeaf(const QString &type)
{
    moxComposerFactory factory;
    moxComposerNode *node = factory.create(type);
    auto *leaf = dynamic_cast<moxComposerNodeLeaf *>(node);
    if (!leaf)
        delete node;
    return std::unique_ptr<moxComposerNodeLeaf>(leaf);
}

// What a number output publishes (its type and the pointed value).
inline tstNumber published(moxComposerTransmitter *output)
{
    const QVariant v = output->variant();
    if (long long *p = moxComposerPointer<long long>(v))
        return integer(*p);
    if (double *p = moxComposerPointer<double>(v))
        return real(*p);
    if (bool *p = moxComposerPointer<bool>(v))
        return boolean(*p);
    return none();
}

// The captured lines as "<LEVEL>: <text>".
inline QStringList logLines(const tstLogCapture &capture)
{
    QStringList result;
    const QStringList lines = tstWithoutEvaluatorLines(capture.messages());
    for (const QString &line : lines) {
        const int cut = line.indexOf(QStringLiteral(" - "));
        result << line.left(cut).trimmed() + QStringLiteral(": ") + line.mid(cut + 3);
    }
    return result;
}

// A sink: a number variant reading an output under a copy policy.
struct tstNumberSink
{
    explicit tstNumberSink(moxComposerTransmitter::DataTransmission policy)
    {
        port.setDataTypes({QMetaType::LongLong, QMetaType::Double});
        port.setDataTransmission(policy);
    }
    tstNumber read()
    {
        if (port.dataType() == QMetaType::LongLong) {
            if (long long *p = port.data<long long>())
                return integer(*p);
        } else if (port.dataType() == QMetaType::Double) {
            if (double *p = port.data<double>())
                return real(*p);
        }
        return none();
    }
    moxComposerTransmitterVariant port;
};

// "<kind> <type>" of a port; a variant gives its accepted types.
inline QString portText(moxComposerTransmitter *t)
{
    if (t->kind() == moxComposerTransmitter::Variant) {
        QStringList types;
        const QList<int> accepted = static_cast<moxComposerTransmitterVariant *>(t)->dataTypes();
        for (int type : accepted)
            types << QString::number(type);
        return QStringLiteral("Variant [%1]").arg(types.join(QLatin1Char(',')));
    }
    return t->kindName() + QLatin1Char(' ') + QString::fromLatin1(QMetaType::typeName(t->dataType()));
}

inline QStringList portsText(const QList<moxComposerTransmitter *> &ports)
{
    QStringList result;
    for (moxComposerTransmitter *t : ports)
        result << portText(t);
    return result;
}

// The labels of ports -1 to count (one past the last).
inline QStringList labels(moxComposerNode *node, int count, bool inputs)
{
    QStringList result;
    for (int i = -1; i <= count; ++i)
        result << (inputs ? node->inputLabelHint(i) : node->outputLabelHint(i));
    return result;
}

#endif // OPERATORFIXTURES_H
