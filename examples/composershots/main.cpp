// composershots <directory>: writes scene-items.png, a small composer scene rendered offscreen:
// leaves of the four kinds, a collapsed and a flattened group, a control with its handle, a control
// whose block hides content that does not fit, edges in each colour and a selected note.
// Run with QT_QPA_PLATFORM=offscreen.

#include <moxComposer/moxComposerNodeComposite>
#include <moxComposer/moxComposerNodeControlIf>
#include <moxComposer/moxComposerNodeControlWhile>
#include <moxComposer/moxComposerNodeData>
#include <moxComposer/moxComposerNodeNumberOperatorBinary>
#include <moxComposer/moxComposerNodeProcess>
#include <moxComposer/moxComposerNodeView>
#include <moxComposer/moxComposerSceneEdge>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeControl>
#include <moxComposer/moxComposerSceneNodeLeaf>
#include <moxComposer/moxComposerSceneNote>
#include <moxComposer/moxComposerScenePort>
#include <moxComposer/moxComposerTransmitterProxy>

#include <QApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <memory>
#include <vector>

namespace {

// Wraps the node in a new item and places it. The scene takes ownership of the item, while the
// node stays with the caller and must outlive the scene. layout runs last, once node, position and
// scene are set, so that later placement can read the item's size.
moxComposerSceneNodeLeaf *leaf(QGraphicsScene &scene, moxComposerNode *node, const QPointF &at)
{
    auto *item = new moxComposerSceneNodeLeaf;
    item->wrap(node);
    item->setPos(at);
    scene.addItem(item);
    item->layout();
    return item;
}

// Both ends are set before link is called. As with leaf, the scene owns the result; callers use
// the pointer to set the edge's state.
moxComposerSceneEdge *edge(QGraphicsScene &scene, moxComposerScenePort *from, moxComposerScenePort *to)
{
    auto *item = new moxComposerSceneEdge;
    scene.addItem(item);
    item->setSource(from);
    item->setDestination(to);
    item->link(false);
    return item;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(dir);

    // The nodes are declared outside the block that holds the scene, so they are destroyed after
    // the items that wrap them.
    moxComposerNodeProcess process;
    moxComposerNodeData data;
    moxComposerNodeView view;
    moxComposerNodeNumberOperatorBinaryPlus plus;
    moxComposerNodeNumberOperatorBinaryPlus inner;
    moxComposerNodeNumberOperatorBinaryPlus hidden;
    moxComposerTransmitterProxy groupIn, groupOut;
    moxComposerNodeComposite groupNode;
    groupNode.setTitleHint(QStringLiteral("Collapsed group"));
    // The two proxies give the group its ports. The edges below take its first input and first
    // output port, and first() needs a list that is not empty.
    groupNode.appendReceiver(&groupIn);
    groupNode.appendEmitter(&groupOut);
    moxComposerNodeComposite flatNode;
    flatNode.setTitleHint(QStringLiteral("Flattened group"));
    moxComposerNodeControlIf ifNode;
    moxComposerNodeControlWhile whileNode;

    {
        QGraphicsScene scene;
        scene.setBackgroundBrush(QColor(40, 40, 40));
        // The four kinds one below the other.
        moxComposerSceneNodeLeaf *processItem = leaf(scene, &process, QPointF(0, 0));
        processItem->setTitle(QStringLiteral("Process"));
        // Reads the height of the item above, so that one must be laid out already. An item at y =
        // 0 with height 50 puts the next one at y = 70.
        auto below = [](moxComposerSceneNodeLeaf *item) { return item->pos() + QPointF(0, item->rect().height() + 20); };
        moxComposerSceneNodeLeaf *dataItem = leaf(scene, &data, below(processItem));
        dataItem->setTitle(QStringLiteral("Data"));
        moxComposerSceneNodeLeaf *viewItem = leaf(scene, &view, below(dataItem));
        viewItem->setTitle(QStringLiteral("View"));
        moxComposerSceneNodeLeaf *plusItem = leaf(scene, &plus, below(viewItem));

        auto *group = new moxComposerSceneNodeComposite;
        group->wrap(&groupNode);
        group->setPos(260, 0);
        scene.addItem(group);
        group->layout();

        auto *flat = new moxComposerSceneNodeComposite;
        flat->wrap(&flatNode);
        scene.addItem(flat);
        moxComposerSceneNodeLeaf *innerItem = leaf(scene, &inner, QPointF(300, 200));
        innerItem->setTitle(QStringLiteral("Inside the group"));
        // The tie is made in both directions, child to parent and group to child, before flatten
        // and layout work on the group's contents.
        innerItem->setParent(flat);
        flat->addNode(innerItem);
        // The same point as the inner leaf was given; the two should be moved together.
        flat->setUnrevealPos(QPointF(300, 200));
        flat->setUnrevealRect(QRectF(0, 0, 150, 50));
        flat->flatten();
        flat->layout();

        auto *control = new moxComposerSceneNodeControl;
        control->wrap(&ifNode);
        control->setPos(620, 0);
        scene.addItem(control);
        control->layout();

        // A While whose body holds a node reaching outside it: the block shows the count line.
        auto *obfuscated = new moxComposerSceneNodeControl;
        obfuscated->wrap(&whileNode);
        obfuscated->setPos(880, 0);
        scene.addItem(obfuscated);
        // The last block is the one used as the body, so a change in the order of blocks would put
        // the leaf elsewhere.
        moxComposerSceneNodeComposite *body = obfuscated->blocks().last();
        moxComposerSceneNodeLeaf *hiddenItem = leaf(scene, &hidden, QPointF(1000, 200));
        hiddenItem->setParent(body);
        body->addNode(hiddenItem);
        // Runs after the leaf is added, since the block's display depends on what it holds.
        obfuscated->layout();

        // One edge per colour.
        edge(scene, processItem->outputPorts().value(0, nullptr), group->inputPorts().first());
        moxComposerSceneEdge *valid = edge(scene, group->outputPorts().first(), control->header()->inputPorts().first());
        valid->validate();
        moxComposerSceneEdge *invalid = edge(scene, plusItem->outputPorts().first(), innerItem->inputPorts().first());
        invalid->invalidate();
        // value falls back to the plus node's port when the data leaf has no output port, so the
        // edge has a source in either case.
        moxComposerSceneEdge *highlighted =
            edge(scene, dataItem->outputPorts().value(0, plusItem->outputPorts().first()), innerItem->inputPorts().last());
        highlighted->setConnected(true);
        moxComposerSceneEdge *selected =
            edge(scene, control->footer()->outputPorts().first(), plusItem->inputPorts().first());
        selected->validate();
        // Selected on top of being validated, so the edge shows which of the two states decides
        // its colour.
        selected->setSelected(true);

        auto *note = new moxComposerSceneNote;
        note->setText(QStringLiteral("A selected note: edges are gray until linked, green when valid, red "
                                     "when invalid, yellow when highlighted, magenta when selected."));
        note->setSize(QSizeF(300, 110));
        note->setPos(720, 420);
        scene.addItem(note);
        note->setSelected(true);

        // Taken once all items are in place, with 20 units added on each side: contents of 1000 x
        // 600 give an image of 1040 x 640.
        const QRectF area = scene.itemsBoundingRect().adjusted(-20, -20, 20, 20);
        QImage image(area.size().toSize(), QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so it is filled before drawing.
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Source and target have the same size, so one scene unit maps to one pixel, apart from
        // rounding.
        scene.render(&painter, QRectF(QPointF(0, 0), area.size()), area);
        // The painter must let go of the image before it is saved.
        painter.end();
        const QString path = QDir(dir).absoluteFilePath(QStringLiteral("scene-items.png"));
        if (!image.save(path)) {
            QTextStream(stderr) << "Cannot write " << path << "\n";
            return 1;
        }
        QTextStream(stdout) << path << "\n";
    }
    // The proxies are locals of main that the group merely refers to here. They are taken out once
    // the scene and its items are gone, so the group no longer lists them when it is destroyed.
    groupNode.removeReceiver(&groupIn);
    groupNode.removeEmitter(&groupOut);
    return 0;
}
