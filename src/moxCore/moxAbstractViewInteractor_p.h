#ifndef MOXABSTRACTVIEWINTERACTOR_P_H
#define MOXABSTRACTVIEWINTERACTOR_P_H

#include "moxAbstractData.h"
#include "moxAbstractObject_p.h"
#include "moxSmartPointer.h"

class moxAbstractView;

class moxAbstractViewInteractorPrivate : public moxAbstractObjectPrivate
{
public:
    moxAbstractViewInteractorPrivate() = default;
    // The copy retains the data once more and shares the view pointer.
    moxAbstractViewInteractorPrivate(const moxAbstractViewInteractorPrivate &other) = default;

    bool enabled = false;
    moxSmartPointer<moxAbstractData> data;
    moxAbstractView *view = nullptr; // not retained
};

#endif
