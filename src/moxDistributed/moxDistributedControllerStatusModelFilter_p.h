/*
 * Holds the five flag sets that the filter's setters write and filterAcceptsRow() reads; a default
 * QFlags has no flag set, so a new filter lets every row through.
 */
#ifndef MOXDISTRIBUTEDCONTROLLERSTATUSMODELFILTER_P_H
#define MOXDISTRIBUTEDCONTROLLERSTATUSMODELFILTER_P_H

#include "moxDistributedControllerStatusModelFilter.h"

class moxDistributedControllerStatusModelFilterPrivate
{
public:
    moxDistributedControllerStatusModelFilter::NetworkFlags networkFlags;
    moxDistributedControllerStatusModelFilter::StateFlags stateFlags;
    moxDistributedControllerStatusModelFilter::BrandFlags brandFlags;
    moxDistributedControllerStatusModelFilter::ArchFlags archFlags;
    moxDistributedControllerStatusModelFilter::ModelFlags modelFlags;
};

#endif
