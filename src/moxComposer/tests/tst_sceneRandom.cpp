// Long seeded sequences of editing gestures with undo and redo bursts, with the inspector and the
// Find dialog wired to the scene as the application wires them and the event loop turned after each
// step. After every step: the saved text reads back to the same text, and the evaluation graph and
// transmitter links of the edited composition are those the saved text gives; a stack index seen
// before gives the same snapshot (text, graph edges, transmitter links, graphics items with position
// and visibility), across enter, leave, flatten and unflatten too; the graphics scene holds nothing
// the composition does not. At the end, undoing everything gives the empty composition back.

#include "sceneFixtures.h"

#include <moxComposer/moxComposerSceneNodeEditor>
#include <moxComposer/moxComposerSceneNodeEditorList>
#include <moxComposer/moxComposerSearchDialog>
#include <moxComposer/moxComposerStackCommandCreateBlock>
#include <moxComposer/moxComposerStackCommandCreateNote>
#include <moxComposer/moxComposerStackCommandCreatePort>
#include <moxComposer/moxComposerStackCommandDestroyBlock>
#include <moxComposer/moxComposerStackCommandDestroyEdge>
#include <moxComposer/moxComposerStackCommandDestroyNote>
#include <moxComposer/moxComposerStackCommandDestroyPort>
#include <moxComposer/moxComposerStackCommandEnterGroup>
#include <moxComposer/moxComposerStackCommandFlattenGroup>
#include <moxComposer/moxComposerStackCommandLeaveGroup>
#include <moxComposer/moxComposerStackCommandReparentNode>
#include <moxComposer/moxComposerStackCommandUnflattenGroup>
#include <moxComposer/moxComposerView>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMap>
#include <QPair>

namespace {

// A small generator of our own, so that a seed gives the same sequence everywhere.
class tstRandom
{
public:
    explicit tstRandom(quint32 seed) : m_state(seed) {}
    int below(int n)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return n > 0 ? int((m_state >> 8) % quint32(n)) : 0;
    }
    template <typename T> T pick(const QList<T> &list)
    {
        return list.isEmpty() ? T() : list.at(below(list.count()));
    }

private:
    quint32 m_state;
};

class tstSequence : public tstScene
{
public:
    explicit tstSequence(quint32 seed) : random(seed)
    {
        editor.setScene(&scene);
        editor.setStack(stack);
        editor.setGraph(&graph);
        view.setScene(&scene);
        view.search();
        view.searchDialog()->find();
    }
    ~tstSequence()
    {
        view.setScene(nullptr);
        editor.setScene(nullptr);
    }

    // Composites of the composition: the root, groups and blocks, depth first.
    QList<moxComposerSceneNodeComposite *> composites()
    {
        QList<moxComposerSceneNode *> all;
        collect(scene.root(), all);
        QList<moxComposerSceneNodeComposite *> out;
        for (moxComposerSceneNode *node : qAsConst(all)) {
            if (auto *c = dynamic_cast<moxComposerSceneNodeComposite *>(node))
                out << c;
        }
        return out;
    }
    // Node items a user can select: shown and selectable.
    QList<moxComposerSceneNode *> selectable()
    {
        QList<moxComposerSceneNode *> all;
        collect(scene.root(), all);
        QList<moxComposerSceneNode *> out;
        for (moxComposerSceneNode *node : qAsConst(all)) {
            if (node->scene() == &scene && node->isVisible() &&
                (node->flags() & QGraphicsItem::ItemIsSelectable))
                out << node;
        }
        return out;
    }
    void key(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QCoreApplication::sendEvent(&scene, &press);
    }
    // Some brothers of a random shown node, selected.
    QList<moxComposerSceneNode *> selectBrothers()
    {
        scene.clearSelection();
        moxComposerSceneNode *first = random.pick(selectable());
        if (!first)
            return {};
        QList<moxComposerSceneNode *> chosen{first};
        for (moxComposerSceneNode *node : selectable()) {
            if (node != first && node->parent() == first->parent() && random.below(2))
                chosen << node;
        }
        for (moxComposerSceneNode *node : qAsConst(chosen))
            node->setSelected(true);
        return chosen;
    }

    // The composites of the composition a gesture may edit the ports of: groups and blocks.
    QList<moxComposerSceneNodeComposite *> portOwners()
    {
        QList<moxComposerSceneNodeComposite *> list = composites();
        list.removeOne(scene.root());
        return list;
    }
    // The Case controls (cases) or the loops (a Body block) of the composition.
    QList<moxComposerSceneNodeControl *> controls(bool cases)
    {
        QList<moxComposerSceneNodeControl *> out;
        for (moxComposerSceneNodeComposite *c : composites()) {
            for (moxComposerSceneNode *node : c->nodes()) {
                auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node);
                if (!control)
                    continue;
                if (cases ? control->wrapee()->type() == QLatin1String("case")
                          : control->block(QStringLiteral("Body")) != nullptr)
                    out << control;
            }
        }
        return out;
    }
    // The transmitter behind a port of a composite, else null.
    static moxComposerTransmitter *transmitterOf(moxComposerSceneNodeComposite *c, moxComposerScenePort *p)
    {
        const int in = c->inputPorts().indexOf(p);
        if (in >= 0)
            return c->wrapee()->receivers().value(in, nullptr);
        return c->wrapee()->emitters().value(c->outputPorts().indexOf(p), nullptr);
    }

    // One gesture: fifteen kinds on the scene, then eight more (ports, blocks and notes taken
    // away, flatten, the inspector, File > Open).
    QString step()
    {
        const int kind = random.below(23);
        return kind < 15 ? sceneStep(kind) : moreStep(kind - 15);
    }

    QString moreStep(int kind)
    {
        switch (kind) {
        case 0: {
            // Port "-" on a group or block; no gesture offers a control's own block port or a
            // loop port (those go as a set through the inspector's loop list).
            moxComposerSceneNodeComposite *c = random.pick(portOwners());
            if (!c)
                return QStringLiteral("port -: none");
            moxComposerScenePort *p = random.pick(c->inputPorts() + c->outputPorts());
            if (!p)
                return QStringLiteral("port -: no port");
            if (dynamic_cast<moxComposerSceneNodeControl *>(c->parent()) &&
                (p->loop() > 0 || !scene.adopted(transmitterOf(c, p))))
                return QStringLiteral("port -: the control's own");
            auto *cmd = command(new moxComposerStackCommandDestroyPort);
            cmd->setNode(c);
            cmd->setPort(p);
            stack->push(cmd);
            return QStringLiteral("port - on %1").arg(c->title());
        }
        case 1: {
            QList<moxComposerSceneNodeControl *> cases;
            for (moxComposerSceneNodeControl *control : controls(true)) {
                if (control->blocks().count() > 1)
                    cases << control;
            }
            moxComposerSceneNodeControl *control = random.pick(cases);
            if (!control)
                return QStringLiteral("block -: none");
            const int index = 1 + random.below(control->blocks().count() - 1);
            auto *cmd = command(new moxComposerStackCommandDestroyBlock);
            cmd->setNode(control->blocks().at(index));
            cmd->setId(index);
            stack->push(cmd);
            return QStringLiteral("block - %1 on %2").arg(index).arg(control->title());
        }
        case 2: {
            moxComposerSceneNodeComposite *parent = random.pick(composites());
            auto *cmd = command(new moxComposerStackCommandCreateNote);
            cmd->setParent(parent);
            cmd->setPosition(QPointF(random.below(600), random.below(400)));
            stack->push(cmd);
            return QStringLiteral("note in %1").arg(parent->title());
        }
        case 3: {
            QList<moxComposerSceneNote *> notes;
            for (moxComposerSceneNodeComposite *c : composites())
                notes += c->notes();
            moxComposerSceneNote *note = random.pick(notes);
            if (!note)
                return QStringLiteral("note -: none");
            auto *cmd = command(new moxComposerStackCommandDestroyNote);
            cmd->setNote(note);
            stack->push(cmd);
            return QStringLiteral("note -");
        }
        case 4: {
            // Control+double-click on a shown group (never a block) flattens or unflattens it.
            QList<moxComposerSceneNodeComposite *> shown;
            for (moxComposerSceneNode *node : selectable()) {
                auto *c = dynamic_cast<moxComposerSceneNodeComposite *>(node);
                if (c && !c->entered() && !dynamic_cast<moxComposerSceneNodeControl *>(c->parent()))
                    shown << c;
            }
            for (moxComposerSceneNodeComposite *c : composites()) {
                if (c->flattened() && !c->root() && !c->entered() && c->scene() == &scene &&
                    !dynamic_cast<moxComposerSceneNodeControl *>(c->parent()) && !shown.contains(c))
                    shown << c;
            }
            moxComposerSceneNodeComposite *c = random.pick(shown);
            if (!c)
                return QStringLiteral("flatten: none");
            moxComposerStackCommand *cmd = nullptr;
            if (c->flattened()) {
                auto *u = new moxComposerStackCommandUnflattenGroup;
                u->setNode(c);
                cmd = u;
            } else {
                auto *f = new moxComposerStackCommandFlattenGroup;
                f->setNode(c);
                cmd = f;
            }
            cmd->setScene(&scene);
            stack->push(cmd);
            return QStringLiteral("%1 %2").arg(c->flattened() ? "flatten" : "unflatten", c->title());
        }
        case 5: {
            // Loop port "+" or "-" through the inspector.
            moxComposerSceneNodeControl *control = random.pick(controls(false));
            if (!control)
                return QStringLiteral("loop port: none");
            editor.setNode(control);
            if (random.below(2)) {
                editor.addLoopPort();
                return QStringLiteral("loop port + on %1").arg(control->title());
            }
            moxComposerSceneNodeEditorList *loops = editor.findChildren<moxComposerSceneNodeEditorList *>().value(0);
            if (!loops || loops->count() == 0)
                return QStringLiteral("loop port -: none");
            loops->setCurrentRow(random.below(loops->count()));
            editor.removeLoopPort();
            return QStringLiteral("loop port - on %1").arg(control->title());
        }
        case 6: {
            // Input or output port "+" or "-" of a group or of the chosen block, through the
            // inspector (which keeps a control's own block ports).
            QList<moxComposerSceneNode *> owners;
            for (moxComposerSceneNodeComposite *c : composites()) {
                for (moxComposerSceneNode *node : c->nodes()) {
                    if (dynamic_cast<moxComposerSceneNodeComposite *>(node) ||
                        dynamic_cast<moxComposerSceneNodeControl *>(node))
                        owners << node;
                }
            }
            moxComposerSceneNode *owner = random.pick(owners);
            if (!owner)
                return QStringLiteral("inspector port: none");
            editor.setNode(owner);
            if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(owner)) {
                const int block = random.below(control->blocks().count());
                editor.onBlockChanged(block);
                for (QComboBox *box : editor.findChildren<QComboBox *>()) {
                    if (box->count() == control->blocks().count() && box->count() > 0)
                        box->setCurrentIndex(block);
                }
            }
            const int which = random.below(4);
            if (which == 0) {
                editor.addInputPort();
                return QStringLiteral("inspector in + on %1").arg(owner->title());
            }
            if (which == 1) {
                editor.addOutputPort();
                return QStringLiteral("inspector out + on %1").arg(owner->title());
            }
            moxComposerSceneNodeEditorList *list =
                editor.findChildren<moxComposerSceneNodeEditorList *>().value(which == 2 ? 1 : 2);
            if (!list || list->count() == 0)
                return QStringLiteral("inspector port -: none");
            list->setCurrentRow(random.below(list->count()));
            if (which == 2)
                editor.removeInputPort();
            else
                editor.removeOutputPort();
            return QStringLiteral("inspector %1 - on %2").arg(which == 2 ? "in" : "out", owner->title());
        }
        default: {
            // File > Open of the saved text, whatever is entered; the Find dialog searches again.
            readDocument(text());
            reopened = true;
            reopenedEver = true;
            view.searchDialog()->find();
            return QStringLiteral("open the saved text");
        }
        }
    }

    QString sceneStep(int kind)
    {
        static const QStringList types{"integer", "real", "logger",  "notalmosteq", "composite",
                                       "if",      "case", "foreach", "for",         "while"};
        switch (kind) {

        case 13: {
            // A drag of a node: not an edit of the history.
            moxComposerSceneNode *node = random.pick(selectable());
            if (!node)
                return QStringLiteral("move: none");
            node->setPos(node->pos() + QPointF(random.below(40) - 20, random.below(40) - 20));
            node->layout();
            moved = true;
            return QStringLiteral("move %1").arg(node->title());
        }
        case 0:
        case 1: {
            moxComposerSceneNodeComposite *parent = random.pick(composites());
            const QString type = random.pick(types);
            create(type, parent, QPointF(random.below(600), random.below(400)),
                   QStringLiteral("n%1").arg(++made));
            return QStringLiteral("create %1 in %2").arg(type, parent->title());
        }
        case 2:
            if (selectBrothers().isEmpty())
                return QStringLiteral("delete: nothing");
            key(Qt::Key_Delete);
            return QStringLiteral("delete selection");
        case 3:
        case 4: {
            // An output and an input in one composite, as drawn by hand.
            moxComposerSceneNodeComposite *parent = random.pick(composites());
            QList<moxComposerScenePort *> outs;
            QList<moxComposerScenePort *> ins;
            for (moxComposerSceneNode *node : parent->nodes()) {
                QList<moxComposerSceneNode *> parts{node};
                if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node))
                    parts = {control->header(), control->footer()};
                for (moxComposerSceneNode *part : qAsConst(parts)) {
                    outs += part->outputPorts();
                    ins += part->inputPorts();
                }
            }
            if (!parent->root()) {
                ins += parent->outputPorts();
                outs += parent->inputPorts();
            }
            moxComposerScenePort *from = random.pick(outs);
            moxComposerScenePort *to = random.pick(ins);
            // As the drawing links them: two nodes.
            if (!from || !to || from->node() == to->node() || !moxComposerScene::allowed(from, to))
                return QStringLiteral("edge: refused");
            connect(from, to);
            return QStringLiteral("edge %1 -> %2").arg(from->node()->title(), to->node()->title());
        }
        case 5: {
            QList<moxComposerSceneEdge *> edges;
            for (moxComposerSceneNodeComposite *c : composites())
                edges += c->edges();
            moxComposerSceneEdge *edge = random.pick(edges);
            if (!edge)
                return QStringLiteral("destroy edge: none");
            auto *c = command(new moxComposerStackCommandDestroyEdge);
            c->setEdge(edge);
            stack->push(c);
            return QStringLiteral("destroy edge");
        }
        case 6:
            if (selectBrothers().isEmpty())
                return QStringLiteral("group: nothing");
            key(Qt::Key_G);
            return QStringLiteral("group selection");
        case 7: {
            scene.clearSelection();
            QList<moxComposerSceneNode *> groups;
            for (moxComposerSceneNode *node : selectable()) {
                if (dynamic_cast<moxComposerSceneNodeComposite *>(node))
                    groups << node;
            }
            moxComposerSceneNode *group = random.pick(groups);
            if (!group)
                return QStringLiteral("ungroup: none");
            group->setSelected(true);
            key(Qt::Key_U);
            return QStringLiteral("ungroup %1").arg(group->title());
        }
        case 8: {
            // A drop into another composite, as the drag offers it.
            moxComposerSceneNode *node = random.pick(selectable());
            moxComposerSceneNodeComposite *target = random.pick(composites());
            if (!node || !target || target == node->parent() || target == node)
                return QStringLiteral("reparent: none");
            for (moxComposerSceneNode *p = target->parent(); p; p = p->parent()) {
                if (p == node)
                    return QStringLiteral("reparent: into itself");
            }
            auto *c = command(new moxComposerStackCommandReparentNode);
            c->setOriginNode(node);
            c->setTargetNode(target);
            c->setOriginPosition(node->pos());
            c->setTargetPosition(node->pos() + QPointF(7, 7));
            stack->push(c);
            return QStringLiteral("reparent %1 into %2").arg(node->title(), target->title());
        }
        case 9:
            if (selectBrothers().isEmpty())
                return QStringLiteral("copy: nothing");
            key(Qt::Key_C);
            key(Qt::Key_V);
            return QStringLiteral("copy and paste");
        case 10: {
            QList<moxComposerSceneNodeControl *> cases;
            for (moxComposerSceneNodeComposite *c : composites()) {
                for (moxComposerSceneNode *node : c->nodes()) {
                    auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node);
                    if (control && control->wrapee()->type() == QLatin1String("case"))
                        cases << control;
                }
            }
            moxComposerSceneNodeControl *control = random.pick(cases);
            if (!control)
                return QStringLiteral("block: none");
            auto *c = command(new moxComposerStackCommandCreateBlock);
            c->setNode(control);
            stack->push(c);
            return QStringLiteral("block + on %1").arg(control->title());
        }
        case 11: {
            QList<moxComposerSceneNodeComposite *> list = composites();
            list.removeOne(scene.root());
            moxComposerSceneNodeComposite *composite = random.pick(list);
            if (!composite)
                return QStringLiteral("port: none");
            auto *c = command(new moxComposerStackCommandCreatePort);
            c->setNode(composite);
            c->setType(random.below(2));
            stack->push(c);
            return QStringLiteral("port + on %1").arg(composite->title());
        }
        case 12: {
            moxComposerSceneNodeComposite *current = scene.current();
            if (current != scene.root() && random.below(2)) {
                auto *c = command(new moxComposerStackCommandLeaveGroup);
                c->setNode(current);
                stack->push(c);
                return QStringLiteral("leave %1").arg(current->title());
            }
            // A shown group or block of the current composite, as a double click enters it.
            QList<moxComposerSceneNodeComposite *> shown;
            for (moxComposerSceneNode *node : current->nodes()) {
                auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(node);
                if (composite && !composite->flattened())
                    shown << composite;
                if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node))
                    shown += control->blocks();
            }
            moxComposerSceneNodeComposite *target = random.pick(shown);
            if (!target)
                return QStringLiteral("enter: none");
            auto *c = command(new moxComposerStackCommandEnterGroup);
            c->setNode(target);
            c->setFormer(current);
            stack->push(c);
            return QStringLiteral("enter %1").arg(target->title());
        }
        default: {
            const int back = 1 + random.below(4);
            for (int i = 0; i < back && stack->canUndo(); ++i)
                stack->undo();
            const int forth = random.below(back + 1);
            for (int i = 0; i < forth && stack->canRedo(); ++i)
                stack->redo();
            return QStringLiteral("undo %1, redo %2").arg(back).arg(forth);
        }
        }
    }

    // Whether the composition holds the item.
    bool holds(QGraphicsItem *item)
    {
        if (auto *node = dynamic_cast<moxComposerSceneNode *>(item))
            return scene.contains(node);
        if (auto *port = dynamic_cast<moxComposerScenePort *>(item))
            return port->node() && scene.contains(port->node());
        if (auto *edge = dynamic_cast<moxComposerSceneEdge *>(item)) {
            auto *parent = dynamic_cast<moxComposerSceneNodeComposite *>(edge->parent());
            return parent && scene.contains(parent) && parent->edges().contains(edge);
        }
        if (auto *note = dynamic_cast<moxComposerSceneNote *>(item)) {
            auto *parent = dynamic_cast<moxComposerSceneNodeComposite *>(note->parent());
            return parent && scene.contains(parent) && parent->notes().contains(note);
        }
        return true;
    }

    tstRandom random;
    int made = 0;
    // A drag changes every state; File > Open empties the stack.
    bool moved = false;
    bool reopened = false;
    bool reopenedEver = false;
    moxComposerSceneNodeEditor editor;
    moxComposerView view;
};

// The seeds of a run: some that pass (58 to 162 once found hidden block content, drifts after
// undo and redo; 2, 13 and 125 an even block share that read back changed; 173 a loop body's own
// port taken away by a drop; 263 a control's edge into its own block left behind by a group; 405,
// 681, 862, 1670, 2331, 2334 and 2635 a block "-" of a Case undone while a later block was entered,
// marks and control edges not given back; 9 a note deleted in a flattened group; 771, 796 and
// 1510 a block's content left in the graph by its "-"; 2475 the entered block taken away; 140 a flattened group off its content after its parent's leave), or
// those of TST_SEEDS ("first,count") to search further; TST_STEPS sets the steps per seed, TST_LOG
// prints each step.
// At 120 steps: 223 an item moved into a group of an entered block, shifted when undo brought it
// back; 999 a block "-" undone that took an item made in the block back to where the block was
// entered; 1033 an edge's undo that left another edge of its path marked invalid; 1371, 1671 and
// 2568 a group flattened in a block that stuck out of it and was shown until an undo fitted the
// block; 1740 a block "+" while a block was entered, whose frame then stayed laid around its
// former place.
QList<quint32> tstSeeds()
{
    const QList<QByteArray> range = qgetenv("TST_SEEDS").split(',');
    if (range.count() != 2)
        return {1,   2,   3,   4,   5,    9,    13,   58,   61,   66,   67,   88,   125,  162,
                140, 173, 263, 405, 681, 771, 796, 862, 1510, 1670, 2331, 2334, 2475, 2635,
                223, 999, 1033, 1371, 1671, 1740, 2568};
    QList<quint32> seeds;
    for (quint32 i = 0; i < range.at(1).toUInt(); ++i)
        seeds << range.at(0).toUInt() + i;
    return seeds;
}

// Seeds whose fault came late in a long sequence, each run as far as it (a run of fewer steps is the
// start of a longer one): 20 content deleted in a flattened group, brought back after an unflatten
// and its undo; 23 and 77 a flattened group taken out of a block that hid its content; 161 an edge
// given back in a block of a control a block hides; 38 a flattened group in an entered block, one
// of whose notes lay beyond its frame, that hid its content when the block was fitted again. None
// when TST_SEEDS asks for others.
QList<QPair<quint32, int>> tstLongSeeds()
{
    if (qEnvironmentVariableIsSet("TST_SEEDS"))
        return {};
    return {{20, 390}, {23, 240}, {38, 298}, {77, 290}, {161, 400}};
}

// The lines where two texts part.
void showDifference(const QString &a, const QString &b)
{
    const QStringList x = a.split('\n');
    const QStringList y = b.split('\n');
    for (int i = 0; i < qMax(x.count(), y.count()); ++i) {
        if (x.value(i) != y.value(i)) {
            qInfo().noquote() << "line" << i << "\n now:    " << x.value(i) << "\n before: " << y.value(i)
                              << "\n"
                              << y.mid(qMax(0, i - 40), 60).join('\n');
            return;
        }
    }
}

// The lines only one of two sorted lists holds.
void showApart(const QStringList &live, const QStringList &file)
{
    QStringList onlyLive;
    QStringList onlyFile;
    for (const QString &line : live) {
        if (!file.contains(line))
            onlyLive << line;
    }
    for (const QString &line : file) {
        if (!live.contains(line))
            onlyFile << line;
    }
    if (!onlyLive.isEmpty() || !onlyFile.isEmpty())
        qInfo().noquote() << "only in the edited composition:\n " << onlyLive.join(QStringLiteral("\n  "))
                          << "\nonly in the saved text read back:\n " << onlyFile.join(QStringLiteral("\n  "));
}

// Qt's watchdog ends a test function after five minutes, all its rows together: a search over
// many seeds or long sequences takes longer. The test's own time limit (CTest's) holds instead.
const bool tstNoWatchdog = [] {
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "86400000");
    return true;
}();

} // namespace

class tst_sceneRandom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qSetGlobalQHashSeed(0); }

    void sequences_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("steps");
        for (quint32 seed : tstSeeds())
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed)))
                << seed
                << (qEnvironmentVariableIsSet("TST_STEPS") ? qEnvironmentVariableIntValue("TST_STEPS") : 120);
        for (const auto &run : tstLongSeeds())
            QTest::newRow(qPrintable(QStringLiteral("seed %1 at %2 steps").arg(run.first).arg(run.second)))
                << run.first << run.second;
    }
    void sequences()
    {
        QFETCH(quint32, seed);
        QFETCH(int, steps);
        tstSequence f(seed);
        const QString empty = f.text();
        QMap<int, tstSnapshot> seen;
        seen.insert(f.stack->index(), f.snapshot());
        QStringList log;
        for (int i = 0; i < steps; ++i) {
            const int index = f.stack->index();
            const int count = f.stack->count();
            const QString done = f.step();
            // As the application: queued answers are delivered, the Find dialog steps on.
            QCoreApplication::processEvents();
            f.view.searchDialog()->next();
            log << QStringLiteral("%1: %2").arg(i).arg(done);
            if (qEnvironmentVariableIsSet("TST_LOG"))
                qInfo().noquote() << log.last();
            const QString where = log.join('\n');
            // A push drops what stood above the index it was made at; a drag changes every state,
            // File > Open empties the stack.
            const bool burst = done.startsWith(QLatin1String("undo "));
            if (!burst && (f.stack->index() != index || f.stack->count() != count)) {
                for (auto it = seen.begin(); it != seen.end();)
                    it = it.key() > index ? seen.erase(it) : it + 1;
            }
            if (f.moved || f.reopened) {
                seen.clear();
                f.moved = false;
                f.reopened = false;
            }
            const tstSnapshot now = f.snapshot();
            auto known = seen.constFind(f.stack->index());
            if (known != seen.constEnd() && !(*known == now)) {
                qInfo().noquote() << where;
                QStringList texts;
                for (int k = 0; k < f.stack->count(); ++k)
                    texts << QStringLiteral("%1%2").arg(k + 1 == f.stack->index() ? "*" : "").arg(f.stack->text(k));
                qInfo().noquote() << "stack:" << texts.join(QStringLiteral(" | "));
                showDifference(now.text, known->text);
                tstScene::same(now, *known);
                QFAIL("a stack index seen before gives another state");
            }
            seen.insert(f.stack->index(), now);

            tstScene g;
            if (!g.readDocument(now.text) || g.text() != now.text) {
                qInfo().noquote() << where;
                showDifference(g.text(), now.text);
                QCOMPARE(g.text(), now.text);
            }
            // The edited composition evaluates as its saved text does.
            const tstSnapshot read = g.snapshot();
            if (read.graph != now.graph || read.links != now.links) {
                qInfo().noquote() << where;
                showApart(now.graph, read.graph);
                showApart(now.links, read.links);
                QCOMPARE(now.graph, read.graph);
                QCOMPARE(now.links, read.links);
            }
            // Every edge of the composition joins two ports of it.
            for (moxComposerSceneNodeComposite *composite : f.composites()) {
                for (moxComposerSceneEdge *edge : composite->edges()) {
                    if (!edge->source() || !edge->destination() ||
                        !f.scene.contains(edge->source()->node()) ||
                        !f.scene.contains(edge->destination()->node())) {
                        qInfo().noquote() << where;
                        QFAIL("an edge of the composition ends at a node it does not hold");
                    }
                }
            }
            for (QGraphicsItem *item : f.scene.items()) {
                if (!f.holds(item)) {
                    qInfo().noquote() << where;
                    QFAIL("the graphics scene holds an item the composition does not");
                }
            }
        }
        // Undoing everything gives the empty composition back (unless a File > Open began anew).
        if (!f.reopenedEver) {
            while (f.stack->canUndo())
                f.stack->undo();
            QCoreApplication::processEvents();
            if (f.text() != empty) {
                qInfo().noquote() << log.join('\n');
                showDifference(f.text(), empty);
                QCOMPARE(f.text(), empty);
            }
        }
    }
};

QTEST_MAIN(tst_sceneRandom)
#include "tst_sceneRandom.moc"
