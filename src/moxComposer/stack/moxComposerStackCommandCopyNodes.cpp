/*
 * Duplicates nodes by writing a composite to XML and reading that text back into the scene. A lone
 * composite is copied directly; other siblings are grouped for the moment, the group is copied by
 * a nested command of this same class, and the copy is dissolved. The nodes that are new in the
 * current composite afterwards are the result. Undo runs destroy commands on them, and later redos
 * undo those commands instead of reading again.
 */
#include "moxComposerStackCommandCopyNodes.h"
#include <moxComposer/moxComposerDocument>
#include <moxComposer/moxComposerReader>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNote>
#include "moxComposerStackCommandCreateGroup.h"
#include "moxComposerStackCommandDestroyGroup.h"
#include "moxComposerStackCommandDestroyNode.h"
#include <moxComposer/moxComposerTransmitterConnection>
#include <moxComposer/moxComposerWriter>

#include <QSet>

class moxComposerStackCommandCopyNodesPrivate
{
public:
    moxComposerSceneNodeList nodes;
    moxComposerSceneNodeList before;
    QString xml;
    // Set by the first redo whatever it produced; from then on redo only replays the removals.
    bool pasted = false;
    moxComposerSceneNodeList made;
    // The destroy commands of the first undo, undone by later redos.
    QList<moxComposerStackCommandDestroyNode *> removals;
};

moxComposerStackCommandCopyNodes::moxComposerStackCommandCopyNodes(moxComposerStackCommand *parent)
    : moxComposerStackCommand(parent), d(new moxComposerStackCommandCopyNodesPrivate)
{
    setText(QStringLiteral("Copy nodes"));
}

moxComposerStackCommandCopyNodes::~moxComposerStackCommandCopyNodes()
{
    qDeleteAll(d->removals);
    delete d;
}

void moxComposerStackCommandCopyNodes::setNodes(const moxComposerSceneNodeList &nodes)
{
    // Needed before the first redo, which returns without copying while the list is empty.
    d->nodes = nodes;
    d->xml.clear();
}

moxComposerSceneNodeList moxComposerStackCommandCopyNodes::pasted() const
{
    return d->made;
}

namespace {

// The current composite's nodes that are not in the list.
moxComposerSceneNodeList added(moxComposerScene *scene, const moxComposerSceneNodeList &before)
{
    const QList<moxComposerSceneNode *> known = before;
    const QSet<moxComposerSceneNode *> set(known.begin(), known.end());
    moxComposerSceneNodeList result;
    for (moxComposerSceneNode *node : scene->current()->nodes()) {
        if (!set.contains(node))
            result.append(node);
    }
    return result;
}

} // namespace

void moxComposerStackCommandCopyNodes::redo()
{
    moxComposerScene *s = scene();
    if (!s || !factory() || !graph() || d->nodes.isEmpty())
        return;
    if (d->pasted) {
        // Last to first, the reverse of the order in undo, so each destroy command meets the state
        // it left behind.
        for (int i = d->removals.count() - 1; i >= 0; --i)
            d->removals.at(i)->undo();
        s->modify(true);
        return;
    }
    d->pasted = true;
    d->before = s->current()->nodes();
    // A single node that is no composite gives null here and takes the group branch, as a list of
    // one counts as brothers.
    auto *composite = d->nodes.count() == 1 ? dynamic_cast<moxComposerSceneNodeComposite *>(d->nodes.first()) : nullptr;
    if (composite) {
        moxComposerWriter writer;
        writer.setScene(s);
        const QString title = composite->title();
        // The new title stands only while the text is written: "Mix" is written as "Mix copy" and
        // is "Mix" again before the read.
        composite->setTitle(title + QStringLiteral(" copy"));
        d->xml = moxComposerDocumentText(writer.toXML(composite, true));
        composite->setTitle(title);
        moxComposerReader reader;
        reader.setFactory(factory());
        reader.setScene(s);
        reader.setGraph(graph());
        reader.readString(d->xml, true, true);
    } else if (areBrothers(d->nodes)) {
        auto *group = new moxComposerStackCommandCreateGroup;
        group->setFactory(factory());
        group->setScene(s);
        group->setGraph(graph());
        group->setNodes(d->nodes);
        // Run by hand and not pushed, so the helper group leaves no undo step of its own.
        group->redo();
        moxComposerSceneNodeComposite *temporary = group->group();
        moxComposerSceneNodeComposite *copy = nullptr;
        if (temporary) {
            temporary->setTitle(QStringLiteral("dummy composite"));
            // Taken after the grouping, so the temporary group counts as known and only its copy
            // shows up as added.
            const moxComposerSceneNodeList inner = s->current()->nodes();
            moxComposerStackCommandCopyNodes one;
            one.setFactory(factory());
            one.setScene(s);
            one.setGraph(graph());
            one.setNodes({temporary});
            // With one composite in its list the nested command takes the first branch, so the
            // recursion ends at this level.
            one.redo();
            // The copy is the node the read added; with none (a refused read), nothing more.
            for (moxComposerSceneNode *node : added(s, inner))
                copy = copy ? copy : dynamic_cast<moxComposerSceneNodeComposite *>(node);
        }
        // The originals must be back in the current composite before the final comparison with
        // d->before.
        group->undo();
        delete group;
        if (copy) {
            // Read before the dissolve, while the copy still holds its children; they are needed
            // afterwards for the shift.
            const moxComposerSceneNodeList children = copy->nodes();
            moxComposerStackCommandDestroyGroup dissolve;
            dissolve.setFactory(factory());
            dissolve.setScene(s);
            dissolve.setGraph(graph());
            dissolve.setNode(copy);
            dissolve.redo();
            for (moxComposerSceneNode *node : children) {
                // A copied node at (40, 60) ends at (140, 160). A composite copied directly gets
                // no shift here.
                node->setPos(node->pos() + QPointF(100, 100));
                node->layout();
            }
        }
    }
    // Compares by pointer with the nodes present before the copy. When nothing was copied, the
    // list is empty and undo has nothing to destroy.
    d->made = added(s, d->before);
    s->modify(true);
}

void moxComposerStackCommandCopyNodes::undo()
{
    moxComposerScene *s = scene();
    if (!s || !factory() || !graph())
        return;
    // Built at the first undo and kept, because later redos need these same command objects. They
    // have no parent, so the destructor here deletes them.
    if (d->removals.isEmpty()) {
        for (moxComposerSceneNode *node : qAsConst(d->made)) {
            auto *c = new moxComposerStackCommandDestroyNode;
            c->setFactory(factory());
            c->setScene(s);
            c->setGraph(graph());
            c->setNode(node);
            d->removals.append(c);
        }
    }
    for (moxComposerStackCommandDestroyNode *c : qAsConst(d->removals))
        c->redo();
    s->modify(true);
}
