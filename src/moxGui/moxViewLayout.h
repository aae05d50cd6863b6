#ifndef MOXVIEWLAYOUT_H
#define MOXVIEWLAYOUT_H

// A frame in which the user arranges views of the view factory in a recursive two-way split; it keeps
// the current (focused) item and relays focused(view) when a leaf showing a view gains focus.

#include <moxCore/moxAbstractView>

#include <QFrame>

class moxViewLayoutItem;
class moxViewLayoutPrivate;

class moxViewLayout : public QFrame
{
    Q_OBJECT

public:
    explicit moxViewLayout(QWidget *parent = nullptr);
    ~moxViewLayout() override;

    moxViewLayoutItem *root() const;
    // The current item; null when none is, or once the item it named was deleted.
    moxViewLayoutItem *current() const;
    void setCurrent(moxViewLayoutItem *item);

public slots:
    void clear();

signals:
    void focused(moxAbstractView *view);

private:
    Q_DISABLE_COPY(moxViewLayout)
    moxViewLayoutPrivate *d;
};

#endif
