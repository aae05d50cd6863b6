/*
 * Keeps log lines as the rows of a flat list that can be edited, dragged and sorted. The logger
 * feeds it through append, while views change the same lines through the other overrides. Each
 * change is announced to attached views and proxies so that they stay in step. The model takes no
 * lock of its own, so calls belong on its thread.
 */
#include "moxLogModel.h"
#include "moxLogModel_p.h"
#include "moxLogger.h"

#include <algorithm>
#include <utility>
#include <vector>

moxLogModel::moxLogModel(QObject *parent) : QAbstractListModel(parent), d(new moxLogModelPrivate) {}

// A model destroyed while attached leaves the logger first: the detach waits for a line being
// written, and no line is posted to the model afterwards.
moxLogModel::~moxLogModel()
{
    moxLogger::instance()->detachModel(this);
    delete d;
}

void moxLogModel::append(const QString &line)
{
    const int row = d->lines.size();
    // Qt requires this call before the list grows; first and last row are equal for a single line.
    beginInsertRows(QModelIndex(), row, row);
    d->lines.append(line);
    endInsertRows();
}

int moxLogModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is itself a line, and lines have no children.
    return parent.isValid() ? 0 : d->lines.size();
}

QVariant moxLogModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1 and ends here too.
    if (index.row() < 0 || index.row() >= d->lines.size())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return d->lines.at(index.row());
    return QVariant();
}

bool moxLogModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (index.row() < 0 || index.row() >= d->lines.size())
        return false;
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return false;
    d->lines.replace(index.row(), value.toString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags moxLogModel::flags(const QModelIndex &index) const
{
    // The invalid index stands for the space outside the items, where a drop is also accepted.
    if (!index.isValid())
        return QAbstractListModel::flags(index) | Qt::ItemIsDropEnabled;
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
           Qt::ItemIsDropEnabled;
}

bool moxLogModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (count < 1 || row < 0 || row > rowCount(parent))
        return false;
    // The last row is inclusive: row 2 with count 3 announces rows 2 to 4.
    beginInsertRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i)
        d->lines.insert(row, QString());
    endInsertRows();
    return true;
}

bool moxLogModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // Written so that row + count cannot overflow.
    if (count < 1 || row < 0 || count > rowCount(parent) - row)
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    d->lines.erase(d->lines.begin() + row, d->lines.begin() + row + count);
    endRemoveRows();
    return true;
}

void moxLogModel::sort(int, Qt::SortOrder order)
{
    // Sent before the persistent indexes are read, because proxies and views may create some in
    // response.
    emit layoutAboutToBeChanged(QList<QPersistentModelIndex>(), QAbstractItemModel::VerticalSortHint);

    // Each text carries its old row, so that persistent indexes can follow their lines. Only the
    // text is compared, so equal lines may change their relative order.
    std::vector<std::pair<QString, int>> rows;
    rows.reserve(d->lines.size());
    for (int i = 0; i < d->lines.size(); ++i)
        rows.emplace_back(d->lines.at(i), i);
    if (order == Qt::AscendingOrder)
        std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    else
        std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return b.first < a.first; });

    // Maps old row to new: for "b", "a" sorted ascending, newRow[0] is 1 and newRow[1] is 0.
    std::vector<int> newRow(rows.size());
    for (int i = 0; i < int(rows.size()); ++i) {
        d->lines[i] = rows[i].first;
        newRow[rows[i].second] = i;
    }

    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after << this->index(newRow[index.row()], index.column());
    changePersistentIndexList(before, after);

    emit layoutChanged(QList<QPersistentModelIndex>(), QAbstractItemModel::VerticalSortHint);
}

Qt::DropActions moxLogModel::supportedDropActions() const
{
    return QAbstractListModel::supportedDropActions() | Qt::MoveAction;
}
