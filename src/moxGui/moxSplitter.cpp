/*
 * Stores the slim flag at construction and passes it to each handle that QSplitter requests
 * through createHandle().
 */
#include "moxSplitter.h"
#include "moxSplitter_p.h"

#include "moxSplitterHandle.h"

moxSplitter::moxSplitter(QWidget *parent, bool slim) : QSplitter(parent), d(new moxSplitterPrivate)
{
    d->slim = slim;
}

moxSplitter::~moxSplitter()
{
    delete d;
}

bool moxSplitter::isSlim() const
{
    return d->slim;
}

QSplitterHandle *moxSplitter::createHandle()
{
    return new moxSplitterHandle(orientation(), d->slim, this);
}
