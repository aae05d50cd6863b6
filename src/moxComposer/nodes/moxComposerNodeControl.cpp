/*
 * Keeps the two twin lists with which loop nodes hand values from one pass to the next, and gives
 * the hooks defaults that do little more than log. Subclasses call freezeInputTwins() to fix the
 * starting values and carryOutputTwins() to feed results back. The lists hold plain pointers, so
 * the transmitters are not deleted with them.
 */
#include "moxComposerNodeControl.h"
#include "moxComposerNodeControl_p.h"
#include <moxComposer/moxComposerTransmitterVariant>

#include <moxLog/moxLog>

moxComposerNodeControl::moxComposerNodeControl() : d(new moxComposerNodeControlPrivate) {}

moxComposerNodeControl::~moxComposerNodeControl()
{
    delete d;
}

void moxComposerNodeControl::setInputs()
{
    moxDebug() << "Using default implementation of"
               << "virtual void moxComposerNodeControl::setInputs()";
}

void moxComposerNodeControl::setOutputs()
{
    moxDebug() << "Using default implementation of"
               << "virtual void moxComposerNodeControl::setOutputs()";
}

void moxComposerNodeControl::setVariables()
{
    moxDebug() << "Using default implementation of"
               << "virtual void moxComposerNodeControl::setVariables()";
}

int moxComposerNodeControl::selectBranch()
{
    return -1;
}

void moxComposerNodeControl::begin()
{
    moxDebug() << "Using default implementation of"
               << "virtual void moxComposerNodeControl::begin()";
}

void moxComposerNodeControl::end()
{
    moxDebug() << "Using default implementation of"
               << "virtual void moxComposerNodeControl::end()";
}

void moxComposerNodeControl::appendInputTwin(moxComposerTransmitterVariant *input)
{
    // Null and repeated pointers are dropped, so a twin is handled once per pass and keeps the
    // position it was first given.
    if (input && !d->inputTwins.contains(input))
        d->inputTwins.append(input);
}

void moxComposerNodeControl::appendOutputTwin(moxComposerTransmitterVariant *output)
{
    if (output && !d->outputTwins.contains(output))
        d->outputTwins.append(output);
}

bool moxComposerNodeControl::removeInputTwin(moxComposerTransmitterVariant *input)
{
    return d->inputTwins.removeOne(input);
}

bool moxComposerNodeControl::removeOutputTwin(moxComposerTransmitterVariant *output)
{
    return d->outputTwins.removeOne(output);
}

QList<moxComposerTransmitterVariant *> moxComposerNodeControl::inputTwins() const
{
    return d->inputTwins;
}

QList<moxComposerTransmitterVariant *> moxComposerNodeControl::outputTwins() const
{
    return d->outputTwins;
}

void moxComposerNodeControl::freezeInputTwins()
{
    for (moxComposerTransmitterVariant *v : qAsConst(d->inputTwins)) {
        // The flag has to be off while the variant copies from itself: then it reads its outside
        // source. With the flag still on from an earlier run it would copy its own old value
        // instead.
        v->setTwinned(false);
        v->setDataFrom(v);
        v->setTwinned(true);
    }
}

void moxComposerNodeControl::carryOutputTwins(int from)
{
    for (int i = from; i < d->outputTwins.count(); ++i) {
        moxComposerTransmitterVariant *w = d->outputTwins.at(i);
        // An output without a twin has no loop input to feed and is passed over.
        if (w->twin())
            w->twin()->setDataFrom(w);
    }
}
