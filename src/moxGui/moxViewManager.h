#ifndef MOXVIEWMANAGER_H
#define MOXVIEWMANAGER_H

// A view list beside a split view layout.

#include <QFrame>

class moxViewManagerPrivate;

class moxViewManager : public QFrame
{
    Q_OBJECT

public:
    explicit moxViewManager(QWidget *parent = nullptr);
    ~moxViewManager() override;

public slots:
    // Empties the list and collapses the layout to one empty leaf.
    void clear();

private:
    Q_DISABLE_COPY(moxViewManager)
    moxViewManagerPrivate *d;
};

#endif
