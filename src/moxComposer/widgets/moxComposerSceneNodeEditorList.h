#ifndef MOXCOMPOSERSCENENODEEDITORLIST_H
#define MOXCOMPOSERSCENENODEEDITORLIST_H

// A list of ports in the node inspector: editing an item relabels its port, its check box shows
// or hides it; a loop port takes its twins in the other blocks of its control along.

#include <QListWidget>

class moxComposerScenePort;

class moxComposerSceneNodeEditorList : public QListWidget
{
    Q_OBJECT

public:
    explicit moxComposerSceneNodeEditorList(QWidget *parent = nullptr);
    ~moxComposerSceneNodeEditorList() override;

    void addInputPort(moxComposerScenePort *port);
    void addOutputPort(moxComposerScenePort *port);
    QSize sizeHint() const override;

public slots:
    void onItemChanged(QListWidgetItem *item);
    void onItemClicked(QListWidgetItem *item);
};

#endif // MOXCOMPOSERSCENENODEEDITORLIST_H
