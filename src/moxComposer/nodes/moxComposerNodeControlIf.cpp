/*
 * Routes control into one of two blocks according to a boolean that enters through the header
 * proxy and leaves through the footer proxy. The constructor links the single variant cond between
 * the two proxies, so selectBranch() reads the same transmitter that feeds the footer. The index
 * selectBranch() returns uses the numbering of block(): 0 for Then, 1 for Else. The other run
 * hooks are empty.
 */
#include "moxComposerNodeControlIf.h"
#include "moxComposerNodeControlIf_p.h"

#include <moxLog/moxLog>

moxComposerNodeControlIf::moxComposerNodeControlIf() : d(new moxComposerNodeControlIfPrivate)
{
    d->cond.setDataTypes({QMetaType::Bool});

    d->header.removeEmitter(0);
    d->header.setInputLabelHint(QStringLiteral("cond"), 0);
    d->header.setAsHeader(true);
    moxComposerTransmitter *h = d->header.receivers().value(0);
    // The link is made in both directions by hand, here and for the footer below. value(0) gives
    // null on an empty list, so the proxy must still have its receiver at this point.
    d->cond.appendPrevious(h);
    h->appendNext(&d->cond);

    d->footer.removeReceiver(0);
    d->footer.setOutputLabelHint(QStringLiteral("cond"), 0);
    d->footer.setAsFooter(true);
    moxComposerTransmitter *f = d->footer.emitters().value(0);
    d->cond.appendNext(f);
    f->appendPrevious(&d->cond);

    d->thenBlock.setTitleHint(QStringLiteral("Then"));
    d->elseBlock.setTitleHint(QStringLiteral("Else"));
}

moxComposerNodeControlIf::~moxComposerNodeControlIf()
{
    delete d;
}

QString moxComposerNodeControlIf::type()
{
    return QStringLiteral("if");
}

QString moxComposerNodeControlIf::titleHint()
{
    return QStringLiteral("If");
}

int moxComposerNodeControlIf::blockCount()
{
    return 2;
}

moxComposerNodeLeaf *moxComposerNodeControlIf::header()
{
    return &d->header;
}

moxComposerNodeLeaf *moxComposerNodeControlIf::footer()
{
    return &d->footer;
}

moxComposerNodeComposite *moxComposerNodeControlIf::block(int i)
{
    if (i == 0)
        return &d->thenBlock;
    if (i == 1)
        return &d->elseBlock;
    return nullptr;
}

void moxComposerNodeControlIf::setInputs() {}

void moxComposerNodeControlIf::setOutputs() {}

void moxComposerNodeControlIf::setVariables() {}

int moxComposerNodeControlIf::selectBranch()
{
    if (d->cond.isEmpty())
        return 0;
    bool b = false;
    if (bool *value = d->cond.data<bool>())
        b = *value;
    else
        moxWarn() << "The condition of the If node cannot be read as a boolean; taking the Else branch";
    // The two blocks get opposite states: with b true the Then outputs are active, the Else
    // outputs inactive and 0 is returned; with b false all of this is reversed and 1 is returned.
    const QList<moxComposerTransmitter *> thenOutputs = d->thenBlock.emitters();
    for (moxComposerTransmitter *output : thenOutputs)
        output->setActive(b);
    const QList<moxComposerTransmitter *> elseOutputs = d->elseBlock.emitters();
    for (moxComposerTransmitter *output : elseOutputs)
        output->setActive(!b);
    return b ? 0 : 1;
}

void moxComposerNodeControlIf::begin() {}

void moxComposerNodeControlIf::end() {}
