#ifndef MOXCOMPOSERSCENENOTE_H
#define MOXCOMPOSERSCENENOTE_H

// A free text note of a composite, editable in place, centred on its position.

#include <QGraphicsItem>
#include <QString>

class moxComposerSceneNode;
class moxComposerSceneNotePrivate;

class moxComposerSceneNote : public QGraphicsItem
{
public:
    moxComposerSceneNote();
    ~moxComposerSceneNote() override;

    QString text() const;
    void setText(const QString &text);
    // The top-left corner stays.
    void setSize(const QSizeF &size);
    moxComposerSceneNode *parent() const;
    void setParent(moxComposerSceneNode *parent);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    Q_DISABLE_COPY(moxComposerSceneNote)
    moxComposerSceneNotePrivate *d;
};

#endif // MOXCOMPOSERSCENENOTE_H
