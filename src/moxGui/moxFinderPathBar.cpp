/*
 * Turns a path into breadcrumb items, paints them from left to right and maps a press back to a
 * directory. paintEvent() stores each item's rectangle and mousePressEvent() tests against it, so
 * a new item can be hit only once it has been painted.
 */
#include "moxFinderPathBar.h"
#include "moxFinderPathBar_p.h"

#include <QFileIconProvider>
#include <QMouseEvent>
#include <QPainter>

moxFinderPathBar::moxFinderPathBar(QWidget *parent) : QFrame(parent), d(new moxFinderPathBarPrivate)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

moxFinderPathBar::~moxFinderPathBar()
{
    delete d;
}

QSize moxFinderPathBar::sizeHint() const
{
    return QSize(-1, 23);
}

QList<moxFinderPathBarItem *> moxFinderPathBarPrivate::breadcrumbs(const QString &path)
{
    QList<moxFinderPathBarItem *> items;
    if (path.isEmpty())
        return items;
    // Absolute, so that climbing ends at the root (a relative path would climb through ".." forever).
    QDir dir(QFileInfo(path).absoluteFilePath());
    QFileIconProvider icons;
    // Climbs from the deepest directory and prepends each level, so "/home/a" gives "/", "home",
    // "a".
    for (;;) {
        auto *item = new moxFinderPathBarItem;
        item->text = dir.dirName().isEmpty() ? dir.absolutePath() : dir.dirName();
        // The name filter "." asks for the directory's own entry; when none comes back, the item
        // stays without an icon.
        const QFileInfoList self = dir.entryInfoList(QStringList("."), QDir::NoFilter, QDir::NoSort);
        if (!self.isEmpty())
            item->icon = icons.icon(self.first());
        item->dir = dir;
        items.prepend(item);
        if (!dir.cdUp())
            break;
    }
    return items;
}

void moxFinderPathBar::setPath(const QString &path)
{
    d->path = path;
    qDeleteAll(d->items);
    d->items = moxFinderPathBarPrivate::breadcrumbs(path);
    update();
}

void moxFinderPathBar::mousePressEvent(QMouseEvent *event)
{
    for (const moxFinderPathBarItem *item : qAsConst(d->items)) {
        if (item->rect.contains(event->pos())) {
            // Copied first, because setPath() deletes item and replaces the list being looped
            // over; for the same reason the loop must be left right after.
            const QString path = item->dir.absolutePath();
            setPath(path);
            emit changed(path);
            return;
        }
    }
}

void moxFinderPathBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (d->items.isEmpty())
        return;
    QPainter painter(this);
    int x = 10;
    const int y = (height() - 16) / 2;
    for (moxFinderPathBarItem *item : qAsConst(d->items)) {
        painter.drawPixmap(x, y, item->icon.pixmap(16, 16, QIcon::Normal, QIcon::Off));
        painter.drawText(x + 20, y + 14, item->text);
        // The 30 is 20 pixels for icon and gap before the text plus 10 after it: a text 50 wide
        // takes 80, so a first item at x 10 puts the next at 90.
        const int width = painter.fontMetrics().horizontalAdvance(item->text) + 30;
        item->rect = QRect(x, 0, width, height());
        x += width;
    }
    const QRect last = d->items.last()->rect;
    // When the row reaches the right edge, its last 30 pixels are painted over with the background
    // to make room for the dots.
    if (last.x() + last.width() >= width()) {
        const QRect more(width() - 30, 0, 30, height());
        painter.fillRect(more, palette().brush(backgroundRole()));
        painter.drawText(more.left(), y + 14, "...");
    }
}
