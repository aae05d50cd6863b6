/*
 * Stores a navigator's flag, data and view in its private object and supplies defaults that do
 * nothing. Output and drawing stay silent here, without the log entry that the interactor's
 * defaults write, so a subclass may leave them out.
 */
#include "moxAbstractViewNavigator.h"
#include "moxAbstractViewNavigator_p.h"

moxAbstractViewNavigator::moxAbstractViewNavigator()
    : moxAbstractObject(*new moxAbstractViewNavigatorPrivate, nullptr)
{
}

// A copy starts with the same flag, data and view as its source.
moxAbstractViewNavigator::moxAbstractViewNavigator(const moxAbstractViewNavigator &other)
    : moxAbstractObject(*new moxAbstractViewNavigatorPrivate(*other.d_func()), other)
{
}

moxAbstractViewNavigator::~moxAbstractViewNavigator() {}

void moxAbstractViewNavigator::enable()
{
    d_func()->enabled = true;
}

void moxAbstractViewNavigator::disable()
{
    d_func()->enabled = false;
}

bool moxAbstractViewNavigator::enabled() const
{
    return d_func()->enabled;
}

void moxAbstractViewNavigator::setData(moxAbstractData *data)
{
    // Retains the new data through the smart pointer and releases the previous one; null just lets
    // go.
    d_func()->data = data;
}

void moxAbstractViewNavigator::setView(moxAbstractView *view)
{
    d_func()->view = view;
}

moxAbstractData *moxAbstractViewNavigator::data() const
{
    return d_func()->data.data();
}

moxAbstractView *moxAbstractViewNavigator::view() const
{
    return d_func()->view;
}

// Null means no output, and the overloads with a channel or frame ignore their arguments.
moxAbstractData *moxAbstractViewNavigator::output()
{
    return nullptr;
}

moxAbstractData *moxAbstractViewNavigator::output(int)
{
    return nullptr;
}

moxAbstractData *moxAbstractViewNavigator::output(int, int)
{
    return nullptr;
}

void moxAbstractViewNavigator::predraw()
{
    // nothing to draw in the base
}

void moxAbstractViewNavigator::draw()
{
    // nothing to draw in the base
}

void moxAbstractViewNavigator::postdraw()
{
    // nothing to draw in the base
}
