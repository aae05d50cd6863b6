#ifndef MOXCOMPOSERNODESTRINGLIST_H
#define MOXCOMPOSERNODESTRINGLIST_H

// A value the user types in (QStringList); a value connected to its input replaces it on each run.

#include <moxComposer/moxComposerNodeLeaf>

#include <QString>
#include <QStringList>

class moxComposerNodeStringListPrivate;

class moxComposerNodeStringList : public moxComposerNodeLeaf
{
public:
    moxComposerNodeStringList();
    ~moxComposerNodeStringList() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

    QStringList value() const;
    void setValue(const QStringList &value);

private:
    moxComposerNodeStringListPrivate *d;
};

#endif // MOXCOMPOSERNODESTRINGLIST_H
