#ifndef KELVARACOMPOSERNODETABLE_H
#define KELVARACOMPOSERNODETABLE_H

// What every application node states once: its type string, title and port labels with one of
// the three label forms. Beside it the few steps that all nodes repeat: the level-tested log
// line, the test of a required port and the pick-up of a process of the node's interface.

#include <moxComposer/moxComposerNodeLeafProcess>
#include <moxComposer/moxComposerTransmitterReceiver>
#include <moxComposer/moxComposerTransmitterReceiverVector>
#include <moxCore/moxAbstractProcess.h>
#include <moxLog/moxLogLevel.h>

#include <QString>
#include <QStringList>

#include <initializer_list>

class moxComposerNode;

class kelvaraComposerNodeTable
{
public:
    enum LabelForm
    {
        // Other indexes: the framework node's label (the label set for the port, else "port").
        FrameworkLabel = 1,
        // Other indexes: "input" or "output".
        GenericLabel = 2,
        // One label for index 0, the second label of the list for every other index.
        FirstAndOthers = 3
    };

    kelvaraComposerNodeTable(const char *type, const char *title, std::initializer_list<const char *> inputs,
                             std::initializer_list<const char *> outputs, LabelForm form = FrameworkLabel);

    QString type() const { return m_type; }
    QString title() const { return m_title; }
    QStringList inputs() const { return m_inputs; }
    QStringList outputs() const { return m_outputs; }
    LabelForm form() const { return m_form; }

    QString inputLabel(moxComposerNode *node, int port) const;
    QString outputLabel(moxComposerNode *node, int port) const;

    // One log line at the level, written only when the logger's level admits it.
    static void log(moxLog::Level level, const QString &message);

private:
    QString label(const QStringList &labels, int port, const QString &other) const;

    QString m_type;
    QString m_title;
    QStringList m_inputs;
    QStringList m_outputs;
    LabelForm m_form;
};

// True when the port is connected and its source carries a value: a source that published
// nothing counts as unconnected.
template <typename T> inline bool kelvaraComposerCarries(moxComposerTransmitterReceiver<T> &port)
{
    return !port.isEmpty() && port.dataFromEmitter() != nullptr;
}

template <typename T> inline bool kelvaraComposerCarries(moxComposerTransmitterReceiverVector<T> &port)
{
    return !port.isEmpty() && port.constData() != nullptr;
}

// The node's process taken as the interface; null when no implementation was chosen or the chosen
// one is of another interface. Read anew on every run, so a replaced process is never used.
template <typename Interface> inline Interface *kelvaraComposerProcess(moxComposerNodeLeafProcess *node)
{
    return qobject_cast<Interface *>(node->process());
}

// update() of the node's process; a failure is one Warn line naming the node and the
// implementation, and the results are read all the same.
int kelvaraComposerUpdate(moxComposerNodeLeafProcess *node, moxAbstractProcess *process);

// The type, title and label hints of a node class, answered from its table.
#define KELVARA_COMPOSER_NODE_TABLE(Class, table)                                                            \
    QString Class::type()                                                                                    \
    {                                                                                                        \
        return (table).type();                                                                               \
    }                                                                                                        \
    QString Class::titleHint()                                                                               \
    {                                                                                                        \
        return (table).title();                                                                              \
    }                                                                                                        \
    QString Class::inputLabelHint(int port)                                                                  \
    {                                                                                                        \
        return (table).inputLabel(this, port);                                                               \
    }                                                                                                        \
    QString Class::outputLabelHint(int port)                                                                 \
    {                                                                                                        \
        return (table).outputLabel(this, port);                                                              \
    }

#endif // KELVARACOMPOSERNODETABLE_H
