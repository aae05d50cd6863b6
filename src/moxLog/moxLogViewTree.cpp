#include "moxLogViewTree.h"
#include "moxLogPath.h"
#include "moxLogViewTree_p.h"

#include <QCoreApplication>

moxLogViewTree::moxLogViewTree(QWidget *parent) : QTreeWidget(parent), d(new moxLogViewTreePrivate)
{
    setHeaderHidden(true);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFrameShape(QFrame::HLine);
    // The line of that shape would be drawn across the middle of the tree, showing at its edges.
    setLineWidth(0);

    d->runtime = new QTreeWidgetItem(this, QStringList(QStringLiteral("Runtime log")));
    d->file = new QTreeWidgetItem(this, QStringList(QStringLiteral("File log")));
    const QString path = moxLogPath(QCoreApplication::instance());
    auto *fileItem = new QTreeWidgetItem(d->file, QStringList(path));
    fileItem->setToolTip(0, path); // the tree is narrow: the full path shows on hover
    d->file->setExpanded(true);

    connect(this, &QTreeWidget::itemClicked, this, &moxLogViewTree::onItemClicked);
}

moxLogViewTree::~moxLogViewTree()
{
    delete d;
}

void moxLogViewTree::onItemClicked(QTreeWidgetItem *item, int)
{
    if (!item || item == d->file)
        return;
    if (item == d->runtime)
        emit runtimeClicked();
    else
        emit fileClicked(item->text(0));
}
