#ifndef MOXITEMVIEW_H
#define MOXITEMVIEW_H

// The item browser's pages: the item list and the description page, stacked. A click on an item slides
// its description in; "Back" slides the list back.

#include <QEasingCurve>
#include <QStackedWidget>

class moxItemDesc;
class moxItemList;
class moxItemViewPrivate;

class moxItemView : public QStackedWidget
{
    Q_OBJECT

public:
    enum Direction
    {
        LeftToRight = 0,
        RightToLeft = 1,
        TopToBottom = 2,
        BottomToTop = 3,
        Automatic = 4
    };
    Q_ENUM(Direction)

    explicit moxItemView(QWidget *parent = nullptr);
    ~moxItemView() override;

    moxItemList *list() const;
    moxItemDesc *desc() const;
    // The list paints its cards in the dark look; the description page keeps its look.
    void setDark();
    // True while a slide runs; slide requests meanwhile are ignored.
    bool isSliding() const;

signals:
    void animationFinished();

protected slots:
    void onItemClicked(const QString &description);
    void setSpeed(int speed);
    void setAnimation(QEasingCurve::Type type);
    void setVerticalMode(bool vertical = true);
    void setWrap(bool wrap);
    void slideInNext();
    void slideInPrev();
    void slideInIdx(int index, moxItemView::Direction direction = Automatic);
    void animationDoneSlot();

private:
    Q_DISABLE_COPY(moxItemView)
    void slideInWidget(QWidget *next, Direction direction);

    moxItemViewPrivate *d;
};

#endif
