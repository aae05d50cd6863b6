/*
 * Fills an inspector list with one checkable, editable item per port and writes the user's changes
 * back to the ports. Items are added with the list's signals held back, so the two slots hear only
 * of later changes: text edits reach onItemChanged(), clicks reach onItemClicked(). Both slots
 * take the port from the item and hand a small action to forTwins(), which picks the ports it runs
 * on.
 */
#include "moxComposerSceneNodeEditorList.h"
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeControl>
#include "moxComposerSceneNodeEditorListItem.h"
#include <moxComposer/moxComposerScenePort>

#include <functional>

namespace {

// Every port of the loop number on the blocks of the port's control (inputs, then outputs, block by
// block); the port alone when it is no loop port of a control's block.
void forTwins(moxComposerScenePort *port, const std::function<void(moxComposerScenePort *)> &action)
{
    auto *block = dynamic_cast<moxComposerSceneNodeComposite *>(port->node());
    auto *control = block ? dynamic_cast<moxComposerSceneNodeControl *>(block->parent()) : nullptr;
    if (!control || port->loop() == 0) {
        action(port);
        return;
    }
    // With two blocks that each hold one input and one output of loop 2, a port of loop 2 makes
    // the action run four times; the port passed in is met in the loops like its twins.
    const int loop = port->loop();
    for (moxComposerSceneNodeComposite *b : control->blocks()) {
        for (moxComposerScenePort *p : b->inputPorts()) {
            if (p->loop() == loop)
                action(p);
        }
        for (moxComposerScenePort *p : b->outputPorts()) {
            if (p->loop() == loop)
                action(p);
        }
    }
}

} // namespace

moxComposerSceneNodeEditorList::moxComposerSceneNodeEditorList(QWidget *parent) : QListWidget(parent)
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    connect(this, &QListWidget::itemChanged, this, &moxComposerSceneNodeEditorList::onItemChanged);
    connect(this, &QListWidget::itemClicked, this, &moxComposerSceneNodeEditorList::onItemClicked);
}

moxComposerSceneNodeEditorList::~moxComposerSceneNodeEditorList() {}

void moxComposerSceneNodeEditorList::addInputPort(moxComposerScenePort *port)
{
    // Creating the item sets its text and check state, and each would emit itemChanged and write
    // to the port again. The former blocking state is put back, so a caller's own block survives.
    const bool blocked = blockSignals(true);
    auto *item = new moxComposerSceneNodeEditorListItem(port, this);
    item->setCheckState(port && port->isVisible() ? Qt::Checked : Qt::Unchecked);
    blockSignals(blocked);
}

void moxComposerSceneNodeEditorList::addOutputPort(moxComposerScenePort *port)
{
    addInputPort(port);
}

QSize moxComposerSceneNodeEditorList::sizeHint() const
{
    return QSize(300, 50);
}

void moxComposerSceneNodeEditorList::onItemChanged(QListWidgetItem *item)
{
    // An emptied text is not passed on, so the port keeps its label. The type test is what makes
    // the static_cast below valid.
    if (!item || item->text().isEmpty() || item->type() != moxComposerSceneNodeEditorListItem::Type)
        return;
    moxComposerScenePort *port = static_cast<moxComposerSceneNodeEditorListItem *>(item)->port();
    if (!port)
        return;
    const QString label = item->text();
    forTwins(port, [&label](moxComposerScenePort *p) {
        p->setLabel(label);
        p->update();
    });
}

void moxComposerSceneNodeEditorList::onItemClicked(QListWidgetItem *item)
{
    if (!item || item->type() != moxComposerSceneNodeEditorListItem::Type)
        return;
    moxComposerScenePort *port = static_cast<moxComposerSceneNodeEditorListItem *>(item)->port();
    if (!port)
        return;
    // The view toggles the check box before it emits the click, so this is the new state; a click
    // beside the box just applies the same state again.
    const bool shown = item->checkState() == Qt::Checked;
    forTwins(port, [shown](moxComposerScenePort *p) { p->setVisible(shown); });
}
