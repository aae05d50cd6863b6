#ifndef MOXCOMPOSERFACTORY_H
#define MOXCOMPOSERFACTORY_H

// The registry of the framework's node types: makes a node from its type string for the scene's
// commands and the composition reader. The application's factory overrides create() and falls
// back to it.

#include <QObject>
#include <QString>

class moxComposerNode;

class moxComposerFactory : public QObject
{
    Q_OBJECT

public:
    moxComposerFactory();
    ~moxComposerFactory() override;

public slots:
    // A new node that the caller owns; null for a type string no node answers.
    virtual moxComposerNode *create(const QString &type);

private:
    // The create tests of the array families, each null when none of its types matches.
    moxComposerNode *createArrayData(const QString &type);
    moxComposerNode *createArrayScalar(const QString &type);
    moxComposerNode *createArrayMeta(const QString &type);
};

#endif // MOXCOMPOSERFACTORY_H
