/*
 * Answers type, title and port labels for the node classes from one table each, and runs a node's
 * process with a log line on failure. The KELVARA_COMPOSER_NODE_TABLE macro routes a node's hint
 * methods to inputLabel() and outputLabel(), which settle the out-of-range case by label form and
 * leave the lookup to label().
 */
#include "kelvaraComposerNodeTable.h"

#include <moxComposer/moxComposerNode>
#include <moxLog/moxLog>

namespace {

QStringList toList(std::initializer_list<const char *> labels)
{
    QStringList list;
    for (const char *label : labels)
        list << QString::fromUtf8(label);
    return list;
}

} // namespace

kelvaraComposerNodeTable::kelvaraComposerNodeTable(const char *type, const char *title,
                                                   std::initializer_list<const char *> inputs,
                                                   std::initializer_list<const char *> outputs,
                                                   LabelForm form)
    : m_type(QString::fromUtf8(type)), m_title(QString::fromUtf8(title)), m_inputs(toList(inputs)),
      m_outputs(toList(outputs)), m_form(form)
{
}

// FirstAndOthers ignores the range: port 0 gets the first label and any other port the second, or
// an empty string if the list has none. The other forms return other when the port lies outside
// the list.
QString kelvaraComposerNodeTable::label(const QStringList &labels, int port, const QString &other) const
{
    if (m_form == FirstAndOthers) {
        if (port == 0)
            return labels.value(0);
        return labels.value(1);
    }
    if (port >= 0 && port < labels.size())
        return labels.at(port);
    return other;
}

QString kelvaraComposerNodeTable::inputLabel(moxComposerNode *node, int port) const
{
    // With five input labels, port 4 gets the last one and port 5 gets "input".
    if (m_form == GenericLabel)
        return label(m_inputs, port, QStringLiteral("input"));
    // The qualified call bypasses the node's own override, which comes back to this table and
    // would recurse without end.
    if (m_form == FrameworkLabel && (port < 0 || port >= m_inputs.size()))
        return node->moxComposerNode::inputLabelHint(port);
    return label(m_inputs, port, QString());
}

QString kelvaraComposerNodeTable::outputLabel(moxComposerNode *node, int port) const
{
    if (m_form == GenericLabel)
        return label(m_outputs, port, QStringLiteral("output"));
    if (m_form == FrameworkLabel && (port < 0 || port >= m_outputs.size()))
        return node->moxComposerNode::outputLabelHint(port);
    return label(m_outputs, port, QString());
}

void kelvaraComposerNodeTable::log(moxLog::Level level, const QString &message)
{
    MOX_LOG_STATEMENT(level).noquote() << message;
}

// A nonzero result counts as failure. It is logged and still returned, so the caller decides
// whether to go on.
int kelvaraComposerUpdate(moxComposerNodeLeafProcess *node, moxAbstractProcess *process)
{
    const int result = process->update();
    if (result != 0) {
        kelvaraComposerNodeTable::log(moxLog::Warn,
                                      QStringLiteral("update of implementation %1 failed in %2 node (%3)")
                                          .arg(node->currentImplementation(), node->titleHint())
                                          .arg(result));
    }
    return result;
}
