#ifndef MOXCOMPOSERNODESTRING_H
#define MOXCOMPOSERNODESTRING_H

// A value the user types in (QString); a value connected to its input replaces it on each run.

#include <moxComposer/moxComposerNodeLeaf>

#include <QString>
#include <QStringList>

class moxComposerNodeStringPrivate;

class moxComposerNodeString : public moxComposerNodeLeaf
{
public:
    moxComposerNodeString();
    ~moxComposerNodeString() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

    QString value() const;
    void setValue(const QString &value);

private:
    moxComposerNodeStringPrivate *d;
};

#endif // MOXCOMPOSERNODESTRING_H
