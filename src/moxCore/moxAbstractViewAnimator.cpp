/*
 * Stores an animator's enabled flag, data and view in its private object, which the constructors
 * allocate and pass to moxAbstractObject. The setters only store, and enable() does not call
 * start(); a subclass supplies the motion by overriding start() and stop().
 */
#include "moxAbstractViewAnimator.h"
#include "moxAbstractViewAnimator_p.h"

moxAbstractViewAnimator::moxAbstractViewAnimator()
    : moxAbstractObject(*new moxAbstractViewAnimatorPrivate, nullptr)
{
}

// The flag is copied too, so the copy of an enabled animator is enabled.
moxAbstractViewAnimator::moxAbstractViewAnimator(const moxAbstractViewAnimator &other)
    : moxAbstractObject(*new moxAbstractViewAnimatorPrivate(*other.d_func()), other)
{
}

moxAbstractViewAnimator::~moxAbstractViewAnimator() {}

void moxAbstractViewAnimator::setData(moxAbstractData *data)
{
    // The smart pointer retains the new data and releases the one held before.
    d_func()->data = data;
}

void moxAbstractViewAnimator::setView(moxAbstractView *view)
{
    // Stored as a plain pointer, so it does not keep the view alive.
    d_func()->view = view;
}

bool moxAbstractViewAnimator::enabled() const
{
    return d_func()->enabled;
}

void moxAbstractViewAnimator::enable()
{
    d_func()->enabled = true;
}

void moxAbstractViewAnimator::disable()
{
    d_func()->enabled = false;
}

moxAbstractData *moxAbstractViewAnimator::data() const
{
    return d_func()->data.data();
}

moxAbstractView *moxAbstractViewAnimator::view() const
{
    return d_func()->view;
}

void moxAbstractViewAnimator::start()
{
    logDefaultImplementation("virtual void moxAbstractViewAnimator::start()");
}

void moxAbstractViewAnimator::stop()
{
    logDefaultImplementation("virtual void moxAbstractViewAnimator::stop()");
}
