/*
 * Shows a list of paths that lives in QSettings, not in the menu. Each change, be it a new file,
 * clearing or another limit, ends in updateRecentFileActions(), which reads the store again and
 * rebuilds all the actions. The full path travels as the action's data, and menuTriggered() sends
 * it out when the action is chosen.
 */
#include "moxRecentFilesMenu.h"
#include "moxRecentFilesMenu_p.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const char *const recentFileListKey = "recentFileList";

QStringList storedList()
{
    QStringList files = QSettings().value(QLatin1String(recentFileListKey)).toStringList();
    // An empty path would show up as an entry without text.
    files.removeAll(QString());
    return files;
}

} // namespace

moxRecentFilesMenu::moxRecentFilesMenu(QWidget *parent) : moxRecentFilesMenu(QString(), parent) {}

moxRecentFilesMenu::moxRecentFilesMenu(const QString &title, QWidget *parent)
    : QMenu(title, parent), d(new moxRecentFilesMenuPrivate)
{
    connect(this, &QMenu::triggered, this, &moxRecentFilesMenu::menuTriggered);
    // Also builds the actions for the first time, so the menu shows the stored files from the
    // start; it needs d to exist.
    setMaxCount(8);
}

moxRecentFilesMenu::~moxRecentFilesMenu()
{
    delete d;
}

int moxRecentFilesMenu::maxCount() const
{
    return d->maxCount;
}

void moxRecentFilesMenu::addRecentFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    QStringList files = storedList();
    // Removed first, so a known file moves to the front instead of appearing twice: adding c to a,
    // b, c gives c, a, b.
    files.removeAll(fileName);
    files.prepend(fileName);
    while (files.size() > d->maxCount)
        files.removeLast();
    QSettings().setValue(QLatin1String(recentFileListKey), files);
    updateRecentFileActions();
}

void moxRecentFilesMenu::clearMenu()
{
    QSettings().remove(QLatin1String(recentFileListKey));
    updateRecentFileActions();
}

void moxRecentFilesMenu::setMaxCount(int count)
{
    d->maxCount = qMax(0, count);
    updateRecentFileActions();
}

void moxRecentFilesMenu::menuTriggered(QAction *action)
{
    // "Clear Menu" carries no data and so does not count as a file here.
    if (action && action->data().isValid())
        emit recentFileTriggered(action->data().toString());
}

void moxRecentFilesMenu::updateRecentFileActions()
{
    const QStringList files = storedList();
    const int shown = qMin(files.size(), d->maxCount);
    // Removed now, deleted later: "Clear Menu" rebuilds the menu from inside its own trigger.
    const QList<QAction *> old = actions();
    for (QAction *action : old) {
        removeAction(action);
        // Actions that belong to another object are only taken out of the menu, not deleted.
        if (action->parent() == this)
            action->deleteLater();
    }
    for (int i = 0; i < shown; ++i) {
        // A single '&' would mark the next letter as the mnemonic and vanish from the text.
        QString text = QFileInfo(files.at(i)).fileName();
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *action = addAction(text);
        // The first nine entries get Ctrl+Shift+1 to Ctrl+Shift+9; there is no single digit key
        // for later ones.
        if (i < 9)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | (Qt::Key_1 + i)));
        action->setData(files.at(i));
        action->setVisible(true);
    }
    addSeparator();
    QAction *clearAction = addAction(tr("Clear Menu"));
    connect(clearAction, &QAction::triggered, this, &moxRecentFilesMenu::clearMenu);
    // With no file to show, the whole menu is disabled, "Clear Menu" included.
    setEnabled(shown > 0);
}
