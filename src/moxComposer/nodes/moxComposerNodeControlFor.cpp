/*
 * Builds a loop whose counter travels in a circle. The body's counter variant starts from
 * "i_begin" and feeds the condition and increment blocks; the increment block's "i_next" goes to
 * "i_end" and, through setVariables(), back into the body's variant. The constructor makes all
 * these links, setInputs() fixes the starting value, and any further twins are carried by
 * setOutputs().
 */
#include "moxComposerNodeControlFor.h"
#include "moxComposerNodeControlFor_p.h"

moxComposerNodeControlFor::moxComposerNodeControlFor() : d(new moxComposerNodeControlForPrivate)
{
    d->header.removeEmitter(0);
    d->header.setInputLabelHint(QStringLiteral("i_begin"), 0);
    d->header.setAsHeader(true);

    d->footer.removeReceiver(0);
    d->footer.setOutputLabelHint(QStringLiteral("i_end"), 0);
    d->footer.setAsFooter(true);

    d->condBlock.setTitleHint(QStringLiteral("Conditional"));
    d->condBlock.appendEmitter(&d->cond);
    d->condBlock.setOutputLabelHint(QStringLiteral("cond"), 0);

    d->bodyBlock.setTitleHint(QStringLiteral("Body"));
    d->incrementBlock.setTitleHint(QStringLiteral("Increment"));

    d->condBlock.appendReceiver(&d->condBlockI);
    d->condBlock.setInputLabelHint(QStringLiteral("i"), 0);
    d->bodyBlock.appendReceiver(&d->bodyI);
    d->bodyBlock.setInputLabelHint(QStringLiteral("i"), 0);
    // The counter has to be the first twin on both lists, since setOutputs() leaves out position
    // 0. An output twin registered before it would not be carried.
    appendInputTwin(&d->bodyI);
    d->incrementBlock.appendReceiver(&d->incrementBlockI);
    d->incrementBlock.setInputLabelHint(QStringLiteral("i"), 0);
    d->incrementBlock.appendEmitter(&d->incrementINext);
    d->incrementBlock.setOutputLabelHint(QStringLiteral("i_next"), 0);
    appendOutputTwin(&d->incrementINext);

    moxComposerTransmitter *begin = d->header.receivers().value(0);
    d->bodyI.appendPrevious(begin);
    begin->appendNext(&d->bodyI);
    // The condition and increment blocks read the counter from the body's variant and not from the
    // header, so they see the value of the current pass instead of the starting one.
    d->condBlockI.appendPrevious(&d->bodyI);
    d->bodyI.appendNext(&d->condBlockI);
    d->incrementBlockI.appendPrevious(&d->bodyI);
    d->bodyI.appendNext(&d->incrementBlockI);
    moxComposerTransmitter *end = d->footer.emitters().value(0);
    d->incrementINext.appendNext(end);
    end->appendPrevious(&d->incrementINext);

    // Pairs the two ends of the circle: the value from "i_next" belongs in the body's counter.
    d->incrementINext.setTwin(&d->bodyI);
}

moxComposerNodeControlFor::~moxComposerNodeControlFor()
{
    delete d;
}

QString moxComposerNodeControlFor::type()
{
    return QStringLiteral("for");
}

QString moxComposerNodeControlFor::titleHint()
{
    return QStringLiteral("For");
}

int moxComposerNodeControlFor::blockCount()
{
    return 3;
}

moxComposerNodeLeaf *moxComposerNodeControlFor::header()
{
    return &d->header;
}

moxComposerNodeLeaf *moxComposerNodeControlFor::footer()
{
    return &d->footer;
}

moxComposerNodeComposite *moxComposerNodeControlFor::block(int i)
{
    if (i == 0)
        return &d->condBlock;
    if (i == 1)
        return &d->bodyBlock;
    if (i == 2)
        return &d->incrementBlock;
    return nullptr;
}

void moxComposerNodeControlFor::begin() {}

void moxComposerNodeControlFor::end() {}

void moxComposerNodeControlFor::setInputs()
{
    freezeInputTwins();
}

// Nothing connected to "cond": go on. A condition that gives no boolean leaves the loop.
int moxComposerNodeControlFor::selectBranch()
{
    // The reverse of the test shared by the While and Do While nodes, where an empty condition
    // ends the loop.
    if (d->cond.isEmpty())
        return 0;
    bool *value = d->cond.data();
    return value && *value ? 0 : 1;
}

// The counter pair, first of the twins, goes through setVariables().
void moxComposerNodeControlFor::setOutputs()
{
    carryOutputTwins(1);
}

void moxComposerNodeControlFor::setVariables()
{
    // If the counter starts at 0 and the increment block gives 1, the body's variant now holds 1,
    // and the condition and increment blocks read 1 through their proxies. Calling this before the
    // increment block has produced a value would put a stale one into the counter.
    d->bodyI.setDataFrom(&d->incrementINext);
}
