/*
 * Feeds two numeric inputs through one comparison and sends out a bool. The base constructor
 * accepts integers and reals on both ports and ties the output to the node's own result field, so
 * a run only has to overwrite that field. The subclasses supply a type name, a title and a
 * captureless lambda, while runComparison does the reading, the check for missing values and the
 * store.
 */
#include "moxComposerNodeNumberComparator.h"
#include "moxComposerNodeNumberComparator_p.h"

moxComposerNodeNumberComparator::moxComposerNodeNumberComparator()
    : d(new moxComposerNodeNumberComparatorPrivate)
{
    const QList<int> numbers{QMetaType::LongLong, QMetaType::Double};
    d->lhs.setDataTypes(numbers);
    d->rhs.setDataTypes(numbers);
    appendReceiver(&d->lhs);
    appendReceiver(&d->rhs);
    appendEmitter(&d->output);
    // Done once: the output is given the address of the field, so the store in runComparison needs
    // no further setData.
    d->output.setData(&d->result);
}

moxComposerNodeNumberComparator::~moxComposerNodeNumberComparator()
{
    delete d;
}

QString moxComposerNodeNumberComparator::inputLabelHint(int port)
{
    if (port == 0)
        return QStringLiteral("lhs");
    if (port == 1)
        return QStringLiteral("rhs");
    // Reached only for an index other than the two registered inputs.
    return QStringLiteral("value");
}

QString moxComposerNodeNumberComparator::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

void moxComposerNodeNumberComparator::runComparison(Comparison comparison)
{
    // Integers are read as doubles too, so beyond 2^53 neighbours can merge: 9007199254740993
    // compares equal to 9007199254740992.
    double *lhs = d->lhs.data<double>();
    double *rhs = d->rhs.data<double>();
    // A missing value on either side keeps the previous result, which is false before the first
    // complete run.
    if (!lhs || !rhs)
        return;
    d->result = comparison(*lhs, *rhs);
}

moxComposerNodeNumberComparatorEqual::moxComposerNodeNumberComparatorEqual() {}

moxComposerNodeNumberComparatorEqual::~moxComposerNodeNumberComparatorEqual() {}

QString moxComposerNodeNumberComparatorEqual::type()
{
    return QStringLiteral("equal");
}

QString moxComposerNodeNumberComparatorEqual::titleHint()
{
    return QStringLiteral("Equal");
}

void moxComposerNodeNumberComparatorEqual::run()
{
    // Exact, without a tolerance: 0.1 + 0.2 against 0.3 gives false, as the sum is
    // 0.30000000000000004.
    runComparison([](double lhs, double rhs) { return lhs == rhs; });
}

moxComposerNodeNumberComparatorNotequal::moxComposerNodeNumberComparatorNotequal() {}

moxComposerNodeNumberComparatorNotequal::~moxComposerNodeNumberComparatorNotequal() {}

QString moxComposerNodeNumberComparatorNotequal::type()
{
    return QStringLiteral("notequal");
}

QString moxComposerNodeNumberComparatorNotequal::titleHint()
{
    return QStringLiteral("Notequal");
}

void moxComposerNodeNumberComparatorNotequal::run()
{
    runComparison([](double lhs, double rhs) { return lhs != rhs; });
}

moxComposerNodeNumberComparatorGt::moxComposerNodeNumberComparatorGt() {}

moxComposerNodeNumberComparatorGt::~moxComposerNodeNumberComparatorGt() {}

QString moxComposerNodeNumberComparatorGt::type()
{
    return QStringLiteral("gt");
}

QString moxComposerNodeNumberComparatorGt::titleHint()
{
    return QStringLiteral("Gt");
}

void moxComposerNodeNumberComparatorGt::run()
{
    runComparison([](double lhs, double rhs) { return lhs > rhs; });
}

moxComposerNodeNumberComparatorLt::moxComposerNodeNumberComparatorLt() {}

moxComposerNodeNumberComparatorLt::~moxComposerNodeNumberComparatorLt() {}

QString moxComposerNodeNumberComparatorLt::type()
{
    return QStringLiteral("lt");
}

QString moxComposerNodeNumberComparatorLt::titleHint()
{
    return QStringLiteral("Lt");
}

void moxComposerNodeNumberComparatorLt::run()
{
    runComparison([](double lhs, double rhs) { return lhs < rhs; });
}

moxComposerNodeNumberComparatorGte::moxComposerNodeNumberComparatorGte() {}

moxComposerNodeNumberComparatorGte::~moxComposerNodeNumberComparatorGte() {}

QString moxComposerNodeNumberComparatorGte::type()
{
    return QStringLiteral("gte");
}

QString moxComposerNodeNumberComparatorGte::titleHint()
{
    return QStringLiteral("Gte");
}

void moxComposerNodeNumberComparatorGte::run()
{
    // Not the negation of the Lt node: with a NaN operand both give false.
    runComparison([](double lhs, double rhs) { return lhs >= rhs; });
}

moxComposerNodeNumberComparatorLte::moxComposerNodeNumberComparatorLte() {}

moxComposerNodeNumberComparatorLte::~moxComposerNodeNumberComparatorLte() {}

QString moxComposerNodeNumberComparatorLte::type()
{
    return QStringLiteral("lte");
}

QString moxComposerNodeNumberComparatorLte::titleHint()
{
    return QStringLiteral("Lte");
}

void moxComposerNodeNumberComparatorLte::run()
{
    // Likewise not the negation of Gt when an operand is NaN.
    runComparison([](double lhs, double rhs) { return lhs <= rhs; });
}
