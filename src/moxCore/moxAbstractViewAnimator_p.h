#ifndef MOXABSTRACTVIEWANIMATOR_P_H
#define MOXABSTRACTVIEWANIMATOR_P_H

#include "moxAbstractData.h"
#include "moxAbstractObject_p.h"
#include "moxSmartPointer.h"

class moxAbstractView;

class moxAbstractViewAnimatorPrivate : public moxAbstractObjectPrivate
{
public:
    moxAbstractViewAnimatorPrivate() = default;
    // The copy retains the data once more and shares the view pointer.
    moxAbstractViewAnimatorPrivate(const moxAbstractViewAnimatorPrivate &other) = default;

    bool enabled = false;
    moxSmartPointer<moxAbstractData> data;
    moxAbstractView *view = nullptr; // not retained
};

#endif
