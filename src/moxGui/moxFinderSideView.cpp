/*
 * Builds a tree of three sections whose entries carry their path in Qt::UserRole, the value that
 * clicks report and setPath() compares. The bookmarks live in QSettings: adding or clearing them
 * changes the stored list first and then calls populate(), which rebuilds everything from scratch.
 * A dropped directory takes the same route through addBookmark().
 */
#include "moxFinderSideView.h"
#include "moxFinderSideView_p.h"
#include "moxVolumeName.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeData>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace {

const char *const bookmarksKey = "moxFinderBookmarks";

// True when the dragged data's first URL is a local directory.
bool carriesDirectory(const QMimeData *data)
{
    // The checks run from left to right and keep first() from being called on an empty list.
    return data && data->hasUrls() && !data->urls().isEmpty() &&
           QFileInfo(data->urls().first().toLocalFile()).isDir();
}

} // namespace

moxFinderSideView::moxFinderSideView(QWidget *parent) : QTreeWidget(parent), d(new moxFinderSideViewPrivate)
{
    setHeaderHidden(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setIndentation(10);
    setFrameStyle(QFrame::NoFrame);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // A click here leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    populate();
    connect(this, &QTreeWidget::itemClicked, this, &moxFinderSideView::onItemCicked);
}

moxFinderSideView::~moxFinderSideView()
{
    delete d;
}

int moxFinderSideView::headerFontSize() const
{
    return d->headerFontSize;
}

QSize moxFinderSideView::sizeHint() const
{
    return QSize(-1, -1);
}

void moxFinderSideView::populate()
{
    // clear() deletes the items, so the pointers in d->entries must go with them, or setPath()
    // would use deleted items.
    clear();
    d->entries.clear();

    QFont headerFont;
    headerFont.setPointSize(d->headerFontSize);
    headerFont.setBold(true);
    headerFont.setCapitalization(QFont::AllUppercase);
    const QBrush headerBrush(QColor("#758192"));
    auto addHeader = [&](const QString &text) {
        auto *header = new QTreeWidgetItem(this, QStringList(text));
        // Enabled but not selectable, so a header never shows as the current place.
        header->setFlags(Qt::ItemIsEnabled);
        header->setData(0, Qt::FontRole, headerFont);
        header->setData(0, Qt::ForegroundRole, headerBrush);
        return header;
    };
    QFileIconProvider icons;
    auto addEntry = [&](QTreeWidgetItem *header, const QString &text, const QString &path,
                        const QIcon &icon) {
        auto *entry = new QTreeWidgetItem(header, QStringList(text));
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        entry->setData(0, Qt::UserRole, path);
        entry->setIcon(0, icon);
        // Only entries are recorded, not headers, so setPath() has just the items with a path to
        // go through.
        d->entries << entry;
    };

    QTreeWidgetItem *drives = addHeader("Drives");
    for (const QString &root : moxVolumeRoots())
        addEntry(drives, driveLabel(root), root, icons.icon(QFileIconProvider::Drive));

    QTreeWidgetItem *places = addHeader("Places");
    const QList<QPair<QString, QStandardPaths::StandardLocation>> locations = {
        {"Desktop", QStandardPaths::DesktopLocation},
        {"Home", QStandardPaths::HomeLocation},
        {"Documents", QStandardPaths::DocumentsLocation}};
    for (const auto &location : locations) {
        const QString path = QStandardPaths::writableLocation(location.second);
        addEntry(places, location.first, path, icons.icon(QFileInfo(path)));
    }

    QTreeWidgetItem *bookmarks = addHeader("Bookmarks");
    // A missing key reads as an empty list, which leaves the section with its header alone.
    const QStringList stored = QSettings().value(bookmarksKey).toStringList();
    for (const QString &path : stored) {
        // Clean, so that "dir/" matches the "dir" that the finder reports.
        const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
        // A name that starts with a dot, or a root, has no base name: show what there is.
        QString text = info.baseName();
        // baseName() stops at the first dot: "photos.old" shows as "photos", ".config" has to fall
        // back to its file name, and "/" to its full path.
        if (text.isEmpty())
            text = info.fileName();
        if (text.isEmpty())
            text = info.absoluteFilePath();
        addEntry(bookmarks, text, info.absoluteFilePath(), icons.icon(info));
    }

    // New headers start collapsed, so a rebuild opens all three sections, even one the user had
    // closed.
    drives->setExpanded(true);
    places->setExpanded(true);
    bookmarks->setExpanded(true);
}

QString moxFinderSideView::driveLabel(const QString &path)
{
    // For example, the label "Data" on root "D:/" gives "Data (D:/)".
    QString name;
    if (moxVolumeName(path, &name))
        return name + " (" + path + ")";
    return "(" + path + ")";
}

void moxFinderSideView::setPath(const QString &path)
{
    // An exact text comparison: "/home/a/" does not select the entry "/home/a". Only the selection
    // changes and changed() is not emitted, so a host can call this while handling a path change.
    for (QTreeWidgetItem *entry : qAsConst(d->entries))
        entry->setSelected(entry->data(0, Qt::UserRole).toString() == path);
}

void moxFinderSideView::addBookmark(const QString &path)
{
    // Files and missing paths end here, including those that dropEvent() hands over without
    // testing them.
    if (!QFileInfo(path).isDir())
        return;
    QSettings settings;
    QStringList stored = settings.value(bookmarksKey).toStringList();
    // Removing before appending avoids duplicates: a, b, c plus a becomes b, c, a.
    stored.removeAll(path);
    stored << path;
    settings.setValue(bookmarksKey, stored);
    // QSettings objects in one process see each other's changes at once, so populate() already
    // reads the new list through its own object.
    populate();
}

void moxFinderSideView::clearBookmarks()
{
    QSettings().remove(bookmarksKey);
    populate();
}

void moxFinderSideView::setHeaderFontSize(int value)
{
    d->headerFontSize = value;
    // The size is applied when the headers are created, so existing ones must be rebuilt to show
    // it.
    populate();
}

void moxFinderSideView::onItemCicked(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    if (item)
        emit changed(item->data(0, Qt::UserRole).toString());
}

void moxFinderSideView::dragEnterEvent(QDragEnterEvent *event)
{
    if (carriesDirectory(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Makes the same test as on entering, in place of the base class's check of the item under the
// cursor, so a directory can be dropped anywhere in the view.
void moxFinderSideView::dragMoveEvent(QDragMoveEvent *event)
{
    if (carriesDirectory(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Takes the first URL only, as carriesDirectory() does: dropping three directories adds one
// bookmark.
void moxFinderSideView::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!data || !data->hasUrls() || data->urls().isEmpty()) {
        event->ignore();
        return;
    }
    // A URL that names no local file would otherwise read as the current directory.
    const QString local = data->urls().first().toLocalFile();
    if (!local.isEmpty())
        addBookmark(QFileInfo(local).absoluteFilePath());
    event->accept();
}
