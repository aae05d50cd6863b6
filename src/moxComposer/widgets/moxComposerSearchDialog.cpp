/*
 * Searches a scene's nodes by title and type and steps through the hits. setScene() walks the node
 * tree and fills the two boxes and the lookup tables behind them; find() intersects the sets for
 * the chosen texts, next() moves on, and both show the hit through the private update(). When the
 * scene is cleared the tables are dropped and marked stale, and the next find() reads the scene
 * again.
 */
#include "moxComposerSearchDialog.h"
#include <moxComposer/moxComposerNode>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeControl>
#include "moxComposerSearchDialog_p.h"
#include "moxComposerView.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QTextEdit>

moxComposerSearchDialog::moxComposerSearchDialog(moxComposerView *view)
    : QDialog(view), d(new moxComposerSearchDialogPrivate)
{
    d->view = view;
    d->titleBox = new QComboBox(this);
    d->titleBox->setEditable(true);
    d->typeBox = new QComboBox(this);
    d->typeBox->setEditable(true);
    d->report = new QTextEdit(this);
    d->report->hide();

    auto *buttons = new QDialogButtonBox(this);
    d->findButton = buttons->addButton(tr("Find"), QDialogButtonBox::ActionRole);
    d->findButton->setDefault(true);
    d->nextButton = buttons->addButton(tr("Next"), QDialogButtonBox::ActionRole);
    d->nextButton->setDefault(false);
    // There is nothing to step through before a first find().
    d->nextButton->setEnabled(false);
    d->moreButton = buttons->addButton(tr("More"), QDialogButtonBox::ActionRole);
    d->moreButton->setCheckable(true);

    auto *layout = new QFormLayout(this);
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    layout->addRow(tr("Title"), d->titleBox);
    layout->addRow(tr("Type"), d->typeBox);
    layout->addRow(buttons);
    layout->addRow(d->report);

    // FindNext may be the scene's group key: the action is the dialog's only.
    d->findNext = new QAction(tr("Find next"), this);
    d->findNext->setShortcut(QKeySequence::FindNext);
    addAction(d->findNext);

    setStyleSheet(QStringLiteral("background: none;"));
    setWindowTitle(tr("Search"));

    connect(d->findButton, &QPushButton::clicked, this, &moxComposerSearchDialog::find);
    connect(d->nextButton, &QPushButton::clicked, this, &moxComposerSearchDialog::next);
    connect(d->moreButton, &QPushButton::clicked, this, &moxComposerSearchDialog::more);
    // A changed title makes Find available again after find() has disabled it. Both signals may
    // fire for one edit, which does no harm as clear() only sets button states.
    connect(d->titleBox, &QComboBox::currentTextChanged, this, &moxComposerSearchDialog::clear);
    connect(d->titleBox, &QComboBox::editTextChanged, this, &moxComposerSearchDialog::clear);
    connect(d->findNext, &QAction::triggered, this, &moxComposerSearchDialog::next);
}

moxComposerSearchDialog::~moxComposerSearchDialog()
{
    delete d;
}

void moxComposerSearchDialog::setScene(moxComposerScene *scene)
{
    // The same scene keeps its connection, so a second reading started by find() neither loses the
    // handler nor connects it twice.
    if (d->scene && d->scene != scene)
        disconnect(d->scene, &moxComposerScene::cleared, this, nullptr);
    if (scene && d->scene != scene)
        connect(scene, &moxComposerScene::cleared, this, [this]() {
            // The tables hold plain node pointers, so they are emptied as soon as the scene
            // reports that it was cleared.
            d->forget();
            clear();
        });
    d->scene = scene;
    d->stale = false;
    d->found.clear();
    d->current = 0;
    // Rebuilding the boxes resets their texts to "*", so what the user had entered is saved here
    // and put back below.
    const QString title = d->titleBox->currentText();
    const QString type = d->typeBox->currentText();
    d->titles.clear();
    d->types.clear();
    d->visited.clear();
    for (QComboBox *box : {d->titleBox, d->typeBox}) {
        const bool blocked = box->blockSignals(true);
        box->clear();
        // As the first item added to an empty box, "*" becomes the current text. It is also the
        // key under which populate() files nodes for a search without a restriction.
        box->addItem(QStringLiteral("*"));
        box->blockSignals(blocked);
    }
    if (scene && scene->root())
        d->populate(scene->root());
    // The text need not match an item: a title that no longer occurs stays in the box and finds
    // nothing.
    if (!title.isEmpty())
        d->titleBox->setEditText(title);
    if (!type.isEmpty())
        d->typeBox->setEditText(type);
    d->findButton->setDefault(true);
    d->nextButton->setEnabled(false);
    d->nextButton->setDefault(false);
}

moxComposerScene *moxComposerSearchDialog::scene() const
{
    return d->scene;
}

void moxComposerSearchDialog::find()
{
    // This must come before the lookups, since forget() has left the tables empty.
    if (d->stale)
        setScene(d->scene);
    d->found.clear();
    // The lookup is by whole text, so "Ad" does not find "Add"; an unknown text gives an empty
    // set. If the title gives nodes A and B and the type gives B and C, only B is found.
    const QSet<moxComposerSceneNode *> titled = d->titles.value(d->titleBox->currentText());
    const QSet<moxComposerSceneNode *> typed = d->types.value(d->typeBox->currentText());
    // Each node is visited once: the intersection in visiting order.
    for (moxComposerSceneNode *node : qAsConst(d->visited)) {
        if (titled.contains(node) && typed.contains(node))
            d->found.append(node);
    }
    d->current = 0;
    d->findButton->setDefault(false);
    d->findButton->setEnabled(false);
    d->nextButton->setEnabled(true);
    d->nextButton->setDefault(true);
    d->update();
}

void moxComposerSearchDialog::next()
{
    // Also keeps the modulo below from dividing by zero.
    if (d->found.isEmpty())
        return;
    // Wraps round at the end: with 3 hits, index 2 is followed by 0.
    d->current = (d->current + 1) % d->found.size();
    d->update();
}

void moxComposerSearchDialog::more()
{
    // isHidden() tells the report's own state, whatever the visibility of the dialog around it.
    d->report->setVisible(d->report->isHidden());
}

// Only the buttons change here; the hits of the last search stay in place.
void moxComposerSearchDialog::clear()
{
    d->findButton->setDefault(true);
    d->findButton->setEnabled(true);
    d->nextButton->setEnabled(false);
    d->nextButton->setDefault(false);
}

// Visits the node before its descendants, and this order becomes the order of the hits. A node
// without a title or without a wrapee misses one of the "*" sets, so find() never returns it, yet
// its children are still visited.
void moxComposerSearchDialogPrivate::populate(moxComposerSceneNode *node)
{
    visited.append(node);
    const QString title = node->title();
    if (!title.isEmpty()) {
        titleBox->addItem(title);
        titles[title].insert(node);
        titles[QStringLiteral("*")].insert(node);
    }
    if (moxComposerNode *wrapee = node->wrapee()) {
        const QString type = wrapee->type();
        typeBox->addItem(type);
        types[type].insert(node);
        types[QStringLiteral("*")].insert(node);
    }
    if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node)) {
        for (moxComposerSceneNodeComposite *block : control->blocks())
            populate(block);
    } else if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(node)) {
        for (moxComposerSceneNode *child : composite->nodes())
            populate(child);
    }
}

// The boxes keep their entries until setScene() runs again; the stale flag makes find() call it.
void moxComposerSearchDialogPrivate::forget()
{
    titles.clear();
    types.clear();
    visited.clear();
    found.clear();
    current = 0;
    stale = true;
}

// The first arg() fills both places of %1, the two-string arg() fills %2 and %3 in one pass, and
// %4 gets the position counted from 1.
void moxComposerSearchDialogPrivate::update()
{
    report->setPlainText(
        QStringLiteral("Found %1 nodes satisfyng the following criteria:\n- title: %2\n- type: "
                       "%3\n\nCurrently highlighting node %4 over %1")
            .arg(found.size())
            .arg(titleBox->currentText(), typeBox->currentText())
            .arg(current + 1));
    if (scene)
        scene->clearSelection();
    if (found.isEmpty())
        return;
    moxComposerSceneNode *node = found.value(current);
    // A hit that lies outside the scene's current composite is counted in the report but neither
    // selected nor centred; the earlier selection is already gone by then.
    if (!node || !scene || node->parent() != scene->current())
        return;
    node->setSelected(true);
    if (view)
        view->centerOn(node->pos());
}
