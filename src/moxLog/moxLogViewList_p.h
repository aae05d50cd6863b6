#ifndef MOXLOGVIEWLIST_P_H
#define MOXLOGVIEWLIST_P_H

#include <QHash>
#include <QString>

class QSortFilterProxyModel;
class QStringListModel;
class moxLogModel;

class moxLogViewListPrivate
{
public:
    moxLogModel *runtime = nullptr;           // child of the list, attached to the logger
    QSortFilterProxyModel *proxy = nullptr;   // child of the list, the list's model
    QHash<QString, QStringListModel *> files; // owned, one per file path read
};

#endif
