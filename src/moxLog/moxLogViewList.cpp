/*
 * Shows either the runtime model or a file's lines through one proxy, so the filter outlasts a
 * change of source. A file is read once when chosen, while the runtime model stays attached and
 * keeps collecting lines unseen.
 */
#include "moxLogViewList.h"
#include "moxLogModel.h"
#include "moxLogViewList_p.h"
#include "moxLogger.h"

#include <QDebug>
#include <QFile>
#include <QRegExp>
#include <QSortFilterProxyModel>
#include <QStringListModel>

moxLogViewList::moxLogViewList(QWidget *parent) : QListView(parent), d(new moxLogViewListPrivate)
{
    d->runtime = new moxLogModel(this);
    d->proxy = new QSortFilterProxyModel(this);
    d->proxy->setFilterKeyColumn(0);
    setModel(d->proxy);
    setAlternatingRowColors(true);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFrameShape(QFrame::NoFrame);
    setRuntime();
}

moxLogViewList::~moxLogViewList()
{
    // No line may reach the runtime model once it goes with the list.
    moxLogger::instance()->detachModel(d->runtime);
    // The proxy lets go of its source before the file models are deleted.
    d->proxy->setSourceModel(nullptr);
    qDeleteAll(d->files);
    delete d;
}

void moxLogViewList::setFilter(const QRegExp &expression)
{
    d->proxy->setFilterRegExp(expression);
}

void moxLogViewList::setRuntime()
{
    // A model already attached is left as it is, so repeated calls do not double its lines.
    moxLogger::instance()->attachModel(d->runtime);
    d->proxy->setSourceModel(d->runtime);
}

void moxLogViewList::setFile(const QString &path)
{
    QString text;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        text = QString::fromUtf8(file.readAll());
        file.close();
    } else {
        qDebug() << "Unable to read file" << path;
    }

    // A trailing newline yields an empty last row, and an unreadable file a single empty row.
    auto *model = new QStringListModel(text.split(QLatin1Char('\n')));
    d->proxy->setSourceModel(model);
    // The model read before from the same path is no longer shown: replace it.
    delete d->files.value(path, nullptr);
    d->files.insert(path, model);
}
