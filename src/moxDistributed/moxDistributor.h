#ifndef MOXDISTRIBUTOR_H
#define MOXDISTRIBUTOR_H

// The cluster controller panel: a server URL box with Connect, the list of connected servers, and
// the header, node tree, job list, filter and submission form of the selected server.

#include <QFrame>

class moxDistributorPrivate;
class QComboBox;
class QPushButton;
class moxDistributedController;
class moxDistributedControllerFilterView;
class moxDistributedControllerHeaderView;
class moxDistributedControllerJobView;
class moxDistributedControllerStatusModel;
class moxDistributedControllerStatusModelFilter;
class moxDistributedControllerStatusView;
class moxDistributedControllerSubmitView;
class moxDistributedControllerTargetView;

class moxDistributor : public QFrame
{
    Q_OBJECT

public:
    explicit moxDistributor(QWidget *parent = nullptr);
    ~moxDistributor() override;

    // The program that submitted jobs run (passed to the submission form).
    void setApplication(const QString &application);

    moxDistributedController *controller() const;
    moxDistributedControllerStatusModel *model() const;
    moxDistributedControllerStatusModelFilter *filter() const;
    moxDistributedControllerFilterView *filterView() const;
    moxDistributedControllerHeaderView *headerView() const;
    moxDistributedControllerStatusView *statusView() const;
    moxDistributedControllerSubmitView *submitView() const;
    moxDistributedControllerTargetView *targetView() const;
    moxDistributedControllerJobView *jobView() const;
    QComboBox *combo() const;
    QPushButton *connectButton() const;

protected slots:
    void onConnect();
    void onFilterUpdated();

private:
    Q_DISABLE_COPY(moxDistributor)
    moxDistributorPrivate *d;
};

#endif
