#ifndef MOXCOMPOSERNODEREAL_H
#define MOXCOMPOSERNODEREAL_H

// A value the user types in (double); a value connected to its input replaces it on each run.

#include <moxComposer/moxComposerNodeLeaf>

#include <QString>
#include <QStringList>

class moxComposerNodeRealPrivate;

class moxComposerNodeReal : public moxComposerNodeLeaf
{
public:
    moxComposerNodeReal();
    ~moxComposerNodeReal() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

    double value() const;
    void setValue(double value);

private:
    moxComposerNodeRealPrivate *d;
};

#endif // MOXCOMPOSERNODEREAL_H
