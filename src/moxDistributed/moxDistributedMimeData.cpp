/*
 * Carries a controller pointer along with the drag data; it is null until setController() is
 * called.
 */
#include "moxDistributedMimeData.h"

class moxDistributedMimeDataPrivate
{
public:
    moxDistributedController *controller = nullptr;
};

moxDistributedMimeData::moxDistributedMimeData() : d(new moxDistributedMimeDataPrivate) {}

moxDistributedMimeData::~moxDistributedMimeData()
{
    // Frees only the holder of the pointer, not the controller.
    delete d;
}

moxDistributedController *moxDistributedMimeData::controller() const
{
    return d->controller;
}

void moxDistributedMimeData::setController(moxDistributedController *controller)
{
    d->controller = controller;
}
