/*
 * Presents a scene's items as a tree by reading the scene on demand; no copy of the tree is kept.
 * An index carries its item as a QGraphicsItem pointer, and the item's children are counted in the
 * fixed order notes, nodes, edges, which index(), rowCount(), data() and the row tables must
 * share. The root composite has no index of its own: the invalid index stands for it. Since
 * indexes and row tables hold raw pointers, a change of the scene resets the model and empties the
 * tables.
 */
#include "moxComposerSceneModel.h"
#include <moxComposer/moxComposerNode>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneEdge>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeControl>
#include <moxComposer/moxComposerSceneNote>
#include <moxComposer/moxComposerScenePort>

#include <QHash>

class moxComposerSceneModelPrivate
{
public:
    // The composite that lists an item (a node's parent node, a note's or an edge's parent).
    static moxComposerSceneNodeComposite *parentComposite(QGraphicsItem *item);
    // The row of a node among the children of its composite G (notes first), or of a block
    // among its control's blocks; rows are remembered until the next reset.
    int rowOf(moxComposerSceneNode *node, moxComposerSceneNode *in) const;

    moxComposerScene *scene = nullptr;
    // Outer key: the container; inner key: its child. Mutable because the const parent() fills it
    // through rowOf() when a row is first asked for.
    mutable QHash<const moxComposerSceneNode *, QHash<const moxComposerSceneNode *, int>> rows;
};

moxComposerSceneNodeComposite *moxComposerSceneModelPrivate::parentComposite(QGraphicsItem *item)
{
    // For a block this gives null, since its parent is a control and not a composite; callers
    // therefore deal with blocks before they rely on the result.
    if (auto *note = dynamic_cast<moxComposerSceneNote *>(item))
        return dynamic_cast<moxComposerSceneNodeComposite *>(note->parent());
    if (auto *edge = dynamic_cast<moxComposerSceneEdge *>(item))
        return dynamic_cast<moxComposerSceneNodeComposite *>(edge->parent());
    if (auto *node = dynamic_cast<moxComposerSceneNode *>(item))
        return dynamic_cast<moxComposerSceneNodeComposite *>(node->parent());
    return nullptr;
}

int moxComposerSceneModelPrivate::rowOf(moxComposerSceneNode *node, moxComposerSceneNode *in) const
{
    auto it = rows.find(in);
    if (it == rows.end()) {
        // The whole table of a container is built at once, so asking for the parents of many
        // siblings does not search the child list again each time.
        QHash<const moxComposerSceneNode *, int> table;
        if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(in)) {
            const QList<moxComposerSceneNodeComposite *> blocks = control->blocks();
            for (int i = 0; i < blocks.size(); ++i)
                table.insert(blocks.at(i), i);
        } else if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(in)) {
            // Nodes come after the notes: with 2 notes, the node at position 1 gets row 3. Edges
            // are left out because they have no children, so no parent index ever points to one.
            const int notes = composite->notes().size();
            const moxComposerSceneNodeList nodes = composite->nodes();
            for (int i = 0; i < nodes.size(); ++i)
                table.insert(nodes.at(i), notes + i);
        }
        it = rows.insert(in, table);
    }
    // A child missing from its container gives -1, which parent() turns into an invalid index.
    return it->value(node, -1);
}

moxComposerSceneModel::moxComposerSceneModel(QObject *parent)
    : QAbstractItemModel(parent), d(new moxComposerSceneModelPrivate)
{
}

moxComposerSceneModel::~moxComposerSceneModel()
{
    delete d;
}

void moxComposerSceneModel::setScene(moxComposerScene *scene)
{
    beginResetModel();
    if (d->scene)
        disconnect(d->scene, nullptr, this, nullptr);
    d->scene = scene;
    // Must happen inside the reset: views ask for rows again once it ends, and the old keys belong
    // to the former scene.
    d->rows.clear();
    if (scene)
        connect(scene, &moxComposerScene::modified, this, &moxComposerSceneModel::onModified);
    endResetModel();
}

moxComposerScene *moxComposerSceneModel::scene() const
{
    return d->scene;
}

void moxComposerSceneModel::onModified()
{
    // No finer row signals are sent, so views drop their indexes, and with them the item pointers,
    // on each modification.
    beginResetModel();
    d->rows.clear();
    endResetModel();
}

QModelIndex moxComposerSceneModel::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex() checks row and column against rowCount() and columnCount(), so negative or too
    // large values stop here.
    if (!d->scene || !hasIndex(row, column, parent))
        return QModelIndex();
    QGraphicsItem *item = parent.isValid() ? static_cast<QGraphicsItem *>(parent.internalPointer())
                                           : static_cast<QGraphicsItem *>(d->scene->root());
    if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(item)) {
        // With 2 notes, 3 nodes and 1 edge, row 1 is a note, row 4 is nodes.at(2) and row 5 is
        // edges.at(0). The item is cast to QGraphicsItem before it is stored, because the void
        // pointer is later read back as exactly that type.
        const moxComposerSceneNoteList notes = composite->notes();
        const int n = notes.size();
        if (row < n)
            return createIndex(row, column, static_cast<QGraphicsItem *>(notes.at(row)));
        const moxComposerSceneNodeList nodes = composite->nodes();
        const int m = nodes.size();
        if (row < n + m)
            return createIndex(row, column, static_cast<QGraphicsItem *>(nodes.at(row - n)));
        const moxComposerSceneEdgeList edges = composite->edges();
        if (row < n + m + edges.size())
            return createIndex(row, column, static_cast<QGraphicsItem *>(edges.at(row - n - m)));
    } else if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(item)) {
        const QList<moxComposerSceneNodeComposite *> blocks = control->blocks();
        if (row < blocks.size())
            return createIndex(row, column, static_cast<QGraphicsItem *>(blocks.at(row)));
    }
    return QModelIndex();
}

QModelIndex moxComposerSceneModel::parent(const QModelIndex &index) const
{
    if (!index.isValid() || !d->scene)
        return QModelIndex();
    auto *item = static_cast<QGraphicsItem *>(index.internalPointer());
    // A block: the control's row in its own composite.
    if (auto *block = dynamic_cast<moxComposerSceneNodeComposite *>(item)) {
        if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(block->parent())) {
            moxComposerSceneNode *g = control->parent();
            // A control without a parent, or one its parent does not list, has no row and so no
            // index.
            const int row = g ? d->rowOf(control, g) : -1;
            if (row < 0)
                return QModelIndex();
            return createIndex(row, 0, static_cast<QGraphicsItem *>(control));
        }
    }
    moxComposerSceneNodeComposite *p = moxComposerSceneModelPrivate::parentComposite(item);
    // Items directly under the root are top-level rows, whose parent is the invalid index.
    if (!p || p == d->scene->root())
        return QModelIndex();
    moxComposerSceneNode *g = p->parent();
    if (!g)
        return QModelIndex();
    const int row = d->rowOf(p, g);
    if (row < 0)
        return QModelIndex();
    // Column 0, as Qt expects of parent indexes; it also matches rowCount(), which gives children
    // to the first column alone.
    return createIndex(row, 0, static_cast<QGraphicsItem *>(p));
}

int moxComposerSceneModel::rowCount(const QModelIndex &parent) const
{
    // An invalid index has column -1 and so passes this test, giving the row count of the root.
    if (!d->scene || parent.column() > 0)
        return 0;
    QGraphicsItem *item = parent.isValid() ? static_cast<QGraphicsItem *>(parent.internalPointer())
                                           : static_cast<QGraphicsItem *>(d->scene->root());
    if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(item))
        return composite->notes().size() + composite->nodes().size() + composite->edges().size();
    if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(item))
        return control->blocks().size();
    return 0;
}

int moxComposerSceneModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant moxComposerSceneModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    auto *item = static_cast<QGraphicsItem *>(index.internalPointer());
    auto *node = dynamic_cast<moxComposerSceneNode *>(item);
    // Blocks are handled first, as parentComposite() finds nothing for them and the row ranges
    // below do not apply.
    if (node && dynamic_cast<moxComposerSceneNodeControl *>(node->parent()))
        return QStringLiteral("Block (%1)").arg(node->title());
    moxComposerSceneNodeComposite *p = moxComposerSceneModelPrivate::parentComposite(item);
    if (!p)
        return QVariant();
    const int n = p->notes().size();
    const int m = p->nodes().size();
    const int e = p->edges().size();
    const int row = index.row();
    if (row < n)
        return QStringLiteral("Note");
    if (row < n + m && node) {
        const QString type = node->wrapee() ? node->wrapee()->type() : QString();
        // The two-argument arg() fills both places in one pass, so a title that itself contains
        // "%2" is left as it is.
        return QStringLiteral("Node (%1 | %2)").arg(node->title(), type);
    }
    if (row < n + m + e) {
        auto *edge = dynamic_cast<moxComposerSceneEdge *>(item);
        if (!edge)
            return QVariant();
        auto titleOf = [](moxComposerScenePort *port) {
            // An edge end without a port or node shows as an empty title.
            return port && port->node() ? port->node()->title() : QString();
        };
        return QStringLiteral("Edge (%1 -> %2)").arg(titleOf(edge->source()), titleOf(edge->destination()));
    }
    return QVariant();
}

QVariant moxComposerSceneModel::headerData(int, Qt::Orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    return QStringLiteral("Composition");
}

Qt::ItemFlags moxComposerSceneModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
