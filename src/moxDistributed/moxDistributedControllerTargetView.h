#ifndef MOXDISTRIBUTEDCONTROLLERTARGETVIEW_H
#define MOXDISTRIBUTEDCONTROLLERTARGETVIEW_H

// The servers the controller is connected to, one row each with its buttons; a click on a row
// selects that server.

#include <QListWidget>
#include <QUrl>

class moxDistributedController;
class moxDistributedControllerTargetViewPrivate;

class moxDistributedControllerTargetView : public QListWidget
{
    Q_OBJECT

public:
    explicit moxDistributedControllerTargetView(QWidget *parent = nullptr);
    ~moxDistributedControllerTargetView() override;

    // Not owned; rows follow its connected and disconnected signals.
    void setController(moxDistributedController *controller);

    QSize sizeHint() const override;

signals:
    void selected(const QString &server);

protected slots:
    void onConnected(const QUrl &server);
    void onDisconnected(const QUrl &server);
    void onItemClicked(QListWidgetItem *item);

private:
    Q_DISABLE_COPY(moxDistributedControllerTargetView)
    moxDistributedControllerTargetViewPrivate *d;
};

#endif
