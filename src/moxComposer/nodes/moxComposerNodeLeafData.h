#ifndef MOXCOMPOSERNODELEAFDATA_H
#define MOXCOMPOSERNODELEAFDATA_H

// A leaf bound to one data implementation chosen by name from the framework's data factory;
// the leaf owns the object.

#include "moxComposerNodeLeaf.h"

#include <QString>
#include <QStringList>

class moxAbstractData;
class moxComposerNodeLeafDataPrivate;

class moxComposerNodeLeafData : public moxComposerNodeLeaf
{
public:
    moxComposerNodeLeafData();
    ~moxComposerNodeLeafData() override;

    virtual bool isAbstractData() const = 0;
    virtual QString abstractDataType() const = 0;

    // True only after the last createData call made a new object.
    bool implementationHasChanged() const;
    QString currentImplementation() const;
    QStringList implementations() const;

    // Empty name or "Choose implementation": null, the current object stays. The current name:
    // the current object. Otherwise the current object goes and the factory makes the new one.
    moxAbstractData *createData(const QString &implementation);
    moxAbstractData *data() const;

private:
    moxComposerNodeLeafDataPrivate *d;
};

#endif // MOXCOMPOSERNODELEAFDATA_H
