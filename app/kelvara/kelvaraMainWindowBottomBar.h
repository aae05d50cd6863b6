#ifndef KELVARAMAINWINDOWBOTTOMBAR_H
#define KELVARAMAINWINDOWBOTTOMBAR_H

// The bar below the window's content: the product icon, the full-screen toggle and a size grip.

#include <QToolBar>

class QAction;
class kelvaraMainWindowBottomBarPrivate;

class kelvaraMainWindowBottomBar : public QToolBar
{
    Q_OBJECT

public:
    explicit kelvaraMainWindowBottomBar(QWidget *parent = nullptr);
    ~kelvaraMainWindowBottomBar() override;

    QAction *fullScreenAction() const;

public slots:
    // "Show fullscreen" and "Restore view" in turn; the text carries the state.
    void setIconFullScreen();

signals:
    void switchFullScreen();

private:
    Q_DISABLE_COPY(kelvaraMainWindowBottomBar)
    kelvaraMainWindowBottomBarPrivate *d;
};

#endif
