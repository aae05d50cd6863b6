/*
 * Lets a control node pick one of several successors at run time. addSuccessor() files nodes in
 * slots by branch id, eval() stores the id the control node returns, and successors() then answers
 * from that slot alone. clean() drops the choice, so the same slots can serve another evaluation.
 */
#include "moxComposerGraphNodeSelectBranch.h"
#include "moxComposerGraphNodeSelectBranch_p.h"
#include <moxComposer/moxComposerNodeControl>

#include <moxLog/moxLog>

moxComposerGraphNodeSelectBranch::moxComposerGraphNodeSelectBranch(moxComposerNode *node,
                                                                   const QString &title)
    : d(new moxComposerGraphNodeSelectBranchPrivate)
{
    d->control = dynamic_cast<moxComposerNodeControl *>(node);
    setTitle(title);
}

moxComposerGraphNodeSelectBranch::~moxComposerGraphNodeSelectBranch()
{
    delete d;
}

moxComposerNode *moxComposerGraphNodeSelectBranch::wrapee()
{
    return d->control;
}

int moxComposerGraphNodeSelectBranch::kind()
{
    return 0;
}

void moxComposerGraphNodeSelectBranch::addSuccessor(moxComposerGraphNode *node, int id)
{
    if (id < 0) {
        moxWarn() << "Ignoring a select branch successor of negative id" << id;
        return;
    }
    if (id >= d->successors.size()) {
        // New slots must be nulled, as resize() leaves added pointers uninitialized and null is
        // what marks an empty slot. With 16 slots, id 20 grows the table to 80, and slots 16 to 79
        // are cleared.
        const int former = d->successors.size();
        d->successors.resize(4 * id);
        for (int i = former; i < d->successors.size(); ++i)
            d->successors[i] = nullptr;
    }
    moxTrace() << "Adding new successor to select branch" << id << (node ? node->title() : QString());
    // A node already filed under this id is replaced.
    d->successors[id] = node;
    linksChanged();
}

void moxComposerGraphNodeSelectBranch::removeSuccessor(moxComposerGraphNode *node)
{
    // Clears every slot that holds the node but never shifts the others, since a slot's index is
    // its branch id.
    for (int i = 0; i < d->successors.size(); ++i) {
        if (d->successors[i] == node)
            d->successors[i] = nullptr;
    }
    linksChanged();
}

moxComposerGraphNodeList moxComposerGraphNodeSelectBranch::successors()
{
    moxComposerGraphNodeList result;
    // A chosen branch with an empty slot gives an empty list.
    if (d->result >= 0 && d->result < d->successors.size()) {
        if (d->successors[d->result])
            result.append(d->successors[d->result]);
        return result;
    }
    // With no choice yet, or one beyond the table, this lists the filled slots up to the first
    // empty one: with 0, 1 and 3 filled, it returns 0 and 1.
    for (int i = 0; i < d->successors.size() && d->successors[i]; ++i)
        result.append(d->successors[i]);
    return result;
}

void moxComposerGraphNodeSelectBranch::clean()
{
    d->result = -1;
    moxComposerGraphNode::clean();
}

int moxComposerGraphNodeSelectBranch::slotCount() const
{
    return d->successors.size();
}

int moxComposerGraphNodeSelectBranch::selectedBranch() const
{
    return d->result;
}

void moxComposerGraphNodeSelectBranch::eval()
{
    if (!d->control)
        return;
    // Stored before Done is set, so code that setStatus() triggers directly already sees the
    // chosen branch.
    d->result = d->control->selectBranch();
    setStatus(Done);
}
