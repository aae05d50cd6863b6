#ifndef MOXCOMPOSERNODELEAFPROCESS_H
#define MOXCOMPOSERNODELEAFPROCESS_H

// A leaf bound to one process implementation chosen by name from the framework's process factory;
// the leaf owns the object.

#include "moxComposerNodeLeaf.h"

#include <QString>
#include <QStringList>

class moxAbstractProcess;
class moxComposerNodeLeafProcessPrivate;

class moxComposerNodeLeafProcess : public moxComposerNodeLeaf
{
public:
    moxComposerNodeLeafProcess();
    ~moxComposerNodeLeafProcess() override;

    virtual bool isAbstractProcess() const = 0;
    virtual QString abstractProcessType() const = 0;

    // True only after the last createProcess call made a new object.
    bool implementationHasChanged() const;
    QString currentImplementation() const;
    QStringList implementations() const;

    // Empty name or "Choose implementation": null, the current object stays. The current name:
    // the current object. Otherwise the current object goes and the factory makes the new one.
    moxAbstractProcess *createProcess(const QString &implementation);
    moxAbstractProcess *process() const;

private:
    moxComposerNodeLeafProcessPrivate *d;
};

#endif // MOXCOMPOSERNODELEAFPROCESS_H
