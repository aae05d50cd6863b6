/*
 * Turns the controller's nodes and their cores into a two-level tree of six-column text rows that
 * Qt views can show. The private update() refills the tree below a hidden root item, whose own six
 * values serve as the horizontal header. The slots wrap that work in a model reset, because it
 * deletes the items that earlier indexes point to. Each index carries its item in the internal
 * pointer, so the lookup methods walk the items directly. Texts come from the toString()
 * overloads, and data() compares against some of the same texts to choose colours.
 */
#include "moxDistributedControllerStatusModel.h"
#include "moxDistributedControllerStatusModel_p.h"

#include "moxDistributedController.h"
#include "moxDistributedCore.h"
#include "moxDistributedJob.h"

#include <QColor>

QVariant toString(moxDistributedNode::Network network)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out one added without a text.
    switch (network) {
    case moxDistributedNode::Ethernet1G:
        return QStringLiteral("Ethernet1G");
    case moxDistributedNode::Ethernet10G:
        return QStringLiteral("Ethernet10G");
    case moxDistributedNode::Myrinet2G:
        return QStringLiteral("Myrinet2G");
    case moxDistributedNode::Myrinet10G:
        return QStringLiteral("Myrinet10G");
    case moxDistributedNode::Infiniband10G:
        return QStringLiteral("Infiniband10G");
    case moxDistributedNode::Infiniband20G:
        return QStringLiteral("Infiniband20G");
    case moxDistributedNode::Infiniband40G:
        return QStringLiteral("Infiniband40G");
    }
    // Still a QVariant that wraps a QString, so callers get a string and not an invalid variant.
    return QString(QLatin1String(""));
}

// data() reads these texts back from the state column to pick the colour of a node row, so a
// changed spelling must be changed there too.
QVariant toString(moxDistributedNode::State state)
{
    switch (state) {
    case moxDistributedNode::Free:
        return QStringLiteral("Free");
    case moxDistributedNode::Busy:
        return QStringLiteral("Busy");
    case moxDistributedNode::Down:
        return QStringLiteral("Down");
    case moxDistributedNode::StandBy:
        return QStringLiteral("StandBy");
    case moxDistributedNode::Absent:
        return QStringLiteral("Absent");
    }
    return QString(QLatin1String(""));
}

QVariant toString(moxDistributedNode::Brand brand)
{
    switch (brand) {
    case moxDistributedNode::Hp:
        return QStringLiteral("Hp");
    case moxDistributedNode::Ibm:
        return QStringLiteral("Ibm");
    case moxDistributedNode::Dell:
        return QStringLiteral("Dell");
    case moxDistributedNode::Carri:
        return QStringLiteral("Carri");
    }
    return QString(QLatin1String(""));
}

// Fills a column of the core rows only; node rows put empty() there.
QVariant toString(moxDistributedCpu::Architecture architecture)
{
    switch (architecture) {
    case moxDistributedCpu::x86:
        return QStringLiteral("x86");
    case moxDistributedCpu::x86_64:
        return QStringLiteral("x86_64");
    }
    return QString(QLatin1String(""));
}

QVariant toString(moxDistributedCpu::Model model)
{
    switch (model) {
    case moxDistributedCpu::Xeon:
        return QStringLiteral("Xeon");
    case moxDistributedCpu::Opteron:
        return QStringLiteral("Opteron");
    }
    return QString(QLatin1String(""));
}

namespace {
// Filler for a column that does not apply to a kind of row; it keeps every row at six values, so
// columnCount() is the same on both levels.
QVariant empty()
{
    return QVariant(QString(QLatin1String("")));
}
} // namespace

// Must run between beginResetModel() and endResetModel(): it deletes all items below the root
// while indexes given out earlier still hold pointers to them.
void moxDistributedControllerStatusModelPrivate::update()
{
    // Comes before the controller test, so a null or already destroyed controller leaves an empty
    // tree and not stale rows.
    root->clear();
    if (!controller)
        return;
    const QList<moxDistributedNode *> nodes =
        cluster.isEmpty() ? controller->nodes() : controller->nodes(cluster);
    for (moxDistributedNode *node : nodes) {
        // Passing root here only records the parent; the row is listed and owned by root once
        // appendChild() runs at the end of the loop.
        auto *nodeItem = new moxDistributedControllerStatusModelItem(
            {node->name(), toString(node->network()), toString(node->state()), toString(node->brand()),
             empty(), empty()},
            root);
        nodeItem->kind = 0;
        // The CPUs get no level of their own: a node with two CPUs of four cores each has eight
        // child rows, each repeating the architecture and model of its CPU.
        for (moxDistributedCpu *cpu : node->cpus()) {
            for (moxDistributedCore *core : cpu->cores()) {
                const moxDistributedJob *job = core->job();
                // Job 42 of a user named user reads "42 user". The space keeps an occupied core
                // distinct from the text Free, by which data() recognises an idle one.
                const QString occupant =
                    job ? job->Id() + QLatin1Char(' ') + job->Username() : QStringLiteral("Free");
                auto *coreItem = new moxDistributedControllerStatusModelItem(
                    {occupant, empty(), empty(), empty(), toString(cpu->architecture()),
                     toString(cpu->model())},
                    nodeItem);
                coreItem->kind = 1;
                nodeItem->appendChild(coreItem);
            }
        }
        root->appendChild(nodeItem);
    }
}

moxDistributedControllerStatusModel::moxDistributedControllerStatusModel(QObject *parent)
    : QAbstractItemModel(parent), d(new moxDistributedControllerStatusModelPrivate)
{
    // The root never appears as a row. Its values are the header titles, and their order fixes the
    // column numbers that update(), data() and the status filter use.
    d->root = new moxDistributedControllerStatusModelItem(
        {QStringLiteral("Node"), QStringLiteral("Network"), QStringLiteral("State"), QStringLiteral("Brand"),
         QStringLiteral("Architecture"), QStringLiteral("Model")},
        nullptr);
}

moxDistributedControllerStatusModel::~moxDistributedControllerStatusModel()
{
    // The item destructors delete the rows below the root as well; the controller is left alone.
    delete d->root;
    delete d;
}

void moxDistributedControllerStatusModel::setController(moxDistributedController *controller)
{
    // The QPointer is null once the old controller is destroyed, so only a live one is
    // disconnected; without this step it would go on triggering rebuilds here.
    if (d->controller)
        QObject::disconnect(d->controller, nullptr, this, nullptr);
    d->controller = controller;
    // Runs before the null check, so that setting a null controller empties the tree.
    onUpdated();
    if (!controller)
        return;
    // Signal and slot are both overloaded, so QOverload names the signature to pair: without
    // argument here, with the server's URL below.
    connect(controller, QOverload<>::of(&moxDistributedController::updated), this,
            QOverload<>::of(&moxDistributedControllerStatusModel::onUpdated));
    connect(controller, QOverload<const QUrl &>::of(&moxDistributedController::updated), this,
            QOverload<const QUrl &>::of(&moxDistributedControllerStatusModel::onUpdated));
    connect(controller, &moxDistributedController::disconnected, this,
            &moxDistributedControllerStatusModel::onDisconnected);
}

void moxDistributedControllerStatusModel::setCluster(const QString &server)
{
    // Later compared with QUrl::toString(), so the string must have that same form for the
    // server's signals to be recognised.
    d->cluster = server;
    onUpdated();
}

// The reset invalidates every index, persistent ones included, so attached views lose their
// selection and expanded rows on each rebuild.
void moxDistributedControllerStatusModel::onUpdated()
{
    beginResetModel();
    d->update();
    endResetModel();
}

void moxDistributedControllerStatusModel::onUpdated(const QUrl &cluster)
{
    beginResetModel();
    // A signal about a server other than the chosen one leaves the rows as they are.
    if (d->cluster == cluster.toString())
        d->update();
    endResetModel();
}

void moxDistributedControllerStatusModel::onDisconnected(const QUrl &cluster)
{
    beginResetModel();
    // Only the rows go. The chosen cluster is kept, so a later update for the same server fills
    // the tree again.
    if (d->cluster == cluster.toString())
        d->root->clear();
    endResetModel();
}

QModelIndex moxDistributedControllerStatusModel::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex() checks against rowCount() and columnCount(), so negative and too large positions
    // end here.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    // An invalid parent stands for the root, which has no index of its own.
    const auto *parentItem =
        parent.isValid() ? static_cast<moxDistributedControllerStatusModelItem *>(parent.internalPointer())
                         : d->root;
    moxDistributedControllerStatusModelItem *child = parentItem->child(row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex moxDistributedControllerStatusModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return QModelIndex();
    const auto *item = static_cast<moxDistributedControllerStatusModelItem *>(index.internalPointer());
    moxDistributedControllerStatusModelItem *parentItem = item->parent();
    // Node rows hang under the root and therefore report an invalid parent; only core rows get
    // past this point.
    if (!parentItem || parentItem == d->root)
        return QModelIndex();
    // Column 0, because by Qt's convention children belong to the first column; rowCount() keeps
    // to the same rule.
    return createIndex(parentItem->row(), 0, parentItem);
}

int moxDistributedControllerStatusModel::rowCount(const QModelIndex &parent) const
{
    // An invalid parent has column -1, so it passes this test and reaches the root's count below.
    if (parent.column() > 0)
        return 0;
    if (!parent.isValid())
        return d->root->childCount();
    return static_cast<moxDistributedControllerStatusModelItem *>(parent.internalPointer())->childCount();
}

int moxDistributedControllerStatusModel::columnCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return d->root->columnCount();
    return static_cast<moxDistributedControllerStatusModelItem *>(parent.internalPointer())->columnCount();
}

QVariant moxDistributedControllerStatusModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const auto *item = static_cast<moxDistributedControllerStatusModelItem *>(index.internalPointer());
    // The colour depends on the row and not on the column, so all cells of a row share it.
    if (role == Qt::ForegroundRole) {
        // Core rows are judged by their occupant in column 0, since their state column holds only
        // filler.
        if (item->kind == 1)
            return QColor(item->data(0).toString() == QLatin1String("Free") ? Qt::darkGreen : Qt::darkRed);
        const QString state = item->data(2).toString();
        if (state == QLatin1String("Down"))
            return QColor(Qt::red);
        if (state == QLatin1String("Busy"))
            return QColor(QStringLiteral("#FF7722"));
        if (state == QLatin1String("StandBy"))
            return QColor(Qt::blue);
        if (state == QLatin1String("Free"))
            return QColor(Qt::darkGreen);
        // Left for Absent nodes and for states without a text.
        return QColor(Qt::black);
    }
    if (role == Qt::DisplayRole)
        return item->data(index.column());
    return QVariant();
}

QVariant moxDistributedControllerStatusModel::headerData(int section, Qt::Orientation orientation,
                                                         int role) const
{
    // A section outside 0 to 5 gives an invalid value, through the range check in the item's
    // data().
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return d->root->data(section);
    return QVariant();
}

Qt::ItemFlags moxDistributedControllerStatusModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
