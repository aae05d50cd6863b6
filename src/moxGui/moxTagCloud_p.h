#ifndef MOXTAGCLOUD_P_H
#define MOXTAGCLOUD_P_H

#include "moxTagCloud.h"

class moxTagCloudPrivate
{
public:
    QList<moxTag> tags;
    int averageFontSize = 0;
    int fontSizeRange = 0;
    int minCount = 0;
    int maxCount = 0;
    moxTagCloud::SortingType sortingType = moxTagCloud::Alpha;
    moxTagCloud::SortingOrder sortingOrder = moxTagCloud::Asc;
    // The href of the link under a releasing mouse button, while the release is handled.
    QString releasedHref;
    bool releasing = false;
};

#endif
