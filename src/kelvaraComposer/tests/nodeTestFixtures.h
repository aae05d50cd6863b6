/*
 * Lets a test drive a node without loading a composition. A tstFeeder creates source ports and
 * links them to the node's receivers, the test runs the node, and output() or outputVector() read
 * what it published. The feeder owns its sources, so it has to live as long as the node reads its
 * inputs. tstLogCapture stands apart: it changes the logger shared by the whole program, and its
 * effect lasts until it is destroyed.
 */
#ifndef NODETESTFIXTURES_H
#define NODETESTFIXTURES_H

// Sources that feed one node's ports, port connection, and a log capture for the node tests.

#include <moxComposer/moxComposerNode>
#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterEmitterVector>
#include <moxComposer/moxComposerTransmitterLinkList>
#include <moxLog/moxLogger>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <list>
#include <memory>

inline bool connectPorts(moxComposerTransmitter *from, moxComposerTransmitter *to)
{
    // The lists serve only to judge the outcome: a link reported as invalid makes the connection
    // fail even when the call returns true.
    moxComposerTransmitterLinkList valid, invalid;
    return moxComposerTransmitter::onTransmittersConnected(from, to, valid, invalid) && invalid.isEmpty();
}

// Values held for the ports of one node: feed() connects a new source of a value to an input;
// feedNull() connects a source that carries nothing.
class tstFeeder
{
public:
    explicit tstFeeder(moxComposerNode *node) : m_node(node) {}

    // The returned pointer leads to the copy that the source publishes, so a test can change the
    // input between runs without connecting again. It is null when the connection fails.
    template <typename T> T *feed(int port, const T &value)
    {
        auto source = std::make_shared<Holder<T>>(value);
        m_sources.push_back(source);
        if (!connectPorts(&source->port, m_node->receivers().value(port)))
            return nullptr;
        return &source->value;
    }
    template <typename T> moxContainerVector<T> *feedVector(int port, const moxContainerVector<T> &value)
    {
        auto source = std::make_shared<VectorHolder<T>>(value);
        m_sources.push_back(source);
        if (!connectPorts(&source->port, m_node->receivers().value(port)))
            return nullptr;
        return &source->value;
    }
    // A pointer the test owns, published as it is (null for a source carrying nothing).
    template <typename T> bool feedPointer(int port, T *pointer)
    {
        // Only the pointer is held, so the object must stay alive while the node can read it.
        auto source = std::make_shared<PointerHolder<T>>(pointer);
        m_sources.push_back(source);
        return connectPorts(&source->port, m_node->receivers().value(port));
    }
    template <typename T> bool feedVectorPointer(int port, moxContainerVector<T> *pointer)
    {
        auto source = std::make_shared<VectorPointerHolder<T>>(pointer);
        m_sources.push_back(source);
        return connectPorts(&source->port, m_node->receivers().value(port));
    }

private:
    struct Base
    {
        virtual ~Base() = default;
    };
    template <typename T> struct Holder : Base
    {
        // The port points at the value inside the same object, so a holder must not be copied or
        // moved; make_shared builds it in place. Since value is declared before port, it is
        // destroyed after it.
        explicit Holder(const T &v) : value(v) { port.setData(&value); }
        T value;
        moxComposerTransmitterEmitter<T> port;
    };
    template <typename T> struct VectorHolder : Base
    {
        explicit VectorHolder(const moxContainerVector<T> &v) : value(v) { port.setData(&value); }
        moxContainerVector<T> value;
        moxComposerTransmitterEmitterVector<T> port;
    };
    template <typename T> struct PointerHolder : Base
    {
        explicit PointerHolder(T *p) { port.setData(p); }
        moxComposerTransmitterEmitter<T> port;
    };
    template <typename T> struct VectorPointerHolder : Base
    {
        explicit VectorPointerHolder(moxContainerVector<T> *p) { port.setData(p); }
        moxComposerTransmitterEmitterVector<T> port;
    };
    moxComposerNode *m_node;
    std::list<std::shared_ptr<Base>> m_sources;
};

// The published value of output port of node, as T (null when nothing was emitted).
template <typename T> inline T *output(moxComposerNode *node, int port)
{
    // A port number out of range and a port of another type both end as a null emitter here, so a
    // null result does not prove that the node ran without publishing.
    auto *emitter = dynamic_cast<moxComposerTransmitterEmitter<T> *>(node->emitters().value(port));
    return emitter ? emitter->data() : nullptr;
}
template <typename T> inline moxContainerVector<T> *outputVector(moxComposerNode *node, int port)
{
    auto *emitter = dynamic_cast<moxComposerTransmitterEmitterVector<T> *>(node->emitters().value(port));
    return emitter ? emitter->data() : nullptr;
}

// While alive, the logger runs at the given level into a temporary file; messages() gives the lines
// as "<LEVEL> - <message>".
class tstLogCapture
{
public:
    explicit tstLogCapture(moxLog::Level level = moxLog::Trace)
        : m_path(m_dir.filePath(QStringLiteral("capture.log"))), m_former(moxLogger::instance()->level())
    {
        moxLogger::instance()->setLevel(level);
        moxLogger::instance()->attachFile(m_path);
    }
    ~tstLogCapture()
    {
        // The file is detached here because the temporary directory is removed with the members,
        // after this body has run.
        moxLogger::instance()->detachFile(m_path);
        moxLogger::instance()->setLevel(m_former);
    }
    QStringList messages() const
    {
        QFile file(m_path);
        QStringList result;
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return result;
        const QStringList lines =
            QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            // Drops the middle field: in "WARN - x - text" the separators are at 4 and 8, so
            // left(4) and mid(11) give "WARN - text". Further separators belong to the message and
            // stay.
            const int first = line.indexOf(QStringLiteral(" - "));
            const int second = line.indexOf(QStringLiteral(" - "), first + 3);
            result << line.left(first) + QStringLiteral(" - ") + line.mid(second + 3);
        }
        return result;
    }
    bool contains(const QString &part) const
    {
        // The file is read again on each call, so lines logged since the last one count. The part
        // is matched against the shortened line and may include the level.
        for (const QString &line : messages()) {
            if (line.contains(part))
                return true;
        }
        return false;
    }

private:
    Q_DISABLE_COPY(tstLogCapture)
    QTemporaryDir m_dir;
    // Declared after m_dir because its initialiser asks m_dir for the path.
    QString m_path;
    moxLog::Level m_former;
};

#endif
