/*
 * Computes one bool from one, with a base class that owns the ports and the stored result and a
 * subclass that supplies the negation through runOperation().
 */
#include "moxComposerNodeBooleanOperatorUnary.h"
#include "moxComposerNodeBooleanOperatorUnary_p.h"

moxComposerNodeBooleanOperatorUnary::moxComposerNodeBooleanOperatorUnary()
    : d(new moxComposerNodeBooleanOperatorUnaryPrivate)
{
    appendReceiver(&d->input);
    appendEmitter(&d->output);
    // The output keeps pointing at result, so a run only has to write the bool.
    d->output.setData(&d->result);
}

moxComposerNodeBooleanOperatorUnary::~moxComposerNodeBooleanOperatorUnary()
{
    delete d;
}

QString moxComposerNodeBooleanOperatorUnary::inputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

QString moxComposerNodeBooleanOperatorUnary::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

void moxComposerNodeBooleanOperatorUnary::runOperation(Operation operation)
{
    // A null pointer means no value came in; the former result then stays, which is false before
    // the first value.
    if (const bool *value = d->input.data())
        d->result = operation(*value);
}

moxComposerNodeBooleanOperatorUnaryNot::moxComposerNodeBooleanOperatorUnaryNot() {}

moxComposerNodeBooleanOperatorUnaryNot::~moxComposerNodeBooleanOperatorUnaryNot() {}

QString moxComposerNodeBooleanOperatorUnaryNot::type()
{
    return QStringLiteral("not");
}

QString moxComposerNodeBooleanOperatorUnaryNot::titleHint()
{
    return QStringLiteral("Not");
}

void moxComposerNodeBooleanOperatorUnaryNot::run()
{
    // The lambda captures nothing, so it converts to the function pointer runOperation() takes.
    runOperation([](bool value) { return !value; });
}
