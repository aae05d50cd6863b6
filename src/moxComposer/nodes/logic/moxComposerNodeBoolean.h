#ifndef MOXCOMPOSERNODEBOOLEAN_H
#define MOXCOMPOSERNODEBOOLEAN_H

// A value the user types in (bool); a value connected to its input replaces it on each run.

#include <moxComposer/moxComposerNodeLeaf>

#include <QString>
#include <QStringList>

class moxComposerNodeBooleanPrivate;

class moxComposerNodeBoolean : public moxComposerNodeLeaf
{
public:
    moxComposerNodeBoolean();
    ~moxComposerNodeBoolean() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

    bool value() const;
    void setValue(bool value);

private:
    moxComposerNodeBooleanPrivate *d;
};

#endif // MOXCOMPOSERNODEBOOLEAN_H
