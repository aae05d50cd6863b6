/*
 * Chooses one of several blocks by comparing a switch value with a case value per block. The value
 * enters at the header, passes through the switch variant, which selectBranch() reads, and leaves
 * again at the footer. Two parallel lists hold the blocks and their case variants, and the methods
 * that add, insert or remove a block have to change both together. Block 0 is the default block,
 * created in the constructor and never removed.
 */
#include "moxComposerNodeControlCase.h"
#include "moxComposerNodeControlCase_p.h"

#include <moxCore/moxAbstractObject>

moxComposerNodeControlCase::moxComposerNodeControlCase() : d(new moxComposerNodeControlCasePrivate)
{
    // The header keeps only its input and the footer, below, only its output; the switch variant
    // is linked between the two.
    d->header.removeEmitter(0);
    d->header.setInputLabelHint(QStringLiteral("switch"), 0);
    d->header.setAsHeader(true);
    moxComposerTransmitter *h = d->header.receivers().value(0);
    // A link is recorded at both ends, here and in the next statement, so each side knows its
    // neighbour.
    d->switchVariant.appendPrevious(h);
    h->appendNext(&d->switchVariant);

    d->footer.removeReceiver(0);
    d->footer.setOutputLabelHint(QStringLiteral("switch"), 0);
    d->footer.setAsFooter(true);
    moxComposerTransmitter *f = d->footer.emitters().value(0);
    d->switchVariant.appendNext(f);
    f->appendPrevious(&d->switchVariant);

    // The default block gets no case variant. This shifts the lists by one: the case of blocks[i]
    // is cases[i - 1].
    auto *defaultBlock = new moxComposerNodeComposite;
    defaultBlock->setTitleHint(QStringLiteral("Case#default"));
    d->blocks.append(defaultBlock);
}

moxComposerNodeControlCase::~moxComposerNodeControlCase()
{
    // The variants first: they leave the neighbour lists while their blocks still exist.
    qDeleteAll(d->cases);
    // Only blocks still listed are deleted; the header, the footer and the switch variant are
    // members of the private part and go with it.
    qDeleteAll(d->blocks);
    delete d;
}

QString moxComposerNodeControlCase::type()
{
    return QStringLiteral("case");
}

QString moxComposerNodeControlCase::titleHint()
{
    return QStringLiteral("Case");
}

int moxComposerNodeControlCase::blockCount()
{
    return d->blocks.count();
}

moxComposerNodeLeaf *moxComposerNodeControlCase::header()
{
    return &d->header;
}

moxComposerNodeLeaf *moxComposerNodeControlCase::footer()
{
    return &d->footer;
}

moxComposerNodeComposite *moxComposerNodeControlCase::block(int i)
{
    return d->blocks.value(i, nullptr);
}

void moxComposerNodeControlCase::setInputs() {}

void moxComposerNodeControlCase::setOutputs() {}

void moxComposerNodeControlCase::setVariables() {}

namespace {
void activateOutputs(moxComposerNodeComposite *block, bool active)
{
    const QList<moxComposerTransmitter *> outputs = block->emitters();
    for (moxComposerTransmitter *output : outputs)
        output->setActive(active);
}

// Texts when both give one (numbers and booleans by their text), else data objects by equality.
bool matches(moxComposerTransmitterVariant &value, moxComposerTransmitterVariant *candidate)
{
    if (!candidate)
        return false;
    // A number 3 and a text "3" therefore match, since both give the text "3". When both sides
    // give a text, the result is final and the data objects are not compared.
    QString *s = value.data<QString>();
    QString *t = candidate->data<QString>();
    if (s && t)
        return *s == *t;
    moxAbstractData *o = value.object();
    moxAbstractData *p = candidate->object();
    if (o && p)
        return *o == *p;
    return false;
}
} // namespace

int moxComposerNodeControlCase::selectBranch()
{
    // Without a switch value the default block is chosen before anything is compared.
    if (d->switchVariant.isEmpty())
        return 0;
    int result = 0;
    for (int i = 1; i < d->blocks.count(); ++i) {
        // The first match wins, and later blocks are still visited so that their outputs get
        // switched off. With cases "1", "2", "2" and the value "2", block 1 fails, block 2 sets
        // result to 2, block 3 is no longer compared, and 2 is returned.
        const bool match = result == 0 && matches(d->switchVariant, d->cases.value(i - 1, nullptr));
        if (match)
            result = i;
        activateOutputs(d->blocks.at(i), match);
    }
    // A result still at 0 means that no case matched, so only then are the default block's outputs
    // active.
    activateOutputs(d->blocks.at(0), result == 0);
    return result;
}

void moxComposerNodeControlCase::begin() {}

void moxComposerNodeControlCase::end() {}

void moxComposerNodeControlCase::addBlock()
{
    const int n = d->blocks.count();
    auto *block = new moxComposerNodeComposite;
    block->setTitleHint(QStringLiteral("Case#%1").arg(n));
    d->blocks.append(block);
    auto *variant = new moxComposerTransmitterVariant;
    d->cases.append(variant);
    block->appendReceiver(variant);
    block->setInputLabelHint(QStringLiteral("case#%1").arg(n), 0);
}

void moxComposerNodeControlCase::addBlock(moxComposerNodeComposite *block)
{
    if (!block || d->blocks.contains(block))
        return;
    d->blocks.append(block);
    // The entry is null when the block has no input or its first one is not a variant; matches()
    // treats that as no match, and the lists stay aligned.
    d->cases.append(dynamic_cast<moxComposerTransmitterVariant *>(block->receivers().value(0, nullptr)));
}

void moxComposerNodeControlCase::removeBlock(int i)
{
    // Index 0 is refused along with those out of range.
    if (i <= 0 || i >= d->blocks.count())
        return;
    d->blocks.removeAt(i);
    if (i - 1 < d->cases.count())
        d->cases.removeAt(i - 1);
    // Later blocks have moved down by one, so the titles are numbered afresh from their new
    // positions.
    for (int k = 1; k < d->blocks.count(); ++k)
        d->blocks.at(k)->setTitleHint(QStringLiteral("Case#%1").arg(k));
}

void moxComposerNodeControlCase::insertBlock(int i, moxComposerNodeComposite *block)
{
    if (!block || d->blocks.contains(block))
        return;
    if (i <= 0 || i > d->blocks.count())
        i = d->blocks.count();
    d->blocks.insert(i, block);
    // The case goes one place before its block's index: a block inserted at 2 puts its case at 1.
    d->cases.insert(qMin(i - 1, d->cases.count()),
                    dynamic_cast<moxComposerTransmitterVariant *>(block->receivers().value(0, nullptr)));
    for (int k = 1; k < d->blocks.count(); ++k)
        d->blocks.at(k)->setTitleHint(QStringLiteral("Case#%1").arg(k));
}
