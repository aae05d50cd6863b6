#ifndef MOXCOMPOSERNODEINTEGER_H
#define MOXCOMPOSERNODEINTEGER_H

// A value the user types in (long long); a value connected to its input replaces it on each run.

#include <moxComposer/moxComposerNodeLeaf>

#include <QString>
#include <QStringList>

class moxComposerNodeIntegerPrivate;

class moxComposerNodeInteger : public moxComposerNodeLeaf
{
public:
    moxComposerNodeInteger();
    ~moxComposerNodeInteger() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

    long long value() const;
    void setValue(long long value);

private:
    moxComposerNodeIntegerPrivate *d;
};

#endif // MOXCOMPOSERNODEINTEGER_H
