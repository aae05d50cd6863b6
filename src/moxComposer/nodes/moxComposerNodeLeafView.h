#ifndef MOXCOMPOSERNODELEAFVIEW_H
#define MOXCOMPOSERNODELEAFVIEW_H

// A leaf bound to one view implementation chosen by name from the framework's view factory; the view belongs
// to the view factory, which the leaf asks to remove it.

#include "moxComposerNodeLeaf.h"

#include <QString>
#include <QStringList>

class moxAbstractView;
class moxComposerNodeLeafViewPrivate;

class moxComposerNodeLeafView : public moxComposerNodeLeaf
{
public:
    moxComposerNodeLeafView();
    ~moxComposerNodeLeafView() override;

    virtual bool isAbstractView() const = 0;
    virtual QString abstractViewType() const = 0;

    // True only after the last createView call made a new object.
    bool implementationHasChanged() const;
    QString currentImplementation() const;
    QStringList implementations() const;

    // Empty name or "Choose implementation": null, the current object stays. The current name:
    // the current object. Otherwise the current object goes and the factory makes the new one.
    moxAbstractView *createView(const QString &implementation);
    moxAbstractView *view() const;

private:
    moxComposerNodeLeafViewPrivate *d;
};

#endif // MOXCOMPOSERNODELEAFVIEW_H
