#ifndef MOXSETTINGSEDITORTREE_H
#define MOXSETTINGSEDITORTREE_H

// The groups and keys of a settings store as a tree with the columns "Setting", "Type" and "Value";
// it refreshes by merging the store into the items, on demand or automatically, and writes edits back.

#include <QTreeWidget>

class QSettings;
class moxSettingsEditorTreePrivate;

class moxSettingsEditorTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit moxSettingsEditorTree(QWidget *parent = nullptr);
    ~moxSettingsEditorTree() override;

    // Replaces (and deletes) the store shown; the tree owns settings from then on. Null shows nothing.
    void setSettingsObject(QSettings *settings);
    QSettings *settingsObject() const;
    bool autoRefresh() const;

    QSize sizeHint() const override;
    // QObject's lookup by type, next to the item lookup below.
    using QObject::findChild;

public slots:
    void setAutoRefresh(bool autoRefresh);
    void setFallbacksEnabled(bool enabled);
    // Refreshes unless an editor is open.
    void maybeRefresh();
    void refresh();

protected:
    bool event(QEvent *event) override;

    // Merges the store's current group into the children of parent (null: the top level).
    void updateChildItems(QTreeWidgetItem *parent);
    QTreeWidgetItem *createItem(const QString &text, QTreeWidgetItem *parent, int index);
    QTreeWidgetItem *childAt(QTreeWidgetItem *parent, int index);
    int childCount(QTreeWidgetItem *parent);
    int findChild(QTreeWidgetItem *parent, const QString &text, int startIndex);
    void moveItemForward(QTreeWidgetItem *parent, int oldIndex, int newIndex);

private slots:
    void updateSetting(QTreeWidgetItem *item);

private:
    Q_DISABLE_COPY(moxSettingsEditorTree)
    moxSettingsEditorTreePrivate *d;
};

#endif
