#ifndef MOXVIEWLISTCONTROL_H
#define MOXVIEWLISTCONTROL_H

// Three buttons, "Horizontal", "Vertical" and "Grid", that arrange every view of a view list in a split
// view layout at once.

#include <QFrame>

class moxViewLayout;
class moxViewList;
class moxViewListControlPrivate;

class moxViewListControl : public QFrame
{
    Q_OBJECT

public:
    explicit moxViewListControl(QWidget *parent = nullptr);
    ~moxViewListControl() override;

    void setLayout(moxViewLayout *layout);
    void setList(moxViewList *list);

protected slots:
    // Side by side, one above the other, or a grid filled breadth first with alternating orientations.
    void onLayoutHorizontally();
    void onLayoutVertically();
    void onLayoutGrid();

private:
    Q_DISABLE_COPY(moxViewListControl)
    moxViewListControlPrivate *d;
};

#endif
