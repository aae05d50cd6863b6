#ifndef MOXVIEWLAYOUTITEMPROXY_H
#define MOXVIEWLAYOUTITEMPROXY_H

// The frame of a split view layout leaf that holds the widget of at most one view of the view factory.

#include <QFrame>

class moxAbstractView;
class moxViewLayoutItemProxyPrivate;

class moxViewLayoutItemProxy : public QFrame
{
    Q_OBJECT

public:
    explicit moxViewLayoutItemProxy(QWidget *parent = nullptr);
    // A view widget still shown here is given back without parent, hidden; the view keeps it.
    ~moxViewLayoutItemProxy() override;

    // The view shown, or null; null too once the view was deleted (by the view factory's remove).
    moxAbstractView *view() const;
    // Shows the view's widget here, taking it out of the proxy that showed it before. A null view or
    // one without widget does nothing.
    void setView(moxAbstractView *view);

signals:
    void focusedIn();
    void focusedOut();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    Q_DISABLE_COPY(moxViewLayoutItemProxy)
    moxViewLayoutItemProxyPrivate *d;
    friend class moxViewLayoutItemProxyPrivate;
};

#endif
