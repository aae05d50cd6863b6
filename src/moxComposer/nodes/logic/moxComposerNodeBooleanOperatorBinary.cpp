/*
 * Computes one bool from two, with a shared base class that owns the ports and the result and
 * eight small subclasses that supply the logic. A subclass's run() hands a two-argument function
 * to runOperation(), which reads both inputs, applies it and stores the answer where the output
 * already points. If either input gives no value, the former result stays.
 */
#include "moxComposerNodeBooleanOperatorBinary.h"
#include "moxComposerNodeBooleanOperatorBinary_p.h"

moxComposerNodeBooleanOperatorBinary::moxComposerNodeBooleanOperatorBinary()
    : d(new moxComposerNodeBooleanOperatorBinaryPrivate)
{
    // lhs is appended before rhs, the order inputLabelHint() counts on: port 0 is lhs and port 1
    // is rhs. For imp and nimp a swap would change the result.
    appendReceiver(&d->lhs);
    appendReceiver(&d->rhs);
    appendEmitter(&d->output);
    // Points the output at the stored result once; runOperation() then only writes the bool. Until
    // a first run with both inputs, the output shows false.
    d->output.setData(&d->result);
}

moxComposerNodeBooleanOperatorBinary::~moxComposerNodeBooleanOperatorBinary()
{
    delete d;
}

QString moxComposerNodeBooleanOperatorBinary::inputLabelHint(int port)
{
    if (port == 0)
        return QStringLiteral("lhs");
    if (port == 1)
        return QStringLiteral("rhs");
    return QStringLiteral("value");
}

QString moxComposerNodeBooleanOperatorBinary::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

// Does the shared work of the subclasses' run(). Operation is a plain function pointer, so a
// lambda passed here must capture nothing.
void moxComposerNodeBooleanOperatorBinary::runOperation(Operation operation)
{
    // Both are read, also where the first alone would decide.
    const bool *lhs = d->lhs.data();
    const bool *rhs = d->rhs.data();
    // One null pointer is enough to skip the operation; the result of the last complete run then
    // stays at the output.
    if (lhs && rhs)
        d->result = operation(*lhs, *rhs);
}

moxComposerNodeBooleanOperatorBinaryAnd::moxComposerNodeBooleanOperatorBinaryAnd() {}

moxComposerNodeBooleanOperatorBinaryAnd::~moxComposerNodeBooleanOperatorBinaryAnd() {}

QString moxComposerNodeBooleanOperatorBinaryAnd::type()
{
    return QStringLiteral("and");
}

QString moxComposerNodeBooleanOperatorBinaryAnd::titleHint()
{
    return QStringLiteral("And");
}

void moxComposerNodeBooleanOperatorBinaryAnd::run()
{
    runOperation([](bool lhs, bool rhs) { return lhs && rhs; });
}

moxComposerNodeBooleanOperatorBinaryOr::moxComposerNodeBooleanOperatorBinaryOr() {}

moxComposerNodeBooleanOperatorBinaryOr::~moxComposerNodeBooleanOperatorBinaryOr() {}

QString moxComposerNodeBooleanOperatorBinaryOr::type()
{
    return QStringLiteral("or");
}

QString moxComposerNodeBooleanOperatorBinaryOr::titleHint()
{
    return QStringLiteral("Or");
}

void moxComposerNodeBooleanOperatorBinaryOr::run()
{
    runOperation([](bool lhs, bool rhs) { return lhs || rhs; });
}

moxComposerNodeBooleanOperatorBinaryXor::moxComposerNodeBooleanOperatorBinaryXor() {}

moxComposerNodeBooleanOperatorBinaryXor::~moxComposerNodeBooleanOperatorBinaryXor() {}

QString moxComposerNodeBooleanOperatorBinaryXor::type()
{
    return QStringLiteral("xor");
}

QString moxComposerNodeBooleanOperatorBinaryXor::titleHint()
{
    return QStringLiteral("Xor");
}

void moxComposerNodeBooleanOperatorBinaryXor::run()
{
    // Written out by cases, it equals lhs != rhs: true and false give true, true and true give
    // false.
    runOperation([](bool lhs, bool rhs) { return (lhs && !rhs) || (!lhs && rhs); });
}

moxComposerNodeBooleanOperatorBinaryNand::moxComposerNodeBooleanOperatorBinaryNand() {}

moxComposerNodeBooleanOperatorBinaryNand::~moxComposerNodeBooleanOperatorBinaryNand() {}

QString moxComposerNodeBooleanOperatorBinaryNand::type()
{
    return QStringLiteral("nand");
}

QString moxComposerNodeBooleanOperatorBinaryNand::titleHint()
{
    return QStringLiteral("Nand");
}

void moxComposerNodeBooleanOperatorBinaryNand::run()
{
    // False for true and true, true for the other three pairs.
    runOperation([](bool lhs, bool rhs) { return !(lhs && rhs); });
}

moxComposerNodeBooleanOperatorBinaryNor::moxComposerNodeBooleanOperatorBinaryNor() {}

moxComposerNodeBooleanOperatorBinaryNor::~moxComposerNodeBooleanOperatorBinaryNor() {}

QString moxComposerNodeBooleanOperatorBinaryNor::type()
{
    return QStringLiteral("nor");
}

QString moxComposerNodeBooleanOperatorBinaryNor::titleHint()
{
    return QStringLiteral("Nor");
}

void moxComposerNodeBooleanOperatorBinaryNor::run()
{
    // True for false and false, false for the other three pairs.
    runOperation([](bool lhs, bool rhs) { return !(lhs || rhs); });
}

moxComposerNodeBooleanOperatorBinaryXnor::moxComposerNodeBooleanOperatorBinaryXnor() {}

moxComposerNodeBooleanOperatorBinaryXnor::~moxComposerNodeBooleanOperatorBinaryXnor() {}

QString moxComposerNodeBooleanOperatorBinaryXnor::type()
{
    return QStringLiteral("xnor");
}

QString moxComposerNodeBooleanOperatorBinaryXnor::titleHint()
{
    return QStringLiteral("Xnor");
}

void moxComposerNodeBooleanOperatorBinaryXnor::run()
{
    // The opposite of xor: equal inputs give true, so false and false give true as well.
    runOperation([](bool lhs, bool rhs) { return (lhs && rhs) || (!lhs && !rhs); });
}

moxComposerNodeBooleanOperatorBinaryImp::moxComposerNodeBooleanOperatorBinaryImp() {}

moxComposerNodeBooleanOperatorBinaryImp::~moxComposerNodeBooleanOperatorBinaryImp() {}

QString moxComposerNodeBooleanOperatorBinaryImp::type()
{
    return QStringLiteral("imp");
}

QString moxComposerNodeBooleanOperatorBinaryImp::titleHint()
{
    return QStringLiteral("Imp");
}

void moxComposerNodeBooleanOperatorBinaryImp::run()
{
    // With lhs false the answer is true whatever rhs is; true and false is the one pair that gives
    // false.
    runOperation([](bool lhs, bool rhs) { return !lhs || rhs; });
}

moxComposerNodeBooleanOperatorBinaryNimp::moxComposerNodeBooleanOperatorBinaryNimp() {}

moxComposerNodeBooleanOperatorBinaryNimp::~moxComposerNodeBooleanOperatorBinaryNimp() {}

QString moxComposerNodeBooleanOperatorBinaryNimp::type()
{
    return QStringLiteral("nimp");
}

QString moxComposerNodeBooleanOperatorBinaryNimp::titleHint()
{
    return QStringLiteral("Nimp");
}

void moxComposerNodeBooleanOperatorBinaryNimp::run()
{
    // The exact opposite of imp: true for lhs true and rhs false, false for the other three pairs.
    runOperation([](bool lhs, bool rhs) { return lhs && !rhs; });
}
