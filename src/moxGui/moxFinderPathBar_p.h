#ifndef MOXFINDERPATHBAR_P_H
#define MOXFINDERPATHBAR_P_H

#include <QDir>
#include <QIcon>
#include <QList>
#include <QRect>
#include <QString>

// One breadcrumb: a directory, its name (a root shows its path) and where it was last painted.
class moxFinderPathBarItem
{
public:
    QString text;
    QIcon icon;
    QRect rect;
    QDir dir;
};

class moxFinderPathBarPrivate
{
public:
    ~moxFinderPathBarPrivate() { qDeleteAll(items); }

    // New breadcrumbs of path, root first, owned by the caller; none for an empty path.
    static QList<moxFinderPathBarItem *> breadcrumbs(const QString &path);

    QString path;
    // Owned, root first.
    QList<moxFinderPathBarItem *> items;
};

#endif
