#ifndef MOXCOMPOSERVIEW_H
#define MOXCOMPOSERVIEW_H

// The graphics view of a composition scene.

#include <QGraphicsView>

class moxComposerView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit moxComposerView(QWidget *parent = nullptr);
    ~moxComposerView() override;

signals:
    // The visible part of the scene changed (scroll, resize, new scene rectangle).
    void viewChanged();

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
};

#endif // MOXCOMPOSERVIEW_H
