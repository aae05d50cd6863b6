#ifndef MOXCOMPOSERCOMPASS_H
#define MOXCOMPOSERCOMPASS_H

// A mini-map of the composition scene: the scene scaled to fit when it is larger than the compass,
// the area the main view shows marked (shade, outline, thirds grid, corners); dragging the marked
// area scrolls the main view.

#include <QGraphicsView>

class moxComposerView;
class moxComposerCompassPrivate;

class moxComposerCompass : public QGraphicsView
{
    Q_OBJECT

public:
    explicit moxComposerCompass(QWidget *parent = nullptr);
    ~moxComposerCompass() override;

    // Follows the view, held by a guarded pointer.
    void setView(moxComposerView *view);
    moxComposerView *view() const;
    // The main view's visible area in viewport coordinates, as the last paint computed it.
    QRect visibleRect() const;

public slots:
    // Repaints the scene and the marks.
    void update();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(moxComposerCompass)
    moxComposerCompassPrivate *d;
};

#endif // MOXCOMPOSERCOMPASS_H
