#ifndef MOXRECENTFILESMENU_H
#define MOXRECENTFILESMENU_H

// A menu of the files an application opened last, most recent first, kept under "recentFileList" in the
// application's default settings store; choosing one emits its path.

#include <QMenu>

class moxRecentFilesMenuPrivate;

class moxRecentFilesMenu : public QMenu
{
    Q_OBJECT
    Q_PROPERTY(int maxCount READ maxCount WRITE setMaxCount)

public:
    explicit moxRecentFilesMenu(QWidget *parent = nullptr);
    explicit moxRecentFilesMenu(const QString &title, QWidget *parent = nullptr);
    ~moxRecentFilesMenu() override;

    int maxCount() const;

public slots:
    // Puts fileName first (once) and trims the stored list to maxCount entries.
    void addRecentFile(const QString &fileName);
    void clearMenu();
    // The number of entries shown (a negative count is 0); the stored list is left as it is.
    void setMaxCount(int count);

signals:
    void recentFileTriggered(const QString &filename);

private slots:
    void menuTriggered(QAction *action);
    void updateRecentFileActions();

private:
    Q_DISABLE_COPY(moxRecentFilesMenu)
    moxRecentFilesMenuPrivate *d;
};

#endif
