/*
 * Turns a composite's scene tree into an XML document and saves it to disk, either as UTF-8 text
 * or in compressed form. The file calls go through toXML, which numbers the nodes afresh and then
 * descends recursively through controls, blocks, composites and leaves. Each element is built by
 * its write method and attached by the caller. The map from scene item to id is the state that
 * ties the passes together: writing a node fills it and writing an edge reads it, so nodes have to
 * be written before the edges that join them.
 */
#include "moxComposerWriter.h"
#include "moxComposerDocument.h"
#include <moxComposer/moxComposerNode>
#include <moxComposer/moxComposerNodeBoolean>
#include <moxComposer/moxComposerNodeFile>
#include <moxComposer/moxComposerNodeInteger>
#include <moxComposer/moxComposerNodeLeaf>
#include <moxComposer/moxComposerNodeLeafData>
#include <moxComposer/moxComposerNodeLeafProcess>
#include <moxComposer/moxComposerNodeLeafView>
#include <moxComposer/moxComposerNodeReal>
#include <moxComposer/moxComposerNodeString>
#include <moxComposer/moxComposerNodeStringList>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneEdge>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeControl>
#include <moxComposer/moxComposerSceneNodeLeaf>
#include <moxComposer/moxComposerSceneNote>
#include <moxComposer/moxComposerScenePort>
#include <moxComposer/moxComposerTransmitter>
#include <moxComposer/moxComposerTransmitterVariant>
#include "moxComposerWriter_p.h"

#include <moxCore/moxSaveFile>
#include <moxLog/moxLog>

#include <QSaveFile>

moxComposerWriter::moxComposerWriter() : d(new moxComposerWriterPrivate) {}

moxComposerWriter::~moxComposerWriter()
{
    delete d;
}

// Both file-writing calls return false until a scene is set; toXML works from the composite alone
// and does not look at it.
void moxComposerWriter::setScene(moxComposerScene *scene)
{
    d->scene = scene;
}

bool moxComposerWriter::write(const QString &fileName, Type type)
{
    if (!d->scene)
        return false;
    return writeNode(d->scene->root(), fileName, type);
}

// Saves the contents of one composite, so the composite's own title, position and ports are not in
// the file. The text is built and checked before the file is opened, which means a document that
// cannot be turned into text leaves an existing file as it was.
bool moxComposerWriter::writeNode(moxComposerSceneNodeComposite *composite, const QString &fileName,
                                  Type type)
{
    if (!d->scene || fileName.isEmpty())
        return false;
    QString error;
    // The error string is the only failure signal used here; the returned text is not inspected.
    const QString text = moxComposerDocumentText(toXML(composite, false), &error);
    if (!error.isEmpty()) {
        moxError() << "Can't write composition" << fileName << error;
        return false;
    }
    const QByteArray bytes = type == Compressed ? moxComposerCompress(text) : text.toUtf8();
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failure part
    // way keeps the previous composition.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        moxError() << "Can't write composition" << fileName << file.errorString();
        return false;
    }
    // A short write counts as a failure, and the commit is attempted only once the byte count
    // matches. The error string is logged before cancelWriting discards the temporary file.
    if (file.write(bytes) != bytes.size() || !moxSaveFileCommit(file)) {
        moxError() << "Can't write composition" << fileName << file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

// Builds the document in one of two shapes. With selfForm the composite itself is the single child
// of the root, complete with its ports; without it the root holds the composite's notes, nodes and
// edges directly. A null composite gives a document with a doctype but no root element.
QDomDocument moxComposerWriter::toXML(moxComposerSceneNodeComposite *composite, bool selfForm)
{
    QDomDocument document(QStringLiteral("mox"));
    if (!composite)
        return document;
    // Ids are valid within one document only. Restarting at 0 keeps items from an earlier call out
    // of the lookup that edges use.
    d->ids.clear();
    d->idOf.clear();
    d->nextId = 0;
    QDomElement root = document.createElement(QStringLiteral("mox"));
    document.appendChild(root);
    if (selfForm) {
        root.appendChild(writeNode(composite, root, document));
        return document;
    }
    for (moxComposerSceneNote *note : composite->notes())
        root.appendChild(writeNote(note, root, document));
    for (moxComposerSceneNode *node : composite->nodes())
        root.appendChild(writeNode(node, root, document));
    // Edges come last because writeEdge looks up the ids that the loop above has just assigned.
    for (moxComposerSceneEdge *edge : composite->edges()) {
        if (!edge->source() || !edge->destination())
            continue;
        // The composite gets no id in this shape, so an edge to one of its own ports would be
        // written with node -1. Such edges are left out here, while the self form keeps them.
        if (edge->source()->node() == composite || edge->destination()->node() == composite)
            continue;
        root.appendChild(writeEdge(edge, root, document));
    }
    return document;
}

namespace {

// Tells whether a title has to be stored: one equal to the node's hint is omitted, and an item
// without a node always has its title stored.
bool differs(const QString &title, moxComposerNode *node)
{
    return !node || title != node->titleHint();
}

} // namespace

// Writes one item and everything below it. The id is taken before descending, so numbering is
// parent first: a control with id 0 and a header gives the header 1, the first block 2 and that
// block's first child 3. The unnamed element parameter is not used; attaching the result is up to
// the caller.
QDomElement moxComposerWriter::writeNode(moxComposerSceneNode *item, QDomElement &, QDomDocument &document)
{
    const int id = d->nextId++;
    d->ids.insert(id, item);
    d->idOf.insert(item, id);
    moxComposerNode *node = item->wrapee();
    const QString type = node ? node->type() : QString();
    QDomElement element = document.createElement(QStringLiteral("node"));
    element.setAttribute(QStringLiteral("x"), moxComposerShortNumber(item->pos().x()));
    element.setAttribute(QStringLiteral("y"), moxComposerShortNumber(item->pos().y()));
    element.setAttribute(QStringLiteral("id"), id);

    if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(item)) {
        element.setAttribute(QStringLiteral("type"), type);
        element.setAttribute(QStringLiteral("w"), control->boundingRect().width());
        element.setAttribute(QStringLiteral("h"), control->boundingRect().height());
        if (node && control->title() != node->titleHint())
            element.setAttribute(QStringLiteral("title"), control->title());
        if (control->header())
            element.appendChild(writeNode(control->header(), element, document));
        int blockId = 0;
        for (moxComposerSceneNodeComposite *block : control->blocks()) {
            QDomElement blockElement = writeNode(block, element, document);
            // The block number is its position in the control's list, starting at 0, and is
            // separate from the document-wide id.
            blockElement.setAttribute(QStringLiteral("blockid"), blockId++);
            QRectF frame(block->pos(), block->boundingRect().size());
            // An entered block shows its content's frame: its own place is the control's.
            if (block->entered() && !control->blockRect(block).isNull())
                frame = control->blockRect(block).adjusted(0, 0, 4, 4);
            // These replace the x and y that the recursive call set from the block's own position.
            // For an entered block with a content rectangle at 10, 20 sized 100 by 50, the result
            // is x 10, y 20, w 104, h 54, since adjusting moves only the right and bottom edges. A
            // null rectangle falls back to the block's own frame.
            blockElement.setAttribute(QStringLiteral("x"), moxComposerShortNumber(frame.x()));
            blockElement.setAttribute(QStringLiteral("y"), moxComposerShortNumber(frame.y()));
            blockElement.setAttribute(QStringLiteral("w"), frame.width());
            blockElement.setAttribute(QStringLiteral("h"), frame.height());
            element.appendChild(blockElement);
        }
        if (control->footer())
            element.appendChild(writeNode(control->footer(), element, document));
        return element;
    }

    if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(item)) {
        if (composite->embedded())
            element.setTagName(QStringLiteral("block"));
        // Written even when it equals the hint, unlike the title of a control or leaf. Output
        // ports of sibling blocks refer to a block by this text.
        element.setAttribute(QStringLiteral("title"), composite->title());
        element.setAttribute(QStringLiteral("type"), type);
        const auto inputs = composite->inputPorts();
        // Scene port i is matched with receiver i, so both lists must keep the same order.
        // Required transmitters are skipped but the index still counts them: if receiver 0 is
        // required and 1 is not, the only element written has id 1. Without a node, or past the
        // end of the receivers, value(i) is null and no port is written.
        for (int i = 0; i < inputs.count(); ++i) {
            moxComposerTransmitter *t = node ? node->receivers().value(i) : nullptr;
            if (!t || t->required())
                continue;
            QDomElement port = document.createElement(QStringLiteral("port"));
            port.setAttribute(QStringLiteral("id"), i);
            port.setAttribute(QStringLiteral("type"), QStringLiteral("input"));
            port.setAttribute(QStringLiteral("label"), inputs.at(i)->label());
            if (inputs.at(i)->loop() != 0)
                port.setAttribute(QStringLiteral("loop"), inputs.at(i)->loop());
            // Any other kind is stored by leaving the attribute out.
            if (t->kind() == moxComposerTransmitter::Proxy)
                port.setAttribute(QStringLiteral("kind"), QStringLiteral("proxy"));
            else if (t->kind() == moxComposerTransmitter::Variant)
                port.setAttribute(QStringLiteral("kind"), QStringLiteral("variant"));
            element.appendChild(port);
        }
        const auto outputs = composite->outputPorts();
        for (int j = 0; j < outputs.count(); ++j) {
            moxComposerTransmitter *t = node ? node->emitters().value(j) : nullptr;
            if (!t || t->required())
                continue;
            moxComposerScenePort *scenePort = outputs.at(j);
            QDomElement port = document.createElement(QStringLiteral("port"));
            port.setAttribute(QStringLiteral("id"), j);
            port.setAttribute(QStringLiteral("type"), QStringLiteral("output"));
            port.setAttribute(QStringLiteral("label"), scenePort->label());
            if (scenePort->loop() != 0)
                port.setAttribute(QStringLiteral("loop"), scenePort->loop());
            if (t->kind() == moxComposerTransmitter::Proxy)
                port.setAttribute(QStringLiteral("kind"), QStringLiteral("proxy"));
            else if (t->kind() == moxComposerTransmitter::Variant)
                port.setAttribute(QStringLiteral("kind"), QStringLiteral("variant"));
            // An output variant may be paired with a receiver, its twin, on the same composite or
            // on another block of the same control. The pair is recorded on the output side only,
            // as the twin's index plus, when needed, the title of the block holding it.
            auto *variant = dynamic_cast<moxComposerTransmitterVariant *>(t);
            if (variant && variant->twin()) {
                moxComposerTransmitterVariant *twin = variant->twin();
                // The block that holds the twin, found by its node: titles may differ from the hints.
                moxComposerSceneNodeComposite *holder = nullptr;
                if (twin->parentNode() && twin->parentNode() == node)
                    holder = composite;
                else if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(composite->parent())) {
                    for (moxComposerSceneNodeComposite *block : control->blocks()) {
                        if (block->wrapee() && block->wrapee() == twin->parentNode())
                            holder = block;
                    }
                }
                // A missing block attribute next to a twin index means the twin is on this same
                // composite. If no holder was found, neither attribute is written.
                if (holder && holder != composite)
                    port.setAttribute(QStringLiteral("block"), holder->title());
                if (holder && holder->wrapee()) {
                    const auto receivers = holder->wrapee()->receivers();
                    const int count = holder->inputPorts().count();
                    // The twin's number uses the same counting as input port ids, required
                    // receivers included: a twin that is the second receiver gives 1. Bounding by
                    // both counts keeps the index on a receiver that also has a scene port.
                    for (int k = 0; k < count && k < receivers.count(); ++k) {
                        if (receivers.at(k) == twin) {
                            port.setAttribute(QStringLiteral("twin"), k);
                            break;
                        }
                    }
                }
            }
            element.appendChild(port);
        }
        for (moxComposerSceneNote *note : composite->notes())
            element.appendChild(writeNote(note, element, document));
        for (moxComposerSceneNode *child : composite->nodes())
            element.appendChild(writeNode(child, element, document));
        // Edges to the composite's own ports are kept here, because its id was assigned before its
        // children were written.
        for (moxComposerSceneEdge *edge : composite->edges()) {
            if (edge->source() && edge->destination())
                element.appendChild(writeEdge(edge, element, document));
        }
        return element;
    }

    // A leaf, header and footer included.
    auto *leaf = dynamic_cast<moxComposerNodeLeaf *>(node);
    // Headers and footers are leaves that differ from ordinary ones in tag name only; the rest of
    // the leaf path treats them alike.
    if (leaf && leaf->isHeader())
        element.setTagName(QStringLiteral("header"));
    else if (leaf && leaf->isFooter())
        element.setTagName(QStringLiteral("footer"));
    element.setAttribute(QStringLiteral("type"), type);
    if (differs(item->title(), node))
        element.setAttribute(QStringLiteral("title"), item->title());
    const auto inputs = item->inputPorts();
    // A leaf's ports are stored only where the label differs from the node's hint, so a leaf with
    // untouched labels has no port elements. Without a node there is no hint to compare with and
    // each port is written.
    for (int i = 0; i < inputs.count(); ++i) {
        if (node && inputs.at(i)->label() == node->inputLabelHint(i))
            continue;
        QDomElement port = document.createElement(QStringLiteral("port"));
        port.setAttribute(QStringLiteral("id"), i);
        port.setAttribute(QStringLiteral("type"), QStringLiteral("input"));
        port.setAttribute(QStringLiteral("label"), inputs.at(i)->label());
        element.appendChild(port);
    }
    const auto outputs = item->outputPorts();
    for (int j = 0; j < outputs.count(); ++j) {
        if (node && outputs.at(j)->label() == node->outputLabelHint(j))
            continue;
        QDomElement port = document.createElement(QStringLiteral("port"));
        port.setAttribute(QStringLiteral("id"), j);
        port.setAttribute(QStringLiteral("type"), QStringLiteral("output"));
        port.setAttribute(QStringLiteral("label"), outputs.at(j)->label());
        element.appendChild(port);
    }
    // Appends to the element captured by reference, so repeated calls add sibling value elements
    // in call order.
    auto value = [&](const QString &text) {
        QDomElement v = document.createElement(QStringLiteral("value"));
        v.appendChild(moxComposerTextNode(document, text));
        element.appendChild(v);
    };
    if (auto *n = dynamic_cast<moxComposerNodeBoolean *>(node)) {
        value(n->value() ? QStringLiteral("true") : QStringLiteral("false"));
    } else if (auto *n = dynamic_cast<moxComposerNodeInteger *>(node)) {
        value(QString::number(n->value()));
    } else if (auto *n = dynamic_cast<moxComposerNodeReal *>(node)) {
        value(moxComposerShortNumber(n->value()));
    } else if (auto *n = dynamic_cast<moxComposerNodeString *>(node)) {
        value(n->value());
    } else if (auto *n = dynamic_cast<moxComposerNodeStringList *>(node)) {
        // One value element per string, in list order; an empty list leaves no value element at
        // all.
        for (const QString &s : n->value())
            value(s);
    } else if (auto *n = dynamic_cast<moxComposerNodeFile *>(node)) {
        value(n->value());
    }
    auto implementation = [&](const QString &text) {
        QDomElement v = document.createElement(QStringLiteral("implementation"));
        v.appendChild(document.createTextNode(text));
        element.appendChild(v);
    };
    // The chosen implementation is stored only for abstract data, process and view nodes; concrete
    // ones are fully identified by their type.
    if (auto *n = dynamic_cast<moxComposerNodeLeafData *>(node)) {
        if (n->isAbstractData())
            implementation(n->currentImplementation());
    } else if (auto *n = dynamic_cast<moxComposerNodeLeafProcess *>(node)) {
        if (n->isAbstractProcess())
            implementation(n->currentImplementation());
    } else if (auto *n = dynamic_cast<moxComposerNodeLeafView *>(node)) {
        if (n->isAbstractView())
            implementation(n->currentImplementation());
    }
    // Reached by leaves alone, since controls and composites return earlier. It runs last, when
    // ports, values and implementation are already in the element.
    extend(item, element, document);
    return element;
}

// Notes take no id, so nothing else in the document can refer to them.
QDomElement moxComposerWriter::writeNote(moxComposerSceneNote *note, QDomElement &, QDomDocument &document)
{
    QDomElement element = document.createElement(QStringLiteral("note"));
    element.setAttribute(QStringLiteral("x"), moxComposerShortNumber(note->pos().x()));
    element.setAttribute(QStringLiteral("y"), moxComposerShortNumber(note->pos().y()));
    element.setAttribute(QStringLiteral("w"), moxComposerShortNumber(note->boundingRect().width()));
    element.setAttribute(QStringLiteral("h"), moxComposerShortNumber(note->boundingRect().height()));
    element.appendChild(moxComposerTextNode(document, note->text()));
    return element;
}

QDomElement moxComposerWriter::writeEdge(moxComposerSceneEdge *edge, QDomElement &, QDomDocument &document)
{
    // Describes one end as a node id plus a port index. Inputs and outputs are counted separately,
    // so the index is meaningful only together with the type. The type follows the port and not
    // the tag: an edge that starts at a composite's own input port has a source of type input. An
    // owner that was not written in this document gives node -1.
    auto end = [&](const QString &tag, moxComposerScenePort *port) {
        QDomElement element = document.createElement(tag);
        moxComposerSceneNode *owner = port ? port->node() : nullptr;
        element.setAttribute(QStringLiteral("node"), d->idOf.value(owner, -1));
        if (port && port->type() == moxComposerScenePort::Output) {
            element.setAttribute(QStringLiteral("id"), owner->outputPorts().indexOf(port));
            element.setAttribute(QStringLiteral("type"), QStringLiteral("output"));
        } else {
            element.setAttribute(QStringLiteral("id"), owner ? owner->inputPorts().indexOf(port) : -1);
            element.setAttribute(QStringLiteral("type"), QStringLiteral("input"));
        }
        return element;
    };
    QDomElement element = document.createElement(QStringLiteral("edge"));
    element.appendChild(end(QStringLiteral("source"), edge->source()));
    element.appendChild(end(QStringLiteral("destination"), edge->destination()));
    return element;
}

// Adds nothing to the element; writeNode calls it for each leaf just before returning it.
void moxComposerWriter::extend(moxComposerSceneNode *, QDomElement &, QDomDocument &) {}
