#ifndef KELVARAVIEWLAYOUT_H
#define KELVARAVIEWLAYOUT_H

// A view cell: one framework view's widget beside its inspector drawer. The cell forwards the drawer's
// export request to the view and its full-screen request as switchFullScreen(cell, flag).

#include <QFrame>

class kelvaraViewLayoutPrivate;
class kelvaraViewSettings;
class moxAbstractView;

class kelvaraViewLayout : public QFrame
{
    Q_OBJECT

public:
    explicit kelvaraViewLayout(QWidget *parent = nullptr);
    // Gives the view's widget back (hidden, without parent) when it still exists and is still the cell's.
    ~kelvaraViewLayout() override;

    // Shows the view (not owned) after the drawer; a view set before gives its widget back.
    void setView(moxAbstractView *view);
    moxAbstractView *view() const;
    void showSettings(bool visible);
    // Reloads the current inspector's fields from the view; nothing without an inspector.
    void updateView();
    bool fullScreenState() const;
    kelvaraViewSettings *settings() const;

signals:
    void switchFullScreen(kelvaraViewLayout *cell, bool fullScreen);

protected slots:
    void onSwitchFullScreen(bool fullScreen);

private:
    Q_DISABLE_COPY(kelvaraViewLayout)
    void giveBackWidget();
    kelvaraViewLayoutPrivate *d;
};

#endif
