/*
 * Builds a Control from a power array, a utility and a tax, and emits it. run() tests the three
 * ports in turn and returns at the first that carries nothing, so the emitter is set only when all
 * three inputs are there.
 */
#include "kelvaraComposerNodeControl.h"
#include "kelvaraComposerNodeControl_p.h"
#include "kelvaraComposerNodeTable.h"

namespace {
const kelvaraComposerNodeTable table("kelvaraControl", "Control", {"Power plants array", "Utility", "Tax"},
                                     {"Control"});
}

kelvaraComposerNodeControl::kelvaraComposerNodeControl()
    : moxComposerNodeLeaf(), d(new kelvaraComposerNodeControlPrivate)
{
    appendReceiver(&d->powerArray);
    appendReceiver(&d->utility);
    appendReceiver(&d->tax);
    appendEmitter(&d->emitter);
}

kelvaraComposerNodeControl::~kelvaraComposerNodeControl()
{
    // The Control belongs to this node. If no run ever had all inputs the pointer is still null,
    // and deleting null does nothing.
    delete d->control;
    d->control = nullptr;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeControl, table)

void kelvaraComposerNodeControl::run()
{
    if (!kelvaraComposerCarries(d->powerArray)) {
        kelvaraComposerNodeTable::log(moxLog::Debug,
                                      QStringLiteral("no power plants in Control node, abort"));
        return;
    }
    if (!kelvaraComposerCarries(d->utility)) {
        kelvaraComposerNodeTable::log(moxLog::Debug, QStringLiteral("no utility in Control node, abort"));
        return;
    }
    if (!kelvaraComposerCarries(d->tax)) {
        kelvaraComposerNodeTable::log(moxLog::Debug, QStringLiteral("no tax in Control node, abort"));
        return;
    }
    // The constructor is the one place where the inputs are handed over, so later runs emit the
    // same Control without passing their inputs to it.
    if (!d->control)
        d->control = new Control(d->powerArray.data(), d->utility.data(), d->tax.data());
    d->emitter.setData(d->control);
}
