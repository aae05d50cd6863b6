#ifndef MOXDISTRIBUTEDMIMEDATA_H
#define MOXDISTRIBUTEDMIMEDATA_H

// Drag data of a job: its id as plain text, and the controller that knows the job.

#include <QMimeData>

class moxDistributedController;
class moxDistributedMimeDataPrivate;

class moxDistributedMimeData : public QMimeData
{
    Q_OBJECT

public:
    moxDistributedMimeData();
    // The controller is not owned.
    ~moxDistributedMimeData() override;

    moxDistributedController *controller() const;
    void setController(moxDistributedController *controller);

private:
    Q_DISABLE_COPY(moxDistributedMimeData)
    moxDistributedMimeDataPrivate *d;
};

#endif
