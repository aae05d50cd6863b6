#ifndef MOXDISTRIBUTEDCONTROLLERHEADERVIEW_H
#define MOXDISTRIBUTEDCONTROLLERHEADERVIEW_H

// The shown cluster's host, its node, core and job counts, and two pie charts: nodes by state
// and cores by occupancy.

#include <QFrame>
#include <QUrl>

class moxDistributedController;
class moxDistributedControllerHeaderViewPrivate;
class moxPieChart;
class QLabel;

class moxDistributedControllerHeaderView : public QFrame
{
    Q_OBJECT

public:
    explicit moxDistributedControllerHeaderView(QWidget *parent = nullptr);
    ~moxDistributedControllerHeaderView() override;

    // Not owned; the view follows its status and disconnected signals.
    void setController(moxDistributedController *controller);

    QLabel *title() const;
    QLabel *info() const;
    moxPieChart *nodeChart() const;
    moxPieChart *coreChart() const;

public slots:
    void setCluster(const QString &cluster);
    // Shows that server, whichever it is.
    void onStatus(const QUrl &cluster);
    // Blanks the view, whichever server it is.
    void onDisconnected(const QUrl &cluster);

private:
    Q_DISABLE_COPY(moxDistributedControllerHeaderView)
    moxDistributedControllerHeaderViewPrivate *d;
};

#endif
