/*
 * Fills a list with the view factory's names and lets an entry be dragged as plain text. Each
 * entry keeps the view name in its tool tip, while its visible text can later become a title. Drag
 * data is therefore taken from the tool tip.
 */
#include "moxViewList.h"

#include <moxCore/moxAbstractViewFactory>

#include <QMimeData>

moxViewList::moxViewList(QWidget *parent) : QListWidget(parent)
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setDragEnabled(true);
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(moxAbstractViewFactory::instance(), &moxAbstractViewFactory::created, this, &moxViewList::update);
    update();
}

moxViewList::~moxViewList() = default;

QMimeData *moxViewList::mimeData(const QList<QListWidgetItem *> items) const
{
    if (items.isEmpty() || !items.first())
        return nullptr;
    auto *data = new QMimeData;
    data->setText(items.first()->toolTip());
    return data;
}

QStringList moxViewList::mimeTypes() const
{
    return QStringList() << QStringLiteral("text/plain");
}

void moxViewList::updateTitles()
{
    const QList<moxAbstractView *> views = moxAbstractViewFactory::instance()->views();
    // Entries and views are paired by index, which relies on viewNames() and views() having the
    // same order.
    for (int i = 0; i < views.size() && i < count(); ++i) {
        if (QWidget *widget = views.at(i)->widget())
            item(i)->setText(widget->toolTip());
    }
}

// Hides QWidget::update(). Rebuilding puts the plain names back in place of titles set by
// updateTitles.
void moxViewList::update()
{
    QListWidget::clear();
    const QStringList names = moxAbstractViewFactory::instance()->viewNames();
    for (const QString &name : names) {
        auto *entry = new QListWidgetItem(name, this);
        entry->setToolTip(name);
    }
}
