#ifndef MOXVIEWLAYOUTITEM_H
#define MOXVIEWLAYOUTITEM_H

// One node of a split view layout: a leaf showing at most one view above a footer (name field, "Horzt",
// "Vertc", "Maxmz", "Close"), or an item split in two child items.

#include <moxCore/moxAbstractView>

#include <QFrame>
#include <QList>

class moxViewLayout;
class moxViewLayoutItemPrivate;
class moxViewLayoutItemProxy;

class moxViewLayoutItem : public QFrame
{
    Q_OBJECT

public:
    explicit moxViewLayoutItem(moxViewLayoutItem *parent = nullptr);
    ~moxViewLayoutItem() override;

    // The parent item (null for the root), the children (null for a leaf), the owning layout.
    moxViewLayoutItem *parent() const;
    moxViewLayoutItem *first() const;
    moxViewLayoutItem *second() const;
    moxViewLayout *layout() const;
    // The leaf's proxy; null while the item is split.
    moxViewLayoutItemProxy *proxy() const;
    void setLayout(moxViewLayout *layout);

    void setOrientation(Qt::Orientation orientation);
    void setSizes(const QList<int> &sizes);

    // The first of the splitter's sizes, the footer's height, and the handle size the arrangements
    // count with (7 pixels).
    int canvasHeight() const;
    int footerHeight() const;
    int handleHeight() const;
    int handleWidth() const;

    // Emits focused(view) when this item is the root of its tree.
    void notify(moxAbstractView *view);

signals:
    void focused(moxAbstractView *view);

public slots:
    void clear();
    void split();
    void unsplit();
    void maximize();

protected slots:
    void close();
    void horzt();
    void vertc();
    void maxmz();
    void onFocusedIn();
    void onFocusedOut();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    Q_DISABLE_COPY(moxViewLayoutItem)
    moxViewLayoutItemPrivate *d;
    friend class moxViewLayoutItemPrivate;
    friend class moxViewLayoutItemProxyPrivate;
};

#endif
