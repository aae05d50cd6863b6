#ifndef MOXANCHOREDBAR_H
#define MOXANCHOREDBAR_H

// A tool bar 23 pixels high whose right end is a grip: dragging it changes the parent's maximum width.

#include <QToolBar>

class moxAnchoredBarPrivate;

class moxAnchoredBar : public QToolBar
{
    Q_OBJECT

public:
    // Width of the grip at the right end, in pixels.
    static const int GripWidth = 23;

    explicit moxAnchoredBar(QWidget *parent = nullptr);
    ~moxAnchoredBar() override;

    bool isDragEnabled() const;
    QSize sizeHint() const override;

public slots:
    void setDragEnabled(bool enabled);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Q_DISABLE_COPY(moxAnchoredBar)
    moxAnchoredBarPrivate *d;
};

#endif
