#ifndef KELVARAVIEWSETTINGS_H
#define KELVARAVIEWSETTINGS_H

// The inspector drawer of a view cell: a sliding frame holding the inspector that fits the view's type,
// beside the tool bar whose settings button slides it open and closed.

#include <QFrame>

class kelvaraAbstractViewInspectorSettings;
class kelvaraStack;
class kelvaraViewSettingsPrivate;
class kelvaraViewSidePane;
class moxAbstractView;

class kelvaraViewSettings : public QFrame
{
    Q_OBJECT

public:
    explicit kelvaraViewSettings(QWidget *parent = nullptr);
    ~kelvaraViewSettings() override;

    // Replaces the inspector by one for the view's type; a null view or one of another type gets none.
    void updateView(moxAbstractView *view);
    kelvaraAbstractViewInspectorSettings *currentViewInspector();
    bool fullScreenState() const;
    // The side pane's current size.
    QSize sizeHint() const override;

    // The width the drawer opens to: 10 plus the inspector's size-hint width (0 before any inspector).
    double inspectorWidth() const;
    kelvaraStack *stack() const;
    kelvaraViewSidePane *sidePane() const;

signals:
    void switchFullScreen(bool fullScreen);
    void exportView();

protected slots:
    void onShowSettings(bool show);

private:
    Q_DISABLE_COPY(kelvaraViewSettings)
    kelvaraViewSettingsPrivate *d;
};

#endif
