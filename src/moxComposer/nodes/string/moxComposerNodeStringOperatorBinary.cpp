/*
 * Combines two strings into a third. The base class owns the ports and the result, while a derived
 * node's run passes its function to runOperation, which fetches both operands and lets the
 * function write the result that the output points at.
 */
#include "moxComposerNodeStringOperatorBinary.h"
#include "moxComposerNodeStringOperatorBinary_p.h"

moxComposerNodeStringOperatorBinary::moxComposerNodeStringOperatorBinary()
    : d(new moxComposerNodeStringOperatorBinaryPrivate)
{
    appendReceiver(&d->lhs);
    appendReceiver(&d->rhs);
    appendEmitter(&d->output);
    d->output.setData(&d->result);
}

moxComposerNodeStringOperatorBinary::~moxComposerNodeStringOperatorBinary()
{
    delete d;
}

QString moxComposerNodeStringOperatorBinary::inputLabelHint(int port)
{
    if (port == 0)
        return QStringLiteral("lhs");
    if (port == 1)
        return QStringLiteral("rhs");
    return QStringLiteral("value");
}

QString moxComposerNodeStringOperatorBinary::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

void moxComposerNodeStringOperatorBinary::runOperation(Operation operation)
{
    const QString *lhs = d->lhs.data();
    const QString *rhs = d->rhs.data();
    // Both pointers must be set before they are dereferenced; otherwise the previous result stays.
    // An empty string has a pointer too, so it is combined like any other.
    if (lhs && rhs)
        operation(*lhs, *rhs, d->result);
}

moxComposerNodeStringOperatorBinaryAppend::moxComposerNodeStringOperatorBinaryAppend() {}

moxComposerNodeStringOperatorBinaryAppend::~moxComposerNodeStringOperatorBinaryAppend() {}

QString moxComposerNodeStringOperatorBinaryAppend::type()
{
    return QStringLiteral("append");
}

QString moxComposerNodeStringOperatorBinaryAppend::titleHint()
{
    return QStringLiteral("Append");
}

void moxComposerNodeStringOperatorBinaryAppend::run()
{
    // The lambda captures nothing, which lets it convert to the plain function pointer; "ab" and
    // "c" give "abc".
    runOperation([](const QString &lhs, const QString &rhs, QString &result) { result = lhs + rhs; });
}
