/*
 * Holds a leaf item's box and its fill, with a flag for the fill being made.
 */
#ifndef MOXCOMPOSERSCENENODELEAF_P_H
#define MOXCOMPOSERSCENENODELEAF_P_H

#include <QLinearGradient>
#include <QRectF>

class moxComposerSceneNodeLeafPrivate
{
public:
    QRectF rect = QRectF(0, 0, 150, 50);
    QLinearGradient gradient;
    bool gradientSet = false;
};

#endif // MOXCOMPOSERSCENENODELEAF_P_H
