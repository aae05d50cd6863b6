#ifndef MOXCOMPOSERCOMPASS_H
#define MOXCOMPOSERCOMPASS_H

// A mini-map of the composition scene: the whole scene scaled to fit, with the part that the main
// view shows framed.

#include <QGraphicsView>
#include <QPointer>

class moxComposerView;

class moxComposerCompass : public QGraphicsView
{
    Q_OBJECT

public:
    explicit moxComposerCompass(QWidget *parent = nullptr);
    ~moxComposerCompass() override;

    // Follows the view, held by a guarded pointer.
    void setView(moxComposerView *view);
    moxComposerView *view() const;

public slots:
    void fit();

protected:
    void drawForeground(QPainter *painter, const QRectF &rect) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<moxComposerView> m_view;
};

#endif // MOXCOMPOSERCOMPASS_H
