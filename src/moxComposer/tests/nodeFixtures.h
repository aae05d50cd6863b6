/*
 * Recording doubles write one line per recorded call into a shared list and add to a shared count
 * per identifier when they are destroyed, so a test can compare the exact order of calls and check
 * who was deleted. A test first registers the doubles, which puts two names of each kind into the
 * singleton factories, and code that creates objects through those factories then gets them. The
 * record is static and outlives a single case, so it has to be cleared between cases that compare
 * it. The port helpers connect, disconnect and look up a node's ports, and read a published value
 * back by its type.
 */
#ifndef NODEFIXTURES_H
#define NODEFIXTURES_H

// Fixtures of the node tests: a data type, processes and a view that record the calls they get
// and count their deletions, registered with the framework factories; small helpers on ports.

#include "transmitterFixtures.h"

#include <moxComposer/moxComposerNode>
#include <moxCore/moxAbstractDataFactory>
#include <moxCore/moxAbstractProcess>
#include <moxCore/moxAbstractProcessFactory>
#include <moxCore/moxAbstractView>
#include <moxCore/moxAbstractViewFactory>
#include <moxMath/moxVector>

#include <QPointer>
#include <QStringList>
#include <QWidget>

// Calls seen by the recording objects, in order, and the deletions per identifier.
struct tstRecord
{
    // The list is a local static returned by reference, so all sources that include this header
    // within one program share the same record.
    static QStringList &calls()
    {
        static QStringList list;
        return list;
    }
    static QMap<QString, int> &deleted()
    {
        static QMap<QString, int> map;
        return map;
    }
    // Objects still alive at this point add their deletion to the emptied map later, so delete
    // those of the previous case before clearing.
    static void clear()
    {
        calls().clear();
        deleted().clear();
    }
};

class tstRecordData : public moxAbstractData
{
    Q_OBJECT

public:
    explicit tstRecordData(const QString &identifier = QStringLiteral("tstRecordData"))
        : m_identifier(identifier)
    {
    }
    // The map creates a missing entry as 0, so the first deletion of an identifier gives 1.
    ~tstRecordData() override { tstRecord::deleted()[m_identifier] += 1; }
    QString identifier() const override { return m_identifier; }
    QString description() const override { return QStringLiteral("record data"); }
    using moxAbstractData::setParameter;
    // Overriding some overloads would hide the others of the base; the using line above keeps them
    // callable. The same holds for the other using lines of these classes.
    void setParameter(const QString &parameter) override
    {
        tstRecord::calls() << "setParameter(QString) " + parameter;
    }
    // The elements are joined by commas: 1 and 2.5 are recorded as "setParameter(moxVector)
    // 1,2.5". An empty vector leaves just the prefix with its trailing space.
    void setParameter(moxVectorReal parameter) override
    {
        QStringList items;
        for (unsigned int i = 0; i < parameter.size(); ++i)
            items << QString::number(parameter[i]);
        tstRecord::calls() << "setParameter(moxVector) " + items.join(QLatin1Char(','));
    }
    void update() override { tstRecord::calls() << QStringLiteral("update()"); }

private:
    QString m_identifier;
};

class tstRecordProcess : public moxAbstractProcess
{
    Q_OBJECT

public:
    explicit tstRecordProcess(const QString &identifier = QStringLiteral("tstRecordProcess"))
        : m_identifier(identifier)
    {
    }
    ~tstRecordProcess() override { tstRecord::deleted()[m_identifier] += 1; }
    QString identifier() const override { return m_identifier; }
    // The file is not opened: any path is recorded and reported as read.
    bool read(const QString &file) override
    {
        tstRecord::calls() << "read " + file;
        return true;
    }
    using moxAbstractProcess::setParameter;
    void setParameter(int data, int channel) override
    {
        tstRecord::calls() << QStringLiteral("setParameter(int,int) %1 %2").arg(data).arg(channel);
    }
    void setParameter(double data) override
    {
        tstRecord::calls() << QStringLiteral("setParameter(double) %1").arg(data);
    }
    using moxAbstractProcess::setInput;
    void setInput(moxAbstractData *data) override { tstRecord::calls() << "setInput " + name(data); }
    // The channel follows the object name, so data named "a" on channel 1 gives "setInput a 1",
    // while the overload without a channel gives "setInput a".
    void setInput(moxAbstractData *data, int channel) override
    {
        tstRecord::calls() << QStringLiteral("setInput %1 %2").arg(name(data)).arg(channel);
    }
    int update() override
    {
        tstRecord::calls() << QStringLiteral("update()");
        return result;
    }
    using moxAbstractProcess::data;
    // The same address is returned for every channel. It points into this object, so it is valid
    // only while the process lives, and a later change of real shows through it.
    void *data(int channel) override
    {
        tstRecord::calls() << QStringLiteral("data(%1)").arg(channel);
        return hasReal ? &real : nullptr;
    }
    using moxAbstractProcess::output;
    // The pointer is handed out as the test set it; this class never deletes it.
    moxAbstractData *output() override
    {
        tstRecord::calls() << QStringLiteral("output()");
        return out;
    }

    // These public fields are set by the test to choose what update(), data() and output() give
    // back.
    int result = 0;
    bool hasReal = true;
    double real = 2.5;
    moxAbstractData *out = nullptr;

private:
    // Data is recorded by its object name, so a test must name its data objects to tell them
    // apart; null is written as "null".
    static QString name(moxAbstractData *data) { return data ? data->objectName() : QStringLiteral("null"); }
    QString m_identifier;
};

class tstRecordView : public moxAbstractView
{
    Q_OBJECT

public:
    explicit tstRecordView(const QString &identifier = QStringLiteral("tstRecordView"))
        : m_identifier(identifier)
    {
    }
    ~tstRecordView() override
    {
        // The QPointer turns null if the widget was already deleted, for example by a parent
        // widget, and deleting null does nothing, so the widget is not deleted twice.
        delete m_widget;
        tstRecord::deleted()[m_identifier] += 1;
    }
    QString identifier() const override { return m_identifier; }
    QString content() const override { return QStringLiteral("content of ") + objectName(); }
    QWidget *widget() override { return m_widget; }
    void setHeadPosition(moxVector3D<double> p) override
    {
        tstRecord::calls() << "setHeadPosition " + text(p);
    }
    void setHeadOrientation(moxQuaternion<double> q) override
    {
        // Only component 0 of the quaternion is recorded.
        tstRecord::calls() << QStringLiteral("setHeadOrientation %1").arg(q[0]);
    }
    void setUpperLeft(moxVector3D<double> p) override { tstRecord::calls() << "setUpperLeft " + text(p); }
    void setLowerLeft(moxVector3D<double> p) override { tstRecord::calls() << "setLowerLeft " + text(p); }
    void setLowerRight(moxVector3D<double> p) override { tstRecord::calls() << "setLowerRight " + text(p); }
    using moxAbstractView::setData;
    void setData(moxAbstractData *data) override
    {
        // The parentheses are needed because + binds tighter than the conditional operator.
        tstRecord::calls() << "setData " + (data ? data->objectName() : QStringLiteral("null"));
    }

private:
    // Only the first component is written: (1, 2, 3) gives "1", so test points must differ in
    // their first component.
    static QString text(const moxVector3D<double> &p) { return QStringLiteral("%1").arg(p[0]); }
    QString m_identifier;
    // The widget is made together with the view, so a QApplication must exist before a view is
    // created.
    QPointer<QWidget> m_widget = new QWidget;
};

// Two implementations of each kind, under the framework's interface names.
inline void registerRecorders()
{
    // The factories are singletons, so the flag keeps a second call from registering the same
    // names again.
    static bool done = false;
    if (done)
        return;
    done = true;
    moxAbstractDataFactory *data = moxAbstractDataFactory::instance();
    data->registerDataType(
        QStringLiteral("tstRecordData"), []() -> moxAbstractData * { return new tstRecordData; },
        QStringLiteral("moxAbstractData"));
    // The same class is registered under a second name, which is also passed as identifier, so
    // identifier() matches the registered name and deletions are counted apart.
    data->registerDataType(
        QStringLiteral("tstOtherData"),
        []() -> moxAbstractData * { return new tstRecordData(QStringLiteral("tstOtherData")); },
        QStringLiteral("moxAbstractData"));
    moxAbstractProcessFactory *process = moxAbstractProcessFactory::instance();
    process->registerProcessType(
        QStringLiteral("tstRecordProcess"), []() -> moxAbstractProcess * { return new tstRecordProcess; },
        QStringLiteral("moxAbstractProcess"));
    process->registerProcessType(
        QStringLiteral("tstOtherProcess"),
        []() -> moxAbstractProcess * { return new tstRecordProcess(QStringLiteral("tstOtherProcess")); },
        QStringLiteral("moxAbstractProcess"));
    moxAbstractViewFactory *view = moxAbstractViewFactory::instance();
    view->registerViewType(
        QStringLiteral("tstRecordView"), []() -> moxAbstractView * { return new tstRecordView; },
        QStringLiteral("moxAbstractView"));
    view->registerViewType(
        QStringLiteral("tstOtherView"),
        []() -> moxAbstractView * { return new tstRecordView(QStringLiteral("tstOtherView")); },
        QStringLiteral("moxAbstractView"));
}

// Connects an output port to an input port as an edge does.
inline bool link(moxComposerTransmitter *from, moxComposerTransmitter *to)
{
    moxComposerTransmitterLinkList valid;
    moxComposerTransmitterLinkList invalid;
    // Success is judged by the two lists rather than by the return value: at least one valid link
    // and no invalid one.
    moxComposerTransmitter::onTransmittersConnected(from, to, valid, invalid);
    return !valid.isEmpty() && invalid.isEmpty();
}

inline bool unlink(moxComposerTransmitter *from, moxComposerTransmitter *to)
{
    moxComposerTransmitterLinkList links;
    return moxComposerTransmitter::onTransmittersDisconnected(from, to, links);
}

inline moxComposerTransmitter *input(moxComposerNode *node, int port)
{
    // A port number outside the list gives null instead of an assertion.
    return node->receivers().value(port, nullptr);
}

inline moxComposerTransmitter *output(moxComposerNode *node, int port)
{
    return node->emitters().value(port, nullptr);
}

// The value an output publishes, read as T (null when it publishes none).
template <typename T> T *published(moxComposerNode *node, int port)
{
    // The cast succeeds only for an emitter of exactly T: an emitter of int read as double gives
    // null, and so does a port that does not exist.
    auto *emitter = dynamic_cast<moxComposerTransmitterEmitter<T> *>(output(node, port));
    return emitter ? emitter->data() : nullptr;
}

#endif // NODEFIXTURES_H
