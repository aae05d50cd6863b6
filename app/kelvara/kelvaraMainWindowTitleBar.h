#ifndef KELVARAMAINWINDOWTITLEBAR_H
#define KELVARAMAINWINDOWTITLEBAR_H

// The bar above the window's content: the name of the current project, centred.

#include <QString>
#include <QToolBar>

class QAction;
class QLabel;
class kelvaraMainWindowTitleBarPrivate;

class kelvaraMainWindowTitleBar : public QToolBar
{
    Q_OBJECT

public:
    explicit kelvaraMainWindowTitleBar(QWidget *parent = nullptr);
    ~kelvaraMainWindowTitleBar() override;

    // The file name of the path up to its first dot.
    void setTitle(const QString &path);
    QString title() const;
    QLabel *titleLabel() const;
    // Not placed on the bar; the window connects their signals all the same.
    QAction *minimizeAction() const;
    QAction *maximizeAction() const;
    QAction *quitAction() const;

public slots:
    // "Maximize" and "Unmaximize" in turn.
    void setIconMaximize();

signals:
    void switchMinimizedScreen();
    void switchMaximizedScreen();
    void quitMainWindow();

private:
    Q_DISABLE_COPY(kelvaraMainWindowTitleBar)
    kelvaraMainWindowTitleBarPrivate *d;
};

#endif
