/*
 * Holds the state of an interactor and gives its optional operations a default. The flag, data and
 * view are stored in the private object and read back unchanged. The indexed setData(), the
 * output() family and the drawing steps log that the default ran, so a subclass overrides those it
 * supports.
 */
#include "moxAbstractViewInteractor.h"
#include "moxAbstractViewInteractor_p.h"

moxAbstractViewInteractor::moxAbstractViewInteractor()
    : moxAbstractObject(*new moxAbstractViewInteractorPrivate, nullptr)
{
}

// The copy takes over the enabled flag as well as the data and view.
moxAbstractViewInteractor::moxAbstractViewInteractor(const moxAbstractViewInteractor &other)
    : moxAbstractObject(*new moxAbstractViewInteractorPrivate(*other.d_func()), other)
{
}

moxAbstractViewInteractor::~moxAbstractViewInteractor() {}

void moxAbstractViewInteractor::enable()
{
    d_func()->enabled = true;
}

void moxAbstractViewInteractor::disable()
{
    d_func()->enabled = false;
}

bool moxAbstractViewInteractor::enabled() const
{
    return d_func()->enabled;
}

void moxAbstractViewInteractor::setData(moxAbstractData *data)
{
    // The smart pointer retains the new data and releases the former.
    d_func()->data = data;
}

// Stores nothing: after setData(x, 0) on the base, data() still returns what it did before.
void moxAbstractViewInteractor::setData(moxAbstractData *, int)
{
    logDefaultImplementation("virtual void moxAbstractViewInteractor::setData(moxAbstractData*, int)");
}

void moxAbstractViewInteractor::setData(moxAbstractData *, int, int)
{
    logDefaultImplementation("virtual void moxAbstractViewInteractor::setData(moxAbstractData*, int, int)");
}

void moxAbstractViewInteractor::setView(moxAbstractView *view)
{
    // Does not retain the view, which must be replaced here before it goes away if view() is still
    // to be used.
    d_func()->view = view;
}

moxAbstractData *moxAbstractViewInteractor::data() const
{
    return d_func()->data.data();
}

moxAbstractView *moxAbstractViewInteractor::view() const
{
    return d_func()->view;
}

// Callers must expect null from each of the three overloads unless the subclass overrides them.
moxAbstractData *moxAbstractViewInteractor::output()
{
    logDefaultImplementation("virtual moxAbstractData* moxAbstractViewInteractor::output()");
    return nullptr;
}

moxAbstractData *moxAbstractViewInteractor::output(int)
{
    logDefaultImplementation("virtual moxAbstractData* moxAbstractViewInteractor::output(int)");
    return nullptr;
}

moxAbstractData *moxAbstractViewInteractor::output(int, int)
{
    logDefaultImplementation("virtual moxAbstractData* moxAbstractViewInteractor::output(int, int)");
    return nullptr;
}

void moxAbstractViewInteractor::predraw()
{
    logDefaultImplementation("virtual void moxAbstractViewInteractor::predraw()");
}

void moxAbstractViewInteractor::draw()
{
    logDefaultImplementation("virtual void moxAbstractViewInteractor::draw()");
}

void moxAbstractViewInteractor::postdraw()
{
    logDefaultImplementation("virtual void moxAbstractViewInteractor::postdraw()");
}
