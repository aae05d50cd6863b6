#ifndef MOXCOMPOSERSCENENOTE_H
#define MOXCOMPOSERSCENENOTE_H

// A free text note of a composite, editable in place, centred on its position; dragged by its
// bottom-right grip it resizes, dragged elsewhere it moves.

#include <QGraphicsItem>
#include <QString>

class QGraphicsTextItem;
class moxComposerSceneNode;
class moxComposerSceneNotePrivate;

class moxComposerSceneNote : public QGraphicsItem
{
public:
    moxComposerSceneNote();
    ~moxComposerSceneNote() override;

    QString text() const;
    void setText(const QString &text);
    // The top-left corner stays; the text wraps at the new width.
    void setSize(const QSizeF &size);
    QRectF rect() const;
    QGraphicsTextItem *textItem() const;

    moxComposerSceneNode *parent() const;
    void setParent(moxComposerSceneNode *parent);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    Q_DISABLE_COPY(moxComposerSceneNote)
    moxComposerSceneNotePrivate *d;
};

#endif // MOXCOMPOSERSCENENOTE_H
