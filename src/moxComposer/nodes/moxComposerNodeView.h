#ifndef MOXCOMPOSERNODEVIEW_H
#define MOXCOMPOSERNODEVIEW_H

// Any framework view chosen by name: shows its widget (full screen or 1024 x 1024), passes the
// head and screen geometry and hands it every connected data object. Runs in the GUI thread.

#include "moxComposerNodeLeafView.h"

#include <QObject>

class moxComposerNodeViewPrivate;

class moxComposerNodeView : public QObject, public moxComposerNodeLeafView
{
    Q_OBJECT

public:
    moxComposerNodeView();
    ~moxComposerNodeView() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    bool isAbstractView() const override;
    QString abstractViewType() const override;
    void run() override;

private:
    moxComposerNodeViewPrivate *d;
};

#endif // MOXCOMPOSERNODEVIEW_H
