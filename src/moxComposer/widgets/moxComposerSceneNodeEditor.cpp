/*
 * Shows the selected node of a scene and lets the user edit it. setNode() refills the panel by the
 * kind of node: lists of ports, the buttons that apply, and a value editor or an implementation
 * chooser where one fits. Title, value and implementation edits go straight to the node, while
 * port and block edits are pushed as commands onto the stack, after which the panel is filled
 * again from the scene. Loop ports are treated as sets spread over a control's blocks and held
 * together by a shared number, with LoopLinks joining and parting their transmitters.
 */
#include "moxComposerSceneNodeEditor.h"
#include <moxComposer/moxComposerDocument>
#include <moxComposer/moxComposerNode>
#include <moxComposer/moxComposerNodeBoolean>
#include <moxComposer/moxComposerNodeControl>
#include <moxComposer/moxComposerNodeControlCase>
#include <moxComposer/moxComposerNodeControlFor>
#include <moxComposer/moxComposerNodeControlForEach>
#include <moxComposer/moxComposerNodeControlIf>
#include <moxComposer/moxComposerNodeControlMap>
#include <moxComposer/moxComposerNodeFile>
#include <moxComposer/moxComposerNodeInteger>
#include <moxComposer/moxComposerNodeLeafData>
#include <moxComposer/moxComposerNodeLeafProcess>
#include <moxComposer/moxComposerNodeLeafView>
#include <moxComposer/moxComposerNodeReal>
#include <moxComposer/moxComposerNodeRemote>
#include <moxComposer/moxComposerNodeString>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeControl>
#include "moxComposerSceneNodeEditorList.h"
#include "moxComposerSceneNodeEditorListItem.h"
#include "moxComposerSceneNodeEditor_p.h"
#include <moxComposer/moxComposerScenePort>
#include <moxComposer/moxComposerStack>
#include <moxComposer/moxComposerStackCommand>
#include <moxComposer/moxComposerStackCommandCreateBlock>
#include <moxComposer/moxComposerStackCommandCreatePort>
#include <moxComposer/moxComposerStackCommandDestroyBlock>
#include <moxComposer/moxComposerStackCommandDestroyPort>
#include <moxComposer/moxComposerTransmitterVariant>

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The entry at index 0 of the implementation chooser. It passes through tr() both when added and
// when compared, so the two texts match in any language.
const char *const chooseImplementation = "Choose implementation";

// The last loop number handed out per control item; numbers only grow.
QHash<const moxComposerSceneNode *, int> &loopNumbers()
{
    // One table for all editors in the process, made on the first call. Keys are compared as
    // addresses and not followed here.
    static QHash<const moxComposerSceneNode *, int> table;
    return table;
}

void holdBack(QWidget *w)
{
    // Blocking the signals is what lets setNode() load a value into a hidden editor without that
    // value being written back to the node as if the user had typed it.
    w->blockSignals(true);
    w->hide();
    w->setEnabled(false);
}

void letThrough(QWidget *w)
{
    // Call this after the value has been set: from here on a change in the widget reaches the
    // node.
    w->blockSignals(false);
    w->show();
    w->setEnabled(true);
}

// The transmitter of a port of a composite (a block's or a composite node's own port).
moxComposerTransmitter *transmitterOf(moxComposerSceneNode *node, moxComposerScenePort *port)
{
    if (!node || !node->wrapee() || !port)
        return nullptr;
    // Ports and transmitters are matched by position: input port 2 belongs to receiver 2, output
    // port 0 to emitter 0. A port with no counterpart at its position gives null.
    const int in = node->inputPorts().indexOf(port);
    if (in >= 0)
        return node->wrapee()->receivers().value(in, nullptr);
    const int out = node->outputPorts().indexOf(port);
    if (out >= 0)
        return node->wrapee()->emitters().value(out, nullptr);
    return nullptr;
}

QFrame *buttonBar(QWidget *parent, QPushButton *add, QPushButton *remove)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("moxComposerSceneNodeEditorButtons"));
    // The Maximum height policy keeps the bar at the height of its buttons, leaving spare room to
    // the list above it.
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    // The buttons were made as children of the editor; the bar takes them over so that they move
    // and hide with it.
    add->setParent(frame);
    remove->setParent(frame);
    layout->addWidget(add);
    layout->addWidget(remove);
    return frame;
}

// The links of one loop port set: next and previous transmitters, the body twins and the control's
// twin lists. Made on redo and taken back on undo (or the reverse, for a removal).
class LoopLinks : public moxComposerStackCommand
{
public:
    LoopLinks(moxComposerStackCommand *parent, bool adding)
        : moxComposerStackCommand(parent), m_adding(adding)
    {
    }

    void redo() override
    {
        if (m_adding) {
            // The ports must exist by now, so the create commands have to be redone before this
            // one.
            resolve();
            link();
        } else {
            // For a removal the links are taken apart while the ports are still there, so this has
            // to run before the destroy commands.
            unlink();
        }
    }
    void undo() override
    {
        // The mirror of redo(). It does not resolve anything: the transmitters are known from the
        // first redo or were set by removeLoopPort().
        if (m_adding)
            unlink();
        else
            link();
    }

    // The set to add: its create commands, resolved on the first redo.
    moxComposerSceneNodeControl *control = nullptr;
    // Stays null for a loop that has no such port in its set; resolve() then leaves the matching
    // transmitter null and link() skips that pair.
    moxComposerStackCommandCreatePort *conditionalCommand = nullptr;
    moxComposerStackCommandCreatePort *bodyInCommand = nullptr;
    moxComposerStackCommandCreatePort *bodyOutCommand = nullptr;
    moxComposerStackCommandCreatePort *incrementCommand = nullptr;
    // 0 means no number yet. Adding picks one in resolve(); removeLoopPort() sets the number of
    // the set it takes away.
    int loop = 0;
    // The transmitters of the set.
    moxComposerTransmitter *conditional = nullptr;
    // The two body ends are held as variants because the twin calls are made with that type.
    moxComposerTransmitterVariant *bodyIn = nullptr;
    moxComposerTransmitterVariant *bodyOut = nullptr;
    moxComposerTransmitter *increment = nullptr;

private:
    void resolve()
    {
        // A known body input means an earlier redo has done this work; later redos reuse the same
        // transmitters.
        if (!control || bodyIn)
            return;
        // The number is chosen once, so redoing after an undo does not use up another.
        if (loop == 0) {
            auto *node = dynamic_cast<moxComposerNodeControl *>(control->wrapee());
            QHash<const moxComposerSceneNode *, int> &table = loopNumbers();
            if (!table.contains(control))
                table.insert(control, node ? node->inputTwins().size() : 0);
            // Above every number the blocks already carry (a read file's loop ports keep theirs),
            // so that no two sets share one.
            int highest = table.value(control);
            for (moxComposerSceneNodeComposite *block : control->blocks()) {
                for (moxComposerScenePort *port : block->inputPorts() + block->outputPorts())
                    highest = std::max(highest, port->loop());
            }
            // If the table says 2 but a port in some block carries 4, the new set gets 5, and 5 is
            // stored for the next call. An undo does not give the number back.
            loop = highest + 1;
            table.insert(control, loop);
        }
        // Stamps the set's number on a created port and finds its transmitter by way of the
        // block's title. A command that was not made, or that has no port, gives null.
        auto take = [this](moxComposerStackCommandCreatePort *command, const QString &block) {
            if (!command || !command->port())
                return static_cast<moxComposerTransmitter *>(nullptr);
            command->port()->setLoop(loop);
            return transmitterOf(control->block(block), command->port());
        };
        // The titles must be those addLoopPort() used to pick the blocks, or the port would be
        // looked up in the wrong block.
        conditional = take(conditionalCommand, QStringLiteral("Conditional"));
        bodyIn = dynamic_cast<moxComposerTransmitterVariant *>(take(bodyInCommand, QStringLiteral("Body")));
        bodyOut = dynamic_cast<moxComposerTransmitterVariant *>(take(bodyOutCommand, QStringLiteral("Body")));
        increment = take(incrementCommand, QStringLiteral("Increment"));
    }
    moxComposerNodeControl *node() const
    {
        // Null when the item does not wrap a control node; the twin lists are then left alone
        // while the other links are still made.
        return control ? dynamic_cast<moxComposerNodeControl *>(control->wrapee()) : nullptr;
    }
    void link()
    {
        // Each connection is recorded at both ends, so unlink() has to remove both halves as well.
        // The body's input leads to the condition's input.
        if (conditional && bodyIn) {
            bodyIn->appendNext(conditional);
            conditional->appendPrevious(bodyIn);
        }
        // Likewise the body's output leads to the increment's input, which addLoopPort() creates
        // for a For loop alone.
        if (increment && bodyOut) {
            bodyOut->appendNext(increment);
            increment->appendPrevious(bodyOut);
        }
        // The twin is set in one direction, from the body's output to its input.
        if (bodyOut && bodyIn)
            bodyOut->setTwin(bodyIn);
        if (moxComposerNodeControl *n = node()) {
            if (bodyIn)
                n->appendInputTwin(bodyIn);
            if (bodyOut)
                n->appendOutputTwin(bodyOut);
        }
    }
    void unlink()
    {
        // Goes backwards through the steps of link(): control lists first, then the twin, then the
        // connections.
        if (moxComposerNodeControl *n = node()) {
            if (bodyOut)
                n->removeOutputTwin(bodyOut);
            if (bodyIn)
                n->removeInputTwin(bodyIn);
        }
        // Clears the twin only while it is still the one this set made, so a twin set since by
        // other code survives.
        if (bodyOut && bodyOut->twin() == bodyIn)
            bodyOut->setTwin(nullptr);
        if (increment && bodyOut) {
            increment->removePrevious(bodyOut);
            bodyOut->removeNext(increment);
        }
        if (conditional && bodyIn) {
            conditional->removePrevious(bodyIn);
            bodyIn->removeNext(conditional);
        }
    }

    // True for a set being added, where redo links and undo unlinks; false for a removal, where
    // the two change places.
    bool m_adding;
};

} // namespace

void moxComposerSceneNodeEditorPrivate::refresh(moxComposerSceneNodeEditor *editor)
{
    // setNode() puts the chooser back on the first block, so the choice is noted first. isHidden()
    // tells whether the chooser itself was hidden; isVisible() would also be false when just the
    // window around it is not shown.
    const int index = !blockChooser->isHidden() ? blockChooser->currentIndex() : -1;
    editor->setNode(node);
    // Index 0 is already chosen by setNode(). A higher one is restored if it still exists, and its
    // change signal makes onBlockChanged() list that block's ports: with block 2 of 3 chosen, the
    // user stays on block 2 after adding a port.
    if (index > 0 && index < blockChooser->count())
        blockChooser->setCurrentIndex(index);
}

moxComposerSceneNodeEditor::moxComposerSceneNodeEditor(QWidget *parent)
    : QWidget(parent), d(new moxComposerSceneNodeEditorPrivate)
{
    d->loopList = new moxComposerSceneNodeEditorList(this);
    d->inputList = new moxComposerSceneNodeEditorList(this);
    d->outputList = new moxComposerSceneNodeEditorList(this);
    d->spareList = new moxComposerSceneNodeEditorList(this);
    auto button = [this](const char *text) {
        auto *b = new QPushButton(QString::fromLatin1(text), this);
        // Buttons start disabled; setNode() enables those that apply to the node shown.
        b->setEnabled(false);
        return b;
    };
    d->loopAdd = button("+");
    d->loopRemove = button("-");
    d->blockAdd = button("+");
    d->blockRemove = button("-");
    d->inputAdd = button("+");
    d->inputRemove = button("-");
    d->outputAdd = button("+");
    d->outputRemove = button("-");
    d->titleEdit = new QLineEdit(this);
    d->titleEdit->setEnabled(false);
    d->integerEditor = new QSpinBox(this);
    // setNode() clamps to these same limits before it loads a value, so change them together.
    d->integerEditor->setRange(-9999999, 9999999);
    d->integerEditor->setSingleStep(1);
    holdBack(d->integerEditor);
    d->realEditor = new QDoubleSpinBox(this);
    d->realEditor->setRange(-9999999.0, 9999999.0);
    d->realEditor->setDecimals(15);
    d->realEditor->setSingleStep(1.0);
    holdBack(d->realEditor);
    d->textEditor = new QLineEdit(this);
    d->textEditor->setEnabled(false);
    d->textEditor->hide();
    d->browseButton = new QToolButton(this);
    d->browseButton->setText(tr("Browse"));
    d->browseButton->setEnabled(false);
    d->browseButton->hide();
    d->booleanBox = new QWidget(this);
    d->trueButton = new QRadioButton(tr("true"), d->booleanBox);
    // Just this button needs blocking, as the slot is connected to it alone. The group is
    // exclusive, so its toggled signal reports a switch to false as well.
    d->trueButton->blockSignals(true);
    d->falseButton = new QRadioButton(tr("false"), d->booleanBox);
    d->buttonGroup = new QButtonGroup(this);
    d->buttonGroup->setExclusive(true);
    d->buttonGroup->addButton(d->trueButton);
    d->buttonGroup->addButton(d->falseButton);
    auto *booleanLayout = new QHBoxLayout(d->booleanBox);
    booleanLayout->setContentsMargins(0, 0, 0, 0);
    booleanLayout->addWidget(d->trueButton);
    booleanLayout->addWidget(d->falseButton);
    d->booleanBox->setEnabled(false);
    d->booleanBox->hide();
    d->blockChooser = new QComboBox(this);
    holdBack(d->blockChooser);
    d->implementationChooser = new QComboBox(this);
    holdBack(d->implementationChooser);

    auto *title = new QFrame(this);
    title->setObjectName(QStringLiteral("moxComposerSceneNodeEditorTitle"));
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(5);
    titleLayout->addWidget(new QLabel(tr("Node"), title));
    titleLayout->addWidget(d->titleEdit);
    titleLayout->addWidget(d->blockChooser);
    titleLayout->addWidget(d->implementationChooser);

    // The column has no parent when it is returned; addLayout() gives it one.
    auto column = [](QWidget *list, QWidget *buttons) {
        auto *layout = new QVBoxLayout;
        layout->addWidget(list);
        layout->addWidget(buttons);
        return layout;
    };
    auto *upper = new QHBoxLayout;
    upper->addLayout(column(d->loopList, buttonBar(this, d->loopAdd, d->loopRemove)));
    upper->addLayout(column(d->spareList, buttonBar(this, d->blockAdd, d->blockRemove)));
    auto *lower = new QHBoxLayout;
    lower->addLayout(column(d->inputList, buttonBar(this, d->inputAdd, d->inputRemove)));
    lower->addLayout(column(d->outputList, buttonBar(this, d->outputAdd, d->outputRemove)));
    auto *values = new QHBoxLayout;
    values->setContentsMargins(0, 0, 0, 0);
    values->setSpacing(0);
    // The value editors share one row, and setNode() shows those that suit the node, so the hidden
    // ones take up no space.
    values->addWidget(d->integerEditor);
    values->addWidget(d->realEditor);
    values->addWidget(d->textEditor);
    values->addWidget(d->browseButton);
    values->addWidget(d->booleanBox);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addLayout(upper);
    layout->addLayout(lower);
    layout->addLayout(values);

    connect(d->loopAdd, &QPushButton::clicked, this, &moxComposerSceneNodeEditor::addLoopPort);
    connect(d->loopRemove, &QPushButton::clicked, this, &moxComposerSceneNodeEditor::removeLoopPort);
    connect(d->blockAdd, &QPushButton::clicked, this, &moxComposerSceneNodeEditor::addBlock);
    connect(d->blockRemove, &QPushButton::clicked, this, &moxComposerSceneNodeEditor::removeBlock);
    connect(d->inputAdd, &QPushButton::clicked, this, &moxComposerSceneNodeEditor::addInputPort);
    connect(d->inputRemove, &QPushButton::clicked, this, &moxComposerSceneNodeEditor::removeInputPort);
    connect(d->outputAdd, &QPushButton::clicked, this, &moxComposerSceneNodeEditor::addOutputPort);
    connect(d->outputRemove, &QPushButton::clicked, this, &moxComposerSceneNodeEditor::removeOutputPort);
    // textChanged also fires for text set by code, so setNode() blocks the signals and clear()
    // forgets the node before either touches the field.
    connect(d->titleEdit, &QLineEdit::textChanged, this, &moxComposerSceneNodeEditor::onTitleChanged);
    connect(d->blockChooser, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &moxComposerSceneNodeEditor::onBlockChanged);
    connect(d->integerEditor, qOverload<int>(&QSpinBox::valueChanged), this,
            qOverload<int>(&moxComposerSceneNodeEditor::onValueChanged));
    connect(d->realEditor, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            qOverload<double>(&moxComposerSceneNodeEditor::onValueChanged));
    // One text field serves string, file and real nodes; the slot tells them apart by the type of
    // the node.
    connect(d->textEditor, &QLineEdit::textChanged, this,
            qOverload<const QString &>(&moxComposerSceneNodeEditor::onValueChanged));
    connect(d->browseButton, &QToolButton::clicked, this, qOverload<>(&moxComposerSceneNodeEditor::onBrowse));
    connect(d->trueButton, &QRadioButton::toggled, this,
            qOverload<bool>(&moxComposerSceneNodeEditor::onValueChanged));
    // Emptying the chooser can send an empty text here, which onImplementationChanged() ignores.
    connect(d->implementationChooser, &QComboBox::currentTextChanged, this,
            &moxComposerSceneNodeEditor::onImplementationChanged);
}

moxComposerSceneNodeEditor::~moxComposerSceneNodeEditor()
{
    delete d;
}

moxComposerSceneNode *moxComposerSceneNodeEditor::node() const
{
    return d->node;
}

int moxComposerSceneNodeEditor::lastLoopNumber(moxComposerSceneNode *control)
{
    // 0 for a control that has no entry; looking it up this way does not add one.
    return loopNumbers().value(control, 0);
}

void moxComposerSceneNodeEditor::forgetLoopNumber(const moxComposerSceneNode *control)
{
    // Keys are addresses, so an entry left behind could pass its count on to a new item that lands
    // at the same address. The pointer is not followed, so the item need not be intact.
    loopNumbers().remove(control);
}

void moxComposerSceneNodeEditor::setScene(moxComposerScene *scene)
{
    // The old scene is cut off first, otherwise its selection would go on driving this panel.
    if (d->scene)
        disconnect(d->scene, nullptr, this, nullptr);
    d->scene = scene;
    if (scene) {
        // The scene's selection drives the panel: a chosen node is loaded, and a cleared selection
        // empties it.
        connect(scene, &moxComposerScene::selectedNode, this, &moxComposerSceneNodeEditor::setNode);
        connect(scene, &moxComposerScene::selectionCleared, this, &moxComposerSceneNodeEditor::clear);
    }
}

void moxComposerSceneNodeEditor::setStack(moxComposerStack *stack)
{
    d->stack = stack;
}

void moxComposerSceneNodeEditor::setGraph(moxComposerGraph *graph)
{
    d->graph = graph;
}

void moxComposerSceneNodeEditor::setNode(moxComposerSceneNode *node)
{
    // Stored first, since onBlockChanged(), called further down for a control, reads the node from
    // here.
    d->node = node;
    if (!node) {
        clear();
        return;
    }
    // Run in every branch before a value is loaded, so the editors are silent while they are
    // filled and an editor from the previous node does not stay on screen.
    auto hideValues = [this] {
        holdBack(d->integerEditor);
        holdBack(d->realEditor);
        holdBack(d->textEditor);
        holdBack(d->browseButton);
        d->trueButton->blockSignals(true);
        d->booleanBox->hide();
        d->booleanBox->setEnabled(false);
    };
    // Lists every port of the node, for items that are not controls. A control's ports are listed
    // by block, without the loop ports, in onBlockChanged().
    auto fillLists = [this](moxComposerSceneNode *n) {
        d->inputList->clear();
        for (moxComposerScenePort *port : n->inputPorts())
            d->inputList->addInputPort(port);
        d->outputList->clear();
        for (moxComposerScenePort *port : n->outputPorts())
            d->outputList->addOutputPort(port);
    };
    moxComposerNode *wrapee = node->wrapee();
    // Controls are tested first, then composites; what is left is treated as a leaf, the one case
    // that has a value or an implementation to edit.
    if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node)) {
        d->loopList->clear();
        // The ports of a set share one number, and the first one met stands for the whole set. A
        // For set numbered 3 can have ports in Conditional, Body (two) and Increment, yet it fills
        // a single row.
        QSet<int> listed;
        for (moxComposerSceneNodeComposite *block : control->blocks()) {
            for (moxComposerScenePort *port : block->inputPorts()) {
                if (port->loop() != 0 && !listed.contains(port->loop())) {
                    listed.insert(port->loop());
                    d->loopList->addInputPort(port);
                }
            }
            // Outputs are looked at too, so a set still gets its row if no input with its number
            // has been met.
            for (moxComposerScenePort *port : block->outputPorts()) {
                if (port->loop() != 0 && !listed.contains(port->loop())) {
                    listed.insert(port->loop());
                    d->loopList->addOutputPort(port);
                }
            }
        }
        // Emptied here and filled by onBlockChanged() below with the ports of the first block.
        d->inputList->clear();
        d->outputList->clear();
        // If and Case take no loop ports; addLoopPort() makes the same test before it builds
        // anything.
        const bool branching = dynamic_cast<moxComposerNodeControlIf *>(wrapee) ||
                               dynamic_cast<moxComposerNodeControlCase *>(wrapee);
        d->loopAdd->setEnabled(!branching);
        d->loopRemove->setEnabled(!branching);
        // Blocks can be added and removed on a Case alone; the other controls keep the blocks they
        // have.
        const bool caseNode = dynamic_cast<moxComposerNodeControlCase *>(wrapee) != nullptr;
        d->blockAdd->setEnabled(caseNode);
        d->blockRemove->setEnabled(caseNode);
        d->inputAdd->setEnabled(true);
        d->inputRemove->setEnabled(true);
        d->outputAdd->setEnabled(true);
        d->outputRemove->setEnabled(true);
        // Clearing and refilling would otherwise report index changes while the list is half
        // built.
        d->blockChooser->blockSignals(true);
        d->blockChooser->clear();
        for (moxComposerSceneNodeComposite *block : control->blocks())
            d->blockChooser->addItem(block->title());
        letThrough(d->blockChooser);
        // letThrough() has just turned the signals on again, so they are blocked once more for the
        // index. onBlockChanged() is then called by hand, because choosing 0 when 0 is already
        // current would send no signal and leave the port lists empty.
        d->blockChooser->blockSignals(true);
        d->blockChooser->setCurrentIndex(0);
        d->blockChooser->blockSignals(false);
        onBlockChanged(0);
        holdBack(d->implementationChooser);
        hideValues();
    } else if (dynamic_cast<moxComposerSceneNodeComposite *>(node)) {
        d->loopList->clear();
        fillLists(node);
        d->loopAdd->setEnabled(false);
        d->loopRemove->setEnabled(false);
        // A composite's own ports can be edited directly, with no block to choose.
        d->inputAdd->setEnabled(true);
        d->inputRemove->setEnabled(true);
        d->outputAdd->setEnabled(true);
        d->outputRemove->setEnabled(true);
        holdBack(d->blockChooser);
        holdBack(d->implementationChooser);
        hideValues();
    } else {
        d->loopList->clear();
        fillLists(node);
        d->loopAdd->setEnabled(false);
        d->loopRemove->setEnabled(false);
        // A leaf's ports cannot be added or removed from this panel, so they are listed for
        // reading.
        d->inputAdd->setEnabled(false);
        d->inputRemove->setEnabled(false);
        d->outputAdd->setEnabled(false);
        d->outputRemove->setEnabled(false);
        holdBack(d->blockChooser);
        holdBack(d->implementationChooser);
        hideValues();
        if (auto *boolean = dynamic_cast<moxComposerNodeBoolean *>(wrapee)) {
            // Either button can be the one to check: checking "false" unchecks "true" through the
            // group. The signals of "true" come back on only afterwards, so loading does not write
            // to the node.
            if (boolean->value())
                d->trueButton->setChecked(true);
            else
                d->falseButton->setChecked(true);
            d->trueButton->blockSignals(false);
            d->booleanBox->show();
            d->booleanBox->setEnabled(true);
        } else if (auto *integer = dynamic_cast<moxComposerNodeInteger *>(wrapee)) {
            // The node holds a long long, wider than the spin box. A value of 20000000 is shown as
            // 9999999, but with the signals blocked the node keeps 20000000 until the user changes
            // the number.
            d->integerEditor->setValue(int(qBound<long long>(-9999999, integer->value(), 9999999)));
            letThrough(d->integerEditor);
        } else if (auto *real = dynamic_cast<moxComposerNodeReal *>(wrapee)) {
            // The form a file keeps: an edit of the text changes only what the user typed.
            d->textEditor->setText(moxComposerShortNumber(real->value()));
            // Let through after the text is set; the other way round, the shortened form would be
            // parsed and written back to the node.
            letThrough(d->textEditor);
        } else if (auto *string = dynamic_cast<moxComposerNodeString *>(wrapee)) {
            d->textEditor->setText(string->value());
            letThrough(d->textEditor);
        } else if (auto *file = dynamic_cast<moxComposerNodeFile *>(wrapee)) {
            d->textEditor->setText(file->value());
            letThrough(d->textEditor);
            // Browsing applies to file nodes alone and puts the chosen path into this same text
            // field.
            letThrough(d->browseButton);
        } else {
            QStringList names;
            QString current;
            // Stays false for a leaf of another kind or one that is not abstract, and the chooser
            // then remains hidden.
            bool abstract = false;
            if (auto *data = dynamic_cast<moxComposerNodeLeafData *>(wrapee)) {
                // The assignment inside the condition is meant: it notes the answer for the test
                // below and asks for the names only when they are needed.
                if ((abstract = data->isAbstractData())) {
                    names = data->implementations();
                    current = data->currentImplementation();
                }
            } else if (auto *process = dynamic_cast<moxComposerNodeLeafProcess *>(wrapee)) {
                if ((abstract = process->isAbstractProcess())) {
                    names = process->implementations();
                    current = process->currentImplementation();
                }
            } else if (auto *view = dynamic_cast<moxComposerNodeLeafView *>(wrapee)) {
                if ((abstract = view->isAbstractView())) {
                    names = view->implementations();
                    current = view->currentImplementation();
                }
            }
            if (abstract) {
                d->implementationChooser->clear();
                d->implementationChooser->addItem(tr(chooseImplementation));
                d->implementationChooser->addItems(names);
                const int at = names.indexOf(current);
                // The prompt at index 0 moves the names up by one: with the second of two names
                // current, indexOf() gives 1 and index 2 is chosen. An unknown or empty current
                // name gives -1 and so the prompt. The chooser is still silent, so showing the
                // current implementation does not create it again.
                d->implementationChooser->setCurrentIndex(at >= 0 ? at + 1 : 0);
                letThrough(d->implementationChooser);
            }
        }
    }
    // The earlier blocking state is put back rather than simply switched off. Without the block,
    // showing the title would call setTitle() on the node again.
    const bool blocked = d->titleEdit->blockSignals(true);
    d->titleEdit->setText(node->title());
    d->titleEdit->blockSignals(blocked);
    d->titleEdit->setEnabled(true);
}

void moxComposerSceneNodeEditor::clear()
{
    // Must come before the fields are emptied: clearing the title sends an empty text, and
    // onTitleChanged() would give that to the node if it were still set.
    d->node = nullptr;
    d->loopList->clear();
    d->inputList->clear();
    d->outputList->clear();
    d->loopAdd->setEnabled(false);
    d->loopRemove->setEnabled(false);
    d->inputAdd->setEnabled(false);
    d->inputRemove->setEnabled(false);
    d->outputAdd->setEnabled(false);
    d->outputRemove->setEnabled(false);
    d->titleEdit->clear();
    d->titleEdit->setEnabled(false);
    // This can report index -1, which onBlockChanged() turns away.
    d->blockChooser->clear();
    d->blockChooser->setEnabled(false);
    d->blockChooser->hide();
    d->trueButton->blockSignals(true);
    d->booleanBox->hide();
    d->booleanBox->setEnabled(false);
    holdBack(d->integerEditor);
    holdBack(d->realEditor);
    holdBack(d->textEditor);
    holdBack(d->browseButton);
    holdBack(d->implementationChooser);
}

void moxComposerSceneNodeEditor::onBlockChanged(int index)
{
    auto *control = dynamic_cast<moxComposerSceneNodeControl *>(d->node);
    // Index -1 is what the chooser reports when it becomes empty.
    if (index < 0 || !control)
        return;
    // The chooser was filled in the order of blocks(), so its index is also the block's position.
    moxComposerSceneNodeComposite *block = control->blocks().value(index, nullptr);
    d->inputList->clear();
    d->outputList->clear();
    // The lists are already empty at this point, so a missing block does not leave the ports of
    // the former one on show.
    if (!block)
        return;
    for (moxComposerScenePort *port : block->inputPorts()) {
        // Loop ports are left out because they appear in the loop list and are removed there as a
        // set.
        if (port->loop() == 0)
            d->inputList->addInputPort(port);
    }
    for (moxComposerScenePort *port : block->outputPorts()) {
        if (port->loop() == 0)
            d->outputList->addOutputPort(port);
    }
}

void moxComposerSceneNodeEditor::onTitleChanged(const QString &text)
{
    if (!d->node)
        return;
    // Set directly on the item for each typed character, without a command, so the stack does not
    // take it back.
    d->node->setTitle(text);
    d->node->update();
}

void moxComposerSceneNodeEditor::onBrowse()
{
    QSettings settings(QStringLiteral("orvane"), QStringLiteral("mox"));
    settings.beginGroup(QStringLiteral("composer"));
    // Starts where the last file was picked, or in the home directory the first time. The key and
    // group must match those written in onBrowse(path).
    const QString directory =
        settings.value(QStringLiteral("last_open_file_node"), QDir::homePath()).toString();
    auto *dialog = new QFileDialog(nullptr, tr("Open file"), directory);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The dialog has no parent to delete it, so it deletes itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setStyleSheet(QStringLiteral("background-color: none ; color: none;"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile also accepts a name that does not exist yet.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, &QFileDialog::fileSelected, this,
            qOverload<const QString &>(&moxComposerSceneNodeEditor::onBrowse));
    // open() returns at once; the chosen path arrives later through fileSelected, and a cancelled
    // dialog changes nothing.
    dialog->open();
}

void moxComposerSceneNodeEditor::onBrowse(const QString &path)
{
    QSettings settings(QStringLiteral("orvane"), QStringLiteral("mox"));
    settings.beginGroup(QStringLiteral("composer"));
    settings.setValue(QStringLiteral("last_open_file_node"), QFileInfo(path).absolutePath());
    // Setting the text sends textChanged, and onValueChanged() then stores the path in the file
    // node; there is no second write here.
    d->textEditor->setText(path);
}

void moxComposerSceneNodeEditor::onValueChanged(bool on)
{
    // Comes from the "true" button, so on is the new value itself. Without a node, or with one of
    // another type, the cast gives null and nothing happens.
    if (auto *node = dynamic_cast<moxComposerNodeBoolean *>(d->node ? d->node->wrapee() : nullptr))
        node->setValue(on);
}

void moxComposerSceneNodeEditor::onValueChanged(int value)
{
    if (auto *node = dynamic_cast<moxComposerNodeInteger *>(d->node ? d->node->wrapee() : nullptr))
        node->setValue(static_cast<long long>(value));
}

void moxComposerSceneNodeEditor::onValueChanged(double value)
{
    if (auto *node = dynamic_cast<moxComposerNodeReal *>(d->node ? d->node->wrapee() : nullptr))
        node->setValue(value);
}

void moxComposerSceneNodeEditor::onValueChanged(const QString &text)
{
    moxComposerNode *wrapee = d->node ? d->node->wrapee() : nullptr;
    // The node's type decides what the text means. For a real node it is parsed as a number with a
    // decimal point; text that does not parse, such as a lone "-" while typing, gives 0 until it
    // is complete.
    if (auto *string = dynamic_cast<moxComposerNodeString *>(wrapee))
        string->setValue(text);
    else if (auto *file = dynamic_cast<moxComposerNodeFile *>(wrapee))
        file->setValue(text);
    else if (auto *real = dynamic_cast<moxComposerNodeReal *>(wrapee))
        real->setValue(text.toDouble());
}

void moxComposerSceneNodeEditor::onImplementationChanged(const QString &name)
{
    // An empty name comes from clearing the chooser, and the prompt is not an implementation;
    // neither must reach the create calls below.
    if (name.isEmpty() || name == tr(chooseImplementation))
        return;
    moxComposerNode *wrapee = d->node ? d->node->wrapee() : nullptr;
    if (auto *data = dynamic_cast<moxComposerNodeLeafData *>(wrapee))
        data->createData(name);
    else if (auto *process = dynamic_cast<moxComposerNodeLeafProcess *>(wrapee))
        process->createProcess(name);
    else if (auto *view = dynamic_cast<moxComposerNodeLeafView *>(wrapee))
        view->createView(name);
}

// ---- port and block edits: nothing without a stack; removals also need the graph

namespace {

// The composite whose port the removal takes: the chosen block of a control, else the node.
moxComposerSceneNodeComposite *portOwner(moxComposerSceneNode *node, QComboBox *blockChooser)
{
    // An index of -1 or one past the end gives null rather than failing. A leaf also gives null,
    // as it is not a composite.
    if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node))
        return control->blocks().value(blockChooser->currentIndex(), nullptr);
    return dynamic_cast<moxComposerSceneNodeComposite *>(node);
}

// A remote composite reads its job id and communicator from inputs 0 and 1 and output 0; a
// control's block keeps the ports its control gives it (For's "i", a Case block's case value),
// which the file cannot hold apart from it, and the loop ports, which go as a set through the
// loop list: only ports made for the block may go.
bool fixedPort(moxComposerScene *scene, moxComposerSceneNode *node, moxComposerSceneNodeComposite *owner,
               moxComposerScenePort *port)
{
    // Reached for a block, where owner differs from the selected control. If the scene or the port
    // is missing, the answer is that the port is fixed, so doubt prevents the removal. A port with
    // loop 0 may go if the scene has adopted its transmitter.
    if (owner && owner != node && dynamic_cast<moxComposerSceneNodeControl *>(node))
        return !scene || !port || port->loop() > 0 || !scene->adopted(transmitterOf(owner, port));
    if (!owner || !dynamic_cast<moxComposerNodeRemote *>(owner->wrapee()))
        return false;
    const int in = owner->inputPorts().indexOf(port);
    const int out = owner->outputPorts().indexOf(port);
    // indexOf() gives -1 on the side the port is not on, so an output fails the first test and an
    // input the second. Input 2 or output 1 may go; inputs 0 and 1 and output 0 may not.
    return (in >= 0 && in < 2) || out == 0;
}

// An input (type 0) or output (type 1) port for the chosen block of a control, else for the node; a
// remote composite's new ports are variants.
void addPort(moxComposerSceneNodeEditorPrivate *d, moxComposerSceneNodeEditor *editor, int type)
{
    if (!d->stack || !d->node)
        return;
    auto *command = new moxComposerStackCommandCreatePort;
    command->setScene(d->scene);
    command->setType(type);
    command->setNode(portOwner(d->node, d->blockChooser));
    // The test is for the selected node itself; a control is excluded because its new port goes to
    // a block and keeps the command's default kind.
    if (!dynamic_cast<moxComposerSceneNodeControl *>(d->node) &&
        dynamic_cast<moxComposerNodeRemote *>(d->node->wrapee()))
        command->setKind(moxComposerTransmitter::Variant);
    // The command is fully set up before the push, because the refresh that follows reads the
    // ports from the scene and expects the new one among them.
    d->stack->push(command);
    d->refresh(editor);
}

// The port chosen in list, unless it is one a remote composite or a control's block needs.
void removePort(moxComposerSceneNodeEditorPrivate *d, moxComposerSceneNodeEditor *editor,
                moxComposerSceneNodeEditorList *list)
{
    // Null when no row is chosen, in which case nothing is removed.
    auto *item = dynamic_cast<moxComposerSceneNodeEditorListItem *>(list->currentItem());
    if (!d->stack || !d->graph || !d->node || !item)
        return;
    moxComposerSceneNodeComposite *owner = portOwner(d->node, d->blockChooser);
    // Tested before a command is made, so a refused removal leaves no entry on the stack.
    if (!owner || fixedPort(d->scene, d->node, owner, item->port()))
        return;
    auto *command = new moxComposerStackCommandDestroyPort;
    command->setScene(d->scene);
    command->setGraph(d->graph);
    command->setNode(owner);
    command->setPort(item->port());
    d->stack->push(command);
    // Fills the lists again, so the row of the removed port goes and the chosen block stays
    // chosen.
    d->refresh(editor);
}

} // namespace

void moxComposerSceneNodeEditor::addInputPort()
{
    // Type 0 is an input, type 1 an output; the same numbers go to the create commands of loop
    // ports.
    addPort(d, this, 0);
}

void moxComposerSceneNodeEditor::addOutputPort()
{
    addPort(d, this, 1);
}

void moxComposerSceneNodeEditor::removeInputPort()
{
    removePort(d, this, d->inputList);
}

void moxComposerSceneNodeEditor::removeOutputPort()
{
    removePort(d, this, d->outputList);
}

void moxComposerSceneNodeEditor::addBlock()
{
    auto *control = dynamic_cast<moxComposerSceneNodeControl *>(d->node);
    if (!d->stack || !control)
        return;
    auto *command = new moxComposerStackCommandCreateBlock;
    command->setScene(d->scene);
    command->setGraph(d->graph);
    command->setNode(control);
    d->stack->push(command);
    // Fills the chooser again with the new block in it. Unlike refresh(), this goes back to the
    // first block.
    setNode(control);
}

void moxComposerSceneNodeEditor::removeBlock()
{
    auto *control = dynamic_cast<moxComposerSceneNodeControl *>(d->node);
    const int index = d->blockChooser->currentIndex();
    // Index 0 is refused as well as -1, so the first block always stays and a control does not
    // lose its last one here.
    if (!d->stack || !d->graph || !control || index < 1)
        return;
    moxComposerSceneNodeComposite *block = control->blocks().value(index, nullptr);
    if (!block)
        return;
    // The block the user is in (or one holding it) stays.
    for (moxComposerSceneNode *shown = d->scene ? d->scene->current() : nullptr; shown; shown = shown->parent()) {
        if (shown == block)
            return;
    }
    auto *command = new moxComposerStackCommandDestroyBlock;
    command->setScene(d->scene);
    command->setGraph(d->graph);
    command->setNode(block);
    // The block's position among the control's blocks goes along with the block itself.
    command->setId(index);
    d->stack->push(command);
    setNode(control);
    // setNode() has chosen block 0; this moves to the one before the removed block. Removing block
    // 2 chooses block 1. Removing block 1 asks for 0, which sends no signal, but setNode() has
    // already listed those ports.
    d->blockChooser->setCurrentIndex(index - 1);
}

// ---- loop ports: one compound per set, so that undo takes the links back with the ports

void moxComposerSceneNodeEditor::addLoopPort()
{
    auto *control = dynamic_cast<moxComposerSceneNodeControl *>(d->node);
    if (!d->stack || !control || !d->scene)
        return;
    moxComposerNode *wrapee = control->wrapee();
    if (dynamic_cast<moxComposerNodeControlIf *>(wrapee) ||
        dynamic_cast<moxComposerNodeControlCase *>(wrapee))
        return;
    // Every set has an input and an output in the body, so without that block there is nothing to
    // build.
    moxComposerSceneNodeComposite *body = control->block(QStringLiteral("Body"));
    if (!body)
        return;
    // ForEach and Map get no condition port even if they have such a block. A For with all its
    // blocks gets four ports, a ForEach two, and another loop with a Conditional block three.
    const bool conditional = !dynamic_cast<moxComposerNodeControlForEach *>(wrapee) &&
                             !dynamic_cast<moxComposerNodeControlMap *>(wrapee) &&
                             control->block(QStringLiteral("Conditional"));
    const bool increment =
        dynamic_cast<moxComposerNodeControlFor *>(wrapee) && control->block(QStringLiteral("Increment"));

    // Parent of all the commands below, so a single push adds the set and one undo takes it away.
    auto *compound = new moxComposerStackCommand;
    compound->setText(tr("Add loop port"));
    // Passing the compound as parent makes the command part of it; it must not be pushed on its
    // own.
    auto make = [this, compound](moxComposerSceneNodeComposite *block, int type,
                                 moxComposerTransmitter::Kind kind) {
        auto *command = new moxComposerStackCommandCreatePort(compound);
        command->setScene(d->scene);
        command->setNode(block);
        command->setType(type);
        command->setKind(kind);
        return command;
    };
    auto *links = static_cast<LoopLinks *>(nullptr);
    moxComposerStackCommandCreatePort *conditionalCommand = nullptr;
    if (conditional)
        conditionalCommand =
            make(control->block(QStringLiteral("Conditional")), 0, moxComposerTransmitter::Proxy);
    // Both body ports are made as variants, since LoopLinks casts their transmitters to that type
    // and would leave them unlinked otherwise.
    moxComposerStackCommandCreatePort *bodyIn = make(body, 0, moxComposerTransmitter::Variant);
    moxComposerStackCommandCreatePort *bodyOut = make(body, 1, moxComposerTransmitter::Variant);
    moxComposerStackCommandCreatePort *incrementCommand = nullptr;
    if (increment)
        incrementCommand =
            make(control->block(QStringLiteral("Increment")), 0, moxComposerTransmitter::Proxy);
    // Made after the create commands, because its redo looks for the ports they create; as a child
    // added last it also comes undone before those ports go.
    links = new LoopLinks(compound, true);
    links->setScene(d->scene);
    links->control = control;
    // Commands are handed over instead of ports, since no port exists until the compound is
    // pushed.
    links->conditionalCommand = conditionalCommand;
    links->bodyInCommand = bodyIn;
    links->bodyOutCommand = bodyOut;
    links->incrementCommand = incrementCommand;
    d->stack->push(compound);
    // By now the ports carry their loop number, which is what makes setNode() put the new set in
    // the loop list.
    d->refresh(this);
}

void moxComposerSceneNodeEditor::removeLoopPort()
{
    auto *control = dynamic_cast<moxComposerSceneNodeControl *>(d->node);
    auto *item = dynamic_cast<moxComposerSceneNodeEditorListItem *>(d->loopList->currentItem());
    // The chosen row must stand for a numbered set: with 0, the search below would match every
    // ordinary port of the control.
    if (!d->stack || !d->graph || !control || !item || !item->port() || item->port()->loop() == 0)
        return;
    const int loop = item->port()->loop();
    auto *compound = new moxComposerStackCommand;
    compound->setText(tr("Remove loop port"));
    // Made before the destroy commands, the reverse of addLoopPort(): the links are parted while
    // the ports still exist, and undo brings the ports back before joining them.
    auto *links = new LoopLinks(compound, false);
    links->setScene(d->scene);
    links->control = control;
    links->loop = loop;
    // Finds the set's transmitter in one block, on the input or the output side. A missing block
    // or a block without a port of this number gives null, and that link is then skipped.
    auto find = [control, loop](const QString &title, bool input) -> moxComposerTransmitter * {
        moxComposerSceneNodeComposite *block = control->block(title);
        if (!block)
            return nullptr;
        for (moxComposerScenePort *port : input ? block->inputPorts() : block->outputPorts()) {
            if (port->loop() == loop)
                return transmitterOf(block, port);
        }
        return nullptr;
    };
    // Looked up now, before the push, because afterwards the ports can no longer be found in their
    // blocks.
    links->conditional = find(QStringLiteral("Conditional"), true);
    links->bodyIn = dynamic_cast<moxComposerTransmitterVariant *>(find(QStringLiteral("Body"), true));
    links->bodyOut = dynamic_cast<moxComposerTransmitterVariant *>(find(QStringLiteral("Body"), false));
    links->increment = find(QStringLiteral("Increment"), true);
    // Goes through all blocks rather than the three titles above, so any port with this number is
    // removed with its set.
    for (moxComposerSceneNodeComposite *block : control->blocks()) {
        QList<moxComposerScenePort *> ports;
        for (moxComposerScenePort *port : block->inputPorts()) {
            if (port->loop() == loop)
                ports << port;
        }
        for (moxComposerScenePort *port : block->outputPorts()) {
            if (port->loop() == loop)
                ports << port;
        }
        for (moxComposerScenePort *port : ports) {
            // One destroy command for each port, all inside the compound: four for a full For set,
            // brought back together by one undo.
            auto *command = new moxComposerStackCommandDestroyPort(compound);
            command->setScene(d->scene);
            command->setGraph(d->graph);
            command->setNode(block);
            command->setPort(port);
        }
    }
    d->stack->push(compound);
    // The loop list is built again without the set, while the block chosen before stays chosen.
    d->refresh(this);
}
