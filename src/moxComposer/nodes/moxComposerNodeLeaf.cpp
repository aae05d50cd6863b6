/*
 * Supplies the base behaviour of leaf nodes: two role flags, and default hooks that only write a
 * debug line. A subclass does its work by overriding run(), and setInputs() where it needs it. The
 * flags are stored and read back here without changing what the leaf does.
 */
#include "moxComposerNodeLeaf.h"

#include <moxLog/moxLog>

class moxComposerNodeLeafPrivate
{
public:
    // The flags are independent: setting one does not clear the other.
    bool header = false;
    bool footer = false;
};

moxComposerNodeLeaf::moxComposerNodeLeaf() : d(new moxComposerNodeLeafPrivate) {}

moxComposerNodeLeaf::~moxComposerNodeLeaf()
{
    delete d;
}

void moxComposerNodeLeaf::setInputs()
{
    moxDebug() << "Using default implementation of"
               << "virtual void moxComposerNodeLeaf::setInputs()";
}

void moxComposerNodeLeaf::run()
{
    moxDebug() << "Using default implementation of"
               << "virtual void moxComposerNodeLeaf::run()";
}

void moxComposerNodeLeaf::setAsHeader(bool header)
{
    d->header = header;
}

void moxComposerNodeLeaf::setAsFooter(bool footer)
{
    d->footer = footer;
}

bool moxComposerNodeLeaf::isHeader() const
{
    return d->header;
}

bool moxComposerNodeLeaf::isFooter() const
{
    return d->footer;
}
