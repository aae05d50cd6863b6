#ifndef MOXCOMPOSERVIEW_H
#define MOXCOMPOSERVIEW_H

// The graphics view of a composition scene: drops from the node library, rubber-band selection,
// Control+wheel zoom kept between scales 0.1 and 1, and the "Find node" action (standard Find
// shortcut) that opens the search dialog.

#include <QGraphicsView>

class QAction;
class moxComposerSearchDialog;
class moxComposerViewPrivate;

class moxComposerView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit moxComposerView(QWidget *parent = nullptr);
    ~moxComposerView() override;

    // "Find node"; the view holds it itself, so Ctrl+F works in the view.
    QAction *searchAction() const;
    // Null until the first search.
    moxComposerSearchDialog *searchDialog() const;
    // Moves the visible area by (dx, dy) scene units.
    void scroll(int dx, int dy);

public slots:
    void search();

signals:
    void scrolled();
    // The visible part of the scene changed (scroll, resize, new scene rectangle).
    void viewChanged();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Q_DISABLE_COPY(moxComposerView)
    moxComposerViewPrivate *d;
};

#endif // MOXCOMPOSERVIEW_H
