#ifndef MOXFINDERTOOLBAR_H
#define MOXFINDERTOOLBAR_H

// A back/forward history of visited paths, the list-view and tree-view buttons (one of them on) and
// a hidden-files toggle; it reports through signals and leaves the reaction to the host.

#include <QToolBar>

class moxFinderToolBarPrivate;

class moxFinderToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit moxFinderToolBar(QWidget *parent = nullptr);
    ~moxFinderToolBar() override;

    // The base hint, 23 pixels high.
    QSize sizeHint() const override;

signals:
    void changed(const QString &path);
    void listView();
    void treeView();
    void showHiddenFiles(bool show);

public slots:
    // Records path as the newest entry, dropping the entries that back steps passed over.
    void setPath(const QString &path);
    // One step back or forward; nothing on an empty history.
    void onPrev();
    void onNext();

private:
    Q_DISABLE_COPY(moxFinderToolBar)
    moxFinderToolBarPrivate *d;
};

#endif
