#ifndef KELVARAMAINWINDOWLEFTBAR_H
#define KELVARAMAINWINDOWLEFTBAR_H

// The bar left of the window's content: Open project, Save project and What's This.

#include <QToolBar>

class QAction;
class kelvaraMainWindowLeftBarPrivate;

class kelvaraMainWindowLeftBar : public QToolBar
{
    Q_OBJECT

public:
    explicit kelvaraMainWindowLeftBar(QWidget *parent = nullptr);
    ~kelvaraMainWindowLeftBar() override;

    QAction *openAction() const;
    QAction *saveAction() const;

signals:
    void openProject();
    void saveProject();

private:
    Q_DISABLE_COPY(kelvaraMainWindowLeftBar)
    kelvaraMainWindowLeftBarPrivate *d;
};

#endif
