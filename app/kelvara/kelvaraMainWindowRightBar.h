/*
 * Declares a tool bar that adds no signals or slots; it owns its private object through a raw
 * pointer, so copying is disabled.
 */
#ifndef KELVARAMAINWINDOWRIGHTBAR_H
#define KELVARAMAINWINDOWRIGHTBAR_H

// The empty bar right of the window's content.

#include <QToolBar>

class kelvaraMainWindowRightBarPrivate;

class kelvaraMainWindowRightBar : public QToolBar
{
    Q_OBJECT

public:
    explicit kelvaraMainWindowRightBar(QWidget *parent = nullptr);
    ~kelvaraMainWindowRightBar() override;

private:
    Q_DISABLE_COPY(kelvaraMainWindowRightBar)
    kelvaraMainWindowRightBarPrivate *d;
};

#endif
