#ifndef MOXABSTRACTVIEW_P_H
#define MOXABSTRACTVIEW_P_H

#include "moxAbstractObject_p.h"
#include "moxAbstractViewAnimator.h"
#include "moxAbstractViewInteractor.h"
#include "moxAbstractViewNavigator.h"
#include "moxSmartPointer.h"

#include <QMap>
#include <QString>

class moxAbstractViewPrivate : public moxAbstractObjectPrivate
{
public:
    moxAbstractViewPrivate() = default;
    explicit moxAbstractViewPrivate(moxAbstractObject *owner) : moxAbstractObjectPrivate(owner) {}
    // The copy shares the plug-ins, each retained once more.
    moxAbstractViewPrivate(const moxAbstractViewPrivate &other)
        : moxAbstractObjectPrivate(other), stereo(other.stereo), animators(other.animators),
          navigators(other.navigators), interactors(other.interactors)
    {
        detach();
    }

    // Own copies of the maps, so that each plug-in is retained once per view that holds it.
    void detach()
    {
        animators.detach();
        navigators.detach();
        interactors.detach();
    }

    bool stereo = false;
    QMap<QString, moxSmartPointer<moxAbstractViewAnimator>> animators;
    QMap<QString, moxSmartPointer<moxAbstractViewNavigator>> navigators;
    QMap<QString, moxSmartPointer<moxAbstractViewInteractor>> interactors;
};

#endif
