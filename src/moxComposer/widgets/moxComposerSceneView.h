#ifndef MOXCOMPOSERSCENEVIEW_H
#define MOXCOMPOSERSCENEVIEW_H

// A tree view of a scene model, always fully expanded; a row selected in the tree becomes the
// scene's selection without the scene telling its listeners.

#include <QTreeView>

class moxComposerScene;
class moxComposerSceneViewPrivate;

class moxComposerSceneView : public QTreeView
{
    Q_OBJECT

public:
    explicit moxComposerSceneView(QWidget *parent = nullptr);
    ~moxComposerSceneView() override;

    void setScene(moxComposerScene *scene);
    moxComposerScene *scene() const;
    // Expansions done since construction; one per turn of the event loop at most.
    int expansions() const;

    // The tree's reset; the whole tree is expanded once the event loop turns.
    void reset() override;

public slots:
    void clearSelection();

protected slots:
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    Q_DISABLE_COPY(moxComposerSceneView)
    moxComposerSceneViewPrivate *d;
};

#endif // MOXCOMPOSERSCENEVIEW_H
