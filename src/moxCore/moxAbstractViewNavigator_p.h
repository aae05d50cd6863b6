#ifndef MOXABSTRACTVIEWNAVIGATOR_P_H
#define MOXABSTRACTVIEWNAVIGATOR_P_H

#include "moxAbstractData.h"
#include "moxAbstractObject_p.h"
#include "moxSmartPointer.h"

class moxAbstractView;

class moxAbstractViewNavigatorPrivate : public moxAbstractObjectPrivate
{
public:
    moxAbstractViewNavigatorPrivate() = default;
    // The copy retains the data once more and shares the view pointer.
    moxAbstractViewNavigatorPrivate(const moxAbstractViewNavigatorPrivate &other) = default;

    bool enabled = false;
    moxSmartPointer<moxAbstractData> data;
    moxAbstractView *view = nullptr; // not retained
};

#endif
