#ifndef MOXITEM_H
#define MOXITEM_H

// One entry of the tag-filtered item browser: a name (the shown text), a rich-text description, tags,
// and the kind and type that its drag names ("node" and a node type, or "note").

#include <QListWidgetItem>
#include <QStringList>

class moxItemPrivate;

class moxItem : public QListWidgetItem
{
public:
    explicit moxItem(const QString &name);
    moxItem(const QString &name, const QString &description);
    moxItem(const QString &name, const QString &description, const QStringList &tags);
    moxItem(const QString &name, const QString &description, const QStringList &tags, const QString &kind,
            const QString &type);
    moxItem(const moxItem &other);
    ~moxItem() override;

    QListWidgetItem *clone() const override;

    QString name() const;
    QString description() const;
    QStringList tags() const;
    QString kind() const;
    // The node type string; hides QListWidgetItem::type(), which stays reachable through the base.
    QString type() const;

private:
    moxItem &operator=(const moxItem &) = delete;
    moxItemPrivate *d;
};

#endif
