/*
 * Declares a base node that owns the ports and the comparison step, and leaf classes that add only
 * a type name, a title and a predicate. A subclass implements run by passing its predicate to
 * runComparison, so it has no need to reach the private data.
 */
#ifndef MOXCOMPOSERNODENUMBERCOMPARATOR_H
#define MOXCOMPOSERNODENUMBERCOMPARATOR_H

// Two numbers compared as reals (IEEE rules: NaN compares false, but for "not equal"); the
// boolean result lives in the node and the output shows it.

#include <moxComposer/moxComposerNodeLeaf>

#include <QString>

// Only declared here, so that includers of this header do not depend on the transmitter types.
class moxComposerNodeNumberComparatorPrivate;

class moxComposerNodeNumberComparator : public moxComposerNodeLeaf
{
public:
    moxComposerNodeNumberComparator();
    ~moxComposerNodeNumberComparator() override;

    // Port 0 is the left operand and port 1 the right one; another index gets a generic label.
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    using Comparison = bool (*)(double lhs, double rhs);
    // Stores the outcome only when both ports give a value. The pointer type admits plain
    // functions and captureless lambdas, so a comparison carries no state between runs.
    void runComparison(Comparison comparison);

private:
    // The destructor deletes the raw pointer d, so a copied node would delete it a second time.
    Q_DISABLE_COPY(moxComposerNodeNumberComparator)
    moxComposerNodeNumberComparatorPrivate *d;
};

// lhs == rhs.
class moxComposerNodeNumberComparatorEqual : public moxComposerNodeNumberComparator
{
public:
    moxComposerNodeNumberComparatorEqual();
    ~moxComposerNodeNumberComparatorEqual() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// lhs != rhs.
class moxComposerNodeNumberComparatorNotequal : public moxComposerNodeNumberComparator
{
public:
    moxComposerNodeNumberComparatorNotequal();
    ~moxComposerNodeNumberComparatorNotequal() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// lhs > rhs.
class moxComposerNodeNumberComparatorGt : public moxComposerNodeNumberComparator
{
public:
    moxComposerNodeNumberComparatorGt();
    ~moxComposerNodeNumberComparatorGt() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// lhs < rhs.
class moxComposerNodeNumberComparatorLt : public moxComposerNodeNumberComparator
{
public:
    moxComposerNodeNumberComparatorLt();
    ~moxComposerNodeNumberComparatorLt() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// lhs >= rhs.
class moxComposerNodeNumberComparatorGte : public moxComposerNodeNumberComparator
{
public:
    moxComposerNodeNumberComparatorGte();
    ~moxComposerNodeNumberComparatorGte() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// lhs <= rhs.
class moxComposerNodeNumberComparatorLte : public moxComposerNodeNumberComparator
{
public:
    moxComposerNodeNumberComparatorLte();
    ~moxComposerNodeNumberComparatorLte() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

#endif // MOXCOMPOSERNODENUMBERCOMPARATOR_H
