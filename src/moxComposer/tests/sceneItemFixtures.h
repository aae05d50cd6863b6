#ifndef SCENEITEMFIXTURES_H
#define SCENEITEMFIXTURES_H

// Fixtures of the scene item tests: leaves with counted ports, an offscreen view whose viewport
// points are scene points (for mouse gestures), and a plain render of a scene area.

#include "graphFixtures.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QtTest>

inline tstLeaf *tstPortLeaf(tstComposition &c, const QString &name, int inputs, int outputs)
{
    auto *leaf = c.own(new tstLeaf(name));
    for (int i = 0; i < inputs; ++i)
        leaf->addInput<long long>();
    for (int i = 0; i < outputs; ++i)
        leaf->addOutput<long long>(&leaf->integer);
    return leaf;
}

// A scene shown in a view at scale 1, its scene rectangle fixed at the viewport's top-left, so
// that a scene point is the viewport point of the same coordinates.
class tstSceneView
{
public:
    tstSceneView()
    {
        scene.setSceneRect(0, 0, 1000, 800);
        view.setScene(&scene);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view.resize(1000, 800);
        view.show();
    }
    ~tstSceneView()
    {
        // Items belong to their tests.
        const QList<QGraphicsItem *> items = scene.items();
        for (QGraphicsItem *item : items) {
            if (!item->parentItem())
                scene.removeItem(item);
        }
    }
    QPoint at(const QPointF &scenePoint) const { return view.mapFromScene(scenePoint); }
    void press(const QPointF &p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(view.viewport(), button, Qt::NoModifier, at(p));
    }
    void release(const QPointF &p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(view.viewport(), button, Qt::NoModifier, at(p));
    }
    // QTest::mouseMove holds no button: a move with the button held is made by hand.
    void drag(const QPointF &p, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        QMouseEvent move(QEvent::MouseMove, at(p), view.viewport()->mapToGlobal(at(p)), Qt::NoButton, buttons,
                         Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
    }
    // Press, moves in steps, release.
    void dragFromTo(const QPointF &from, const QPointF &to, int steps = 4)
    {
        press(from);
        for (int i = 1; i <= steps; ++i)
            drag(from + (to - from) * (double(i) / steps));
        release(to);
    }

    QGraphicsScene scene;
    QGraphicsView view;
};

// The scene area rendered 1:1 on black, without antialiasing, so colours are exact.
inline QImage tstRender(QGraphicsScene &scene, const QRectF &area)
{
    QImage image(area.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    QFont font = painter.font();
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    scene.render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    painter.end();
    return image;
}

// Pixels of exactly that colour inside the rectangle.
inline int tstCount(const QImage &image, const QRect &rect, const QColor &colour)
{
    int n = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (QColor(image.pixel(x, y)).rgb() == colour.rgb())
                ++n;
        }
    }
    return n;
}

#endif // SCENEITEMFIXTURES_H
