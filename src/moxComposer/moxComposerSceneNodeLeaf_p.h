/*
 * Keeps the leaf's frame, 150 by 50 at first.
 */
#ifndef MOXCOMPOSERSCENENODELEAF_P_H
#define MOXCOMPOSERSCENENODELEAF_P_H

#include <QRectF>

class moxComposerSceneNodeLeafPrivate
{
public:
    QRectF rect = QRectF(0, 0, 150, 50);
};

#endif // MOXCOMPOSERSCENENODELEAF_P_H
