/*
 * Declares a widget whose target is supplied after construction: setController and setCluster must
 * both have run before a click can act on a particular server.
 */
#ifndef MOXDISTRIBUTEDCONTROLLERTARGETVIEWEDITOR_H
#define MOXDISTRIBUTEDCONTROLLERTARGETVIEWEDITOR_H

// The buttons of one server row: Refresh, Disconnect and Stop, acting on that row's server.

#include <QUrl>
#include <QWidget>

class moxDistributedController;
class moxDistributedControllerTargetViewEditorPrivate;
class QPushButton;

class moxDistributedControllerTargetViewEditor : public QWidget
{
    Q_OBJECT

public:
    explicit moxDistributedControllerTargetViewEditor(QWidget *parent = nullptr);
    ~moxDistributedControllerTargetViewEditor() override;

    // Not owned.
    void setController(moxDistributedController *controller);
    // Replaces the address that later clicks use; it is empty until the first call.
    void setCluster(const QUrl &cluster);
    QUrl cluster() const;

    // The buttons stay owned by the widget: callers must not delete them or keep them beyond its
    // life.
    QPushButton *refreshButton() const;
    QPushButton *disconnectButton() const;
    QPushButton *stopButton() const;

protected slots:
    void onRefresh();
    void onDisconnect();
    void onStop();

private:
    Q_DISABLE_COPY(moxDistributedControllerTargetViewEditor)
    moxDistributedControllerTargetViewEditorPrivate *d;
};

#endif
