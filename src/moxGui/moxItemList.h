#ifndef MOXITEMLIST_H
#define MOXITEMLIST_H

// The list of the item browser: each item is an 80-pixel card with its name, a plain-text line of its
// description and its tags; an item drags out as one "text/uri-list" URL, kind:type.

#include <QListWidget>

class moxItem;
class moxItemListPrivate;

class moxItemList : public QListWidget
{
    Q_OBJECT

public:
    explicit moxItemList(QWidget *parent = nullptr);
    ~moxItemList() override;

    // Each appends a new item at the end (a copy for the last form).
    void addItem(const QString &name);
    void addItem(const QString &name, const QString &description);
    void addItem(const QString &name, const QString &description, const QStringList &tags);
    void addItem(const QString &name, const QString &description, const QStringList &tags,
                 const QString &kind, const QString &type);
    void addItem(const moxItem &item);
    QList<moxItem *> items() const;
    // Forgets and deletes every item.
    void clear();
    // Paints the cards in the dark look from now on.
    void setDark();

    QStringList mimeTypes() const override;
    // The URL of the first dragged item, or null when it is not a moxItem.
    QMimeData *mimeData(const QList<QListWidgetItem *> items) const override;

signals:
    void itemClicked(const QString &description);

private slots:
    void onItemClicked(QListWidgetItem *item);

private:
    Q_DISABLE_COPY(moxItemList)
    void append(moxItem *item);

    moxItemListPrivate *d;
};

#endif
