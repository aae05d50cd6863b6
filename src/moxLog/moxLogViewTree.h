#ifndef MOXLOGVIEWTREE_H
#define MOXLOGVIEWTREE_H

// The log view's choice of source: "Runtime log", or a file under "File log".

#include <QTreeWidget>

class moxLogViewTreePrivate;

class moxLogViewTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit moxLogViewTree(QWidget *parent = nullptr);
    ~moxLogViewTree() override;

signals:
    void runtimeClicked();
    void fileClicked(const QString &path);

protected slots:
    void onItemClicked(QTreeWidgetItem *item, int column);

private:
    moxLogViewTreePrivate *d;
};

#endif
