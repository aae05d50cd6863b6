/*
 * Keeps the pointers that the panel's constructor fills and its other methods read, so that the
 * public header needs only forward declarations.
 */
#ifndef MOXDISTRIBUTOR_P_H
#define MOXDISTRIBUTOR_P_H

#include "moxDistributor.h"

#include <QStringList>

class moxDistributorPrivate
{
public:
    // Host names of the cluster front ends offered in the URL box.
    static QStringList frontEnds();

    // The shared instance, used by the panel but not owned by it.
    moxDistributedController *controller = nullptr;
    // From here on, objects parented to the panel: Qt deletes them, so this class needs no
    // destructor.
    moxDistributedControllerStatusModel *model = nullptr;
    moxDistributedControllerStatusModelFilter *filter = nullptr;
    moxDistributedControllerFilterView *filter_view = nullptr;
    moxDistributedControllerHeaderView *header_view = nullptr;
    moxDistributedControllerStatusView *status_view = nullptr;
    moxDistributedControllerSubmitView *submit_view = nullptr;
    moxDistributedControllerTargetView *target_view = nullptr;
    moxDistributedControllerJobView *job_view = nullptr;
    QComboBox *combo = nullptr;
    QPushButton *connect_button = nullptr;
};

#endif
