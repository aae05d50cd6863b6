#ifndef MOXCOMPOSERGRAPHVIEW_H
#define MOXCOMPOSERGRAPHVIEW_H

// The plain view in which an execution graph is shown.

#include <QGraphicsView>

class moxComposerGraphViewPrivate;

class moxComposerGraphView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit moxComposerGraphView(QWidget *parent = nullptr);
    ~moxComposerGraphView() override;

private:
    moxComposerGraphViewPrivate *d;
};

#endif // MOXCOMPOSERGRAPHVIEW_H
