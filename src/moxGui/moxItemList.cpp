/*
 * Keeps its own list of moxItem pointers beside the widget's items, so that items() can return
 * them typed. The addItem() forms build a moxItem and pass it to append(), which enters it in both
 * lists, and clear() empties both. Clicks leave as the item's description, drags as its kind and
 * type.
 */
#include "moxItemList.h"
#include "moxItem.h"
#include "moxItemDarkDelegate.h"
#include "moxItemListDelegate.h"

#include <QMimeData>
#include <QUrl>

class moxItemListPrivate
{
public:
    // Does not own the items: the QListWidget deletes them. Only append() and clear() change this
    // list, in step with the widget.
    QList<moxItem *> items;
};

moxItemList::moxItemList(QWidget *parent) : QListWidget(parent), d(new moxItemListPrivate)
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFrameShape(QFrame::NoFrame);
    setDragEnabled(true);
    setItemDelegate(new moxItemListDelegate(this));
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The base signal carries the item; the signal of the same name in this class carries the
    // description.
    connect(this, &QListWidget::itemClicked, this, &moxItemList::onItemClicked);
}

moxItemList::~moxItemList()
{
    delete d;
}

void moxItemList::addItem(const QString &name)
{
    append(new moxItem(name));
}

void moxItemList::addItem(const QString &name, const QString &description)
{
    append(new moxItem(name, description));
}

void moxItemList::addItem(const QString &name, const QString &description, const QStringList &tags)
{
    append(new moxItem(name, description, tags));
}

void moxItemList::addItem(const QString &name, const QString &description, const QStringList &tags,
                          const QString &kind, const QString &type)
{
    append(new moxItem(name, description, tags, kind, type));
}

void moxItemList::addItem(const moxItem &item)
{
    append(new moxItem(item));
}

void moxItemList::append(moxItem *item)
{
    d->items.append(item);
    // The qualified name is needed because the addItem() overloads of this class hide the base's.
    QListWidget::addItem(item);
}

QList<moxItem *> moxItemList::items() const
{
    return d->items;
}

void moxItemList::clear()
{
    // The pointers are dropped first, so the list holds none to a deleted item.
    d->items.clear();
    QListWidget::clear();
}

void moxItemList::setDark()
{
    // The replaced delegate stays a child of the list.
    setItemDelegate(new moxItemDarkDelegate(this));
}

QStringList moxItemList::mimeTypes() const
{
    return QStringList{"text/uri-list"};
}

QMimeData *moxItemList::mimeData(const QList<QListWidgetItem *> items) const
{
    // Only the first item is encoded, even if several are dragged.
    const moxItem *item = items.isEmpty() ? nullptr : dynamic_cast<const moxItem *>(items.first());
    if (!item)
        return nullptr;
    auto *data = new QMimeData;
    // setUrls would also export the URL as plain text; the drag carries the URL list alone.
    const QUrl url(QString("%1:%2").arg(item->kind(), item->type()));
    // Kind "node" and type "a/b" give "node:a/b" and the line end that ends each entry of a URI
    // list.
    data->setData(QStringLiteral("text/uri-list"), url.toEncoded() + "\r\n");
    return data;
}

void moxItemList::onItemClicked(QListWidgetItem *item)
{
    if (const moxItem *entry = dynamic_cast<const moxItem *>(item))
        emit itemClicked(entry->description());
}
