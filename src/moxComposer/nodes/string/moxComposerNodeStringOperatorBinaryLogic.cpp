/*
 * Compares two strings and shows a boolean. The base class owns the ports and the result; a
 * derived node's run hands its predicate to runOperation, which fetches both operands and stores
 * the answer where the output points.
 */
#include "moxComposerNodeStringOperatorBinaryLogic.h"
#include "moxComposerNodeStringOperatorBinaryLogic_p.h"

moxComposerNodeStringOperatorBinaryLogic::moxComposerNodeStringOperatorBinaryLogic()
    : d(new moxComposerNodeStringOperatorBinaryLogicPrivate)
{
    appendReceiver(&d->lhs);
    appendReceiver(&d->rhs);
    appendEmitter(&d->output);
    d->output.setData(&d->result);
}

moxComposerNodeStringOperatorBinaryLogic::~moxComposerNodeStringOperatorBinaryLogic()
{
    delete d;
}

QString moxComposerNodeStringOperatorBinaryLogic::inputLabelHint(int port)
{
    if (port == 0)
        return QStringLiteral("lhs");
    if (port == 1)
        return QStringLiteral("rhs");
    return QStringLiteral("port");
}

QString moxComposerNodeStringOperatorBinaryLogic::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("boolean");
}

void moxComposerNodeStringOperatorBinaryLogic::runOperation(Operation operation)
{
    const QString *lhs = d->lhs.data();
    const QString *rhs = d->rhs.data();
    // With either operand absent the last answer stays, so after a true comparison the output
    // remains true until both are present again.
    if (lhs && rhs)
        d->result = operation(*lhs, *rhs);
}

moxComposerNodeStringOperatorBinaryLogicEquality::moxComposerNodeStringOperatorBinaryLogicEquality() {}

moxComposerNodeStringOperatorBinaryLogicEquality::~moxComposerNodeStringOperatorBinaryLogicEquality() {}

QString moxComposerNodeStringOperatorBinaryLogicEquality::type()
{
    return QStringLiteral("string_equality");
}

QString moxComposerNodeStringOperatorBinaryLogicEquality::titleHint()
{
    return QStringLiteral("String equality");
}

void moxComposerNodeStringOperatorBinaryLogicEquality::run()
{
    // Must stay free of captures to convert to the function pointer. "Ab" and "ab" give false; a
    // null and an empty QString compare equal and give true.
    runOperation([](const QString &lhs, const QString &rhs) { return lhs == rhs; });
}
