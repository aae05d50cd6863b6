#ifndef KELVARAVIEWSIDEPANE_H
#define KELVARAVIEWSIDEPANE_H

// The drawer's narrow vertical tool bar: the settings button (checkable), the export button and, at the
// bottom, the full-screen button that alternates between "Show fullscreen" and "Restore view".

#include <QToolBar>

class QAction;
class kelvaraViewSidePanePrivate;

class kelvaraViewSidePane : public QToolBar
{
    Q_OBJECT

public:
    explicit kelvaraViewSidePane(QWidget *parent = nullptr);
    ~kelvaraViewSidePane() override;

    bool fullScreenState() const;
    QSize sizeHint() const override;

    QAction *settingsAction() const;
    QAction *exportAction() const;
    QAction *fullScreenAction() const;

signals:
    void showSettings(bool show);
    void exportView();
    void switchFullScreen(bool fullScreen);

protected slots:
    void setIconFullScreen();

private:
    Q_DISABLE_COPY(kelvaraViewSidePane)
    kelvaraViewSidePanePrivate *d;
};

#endif
