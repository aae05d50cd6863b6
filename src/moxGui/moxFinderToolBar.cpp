/*
 * Builds the navigation and view buttons and keeps the visited paths, newest at index 0, with
 * d->current marking the one shown. setPath() records a visit, while onPrev() and onNext() move
 * the mark towards older or newer paths and emit changed(). Every setPath() call counts as a new
 * visit, so feeding the bar's own changed() back into it would drop the newer entries.
 */
#include "moxFinderToolBar.h"
#include "moxFinderToolBar_p.h"

#include <QButtonGroup>
#include <QToolButton>

namespace {

QToolButton *toolButton(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIconSize(QSize(16, 16));
    return button;
}

QToolButton *toggleButton(QWidget *parent, const QString &icon)
{
    QToolButton *button = toolButton(parent);
    button->setCheckable(true);
    button->setIcon(QIcon(icon));
    return button;
}

} // namespace

moxFinderToolBar::moxFinderToolBar(QWidget *parent) : QToolBar(parent), d(new moxFinderToolBarPrivate)
{
    d->back = toolButton(this);
    d->back->setArrowType(Qt::LeftArrow);
    // Both arrows stay disabled until the history gives them somewhere to go.
    d->back->setEnabled(false);
    d->forward = toolButton(this);
    d->forward->setArrowType(Qt::RightArrow);
    d->forward->setEnabled(false);

    d->list = toggleButton(this, ":moxGui/pixmaps/mox-view-list.png");
    d->list->setChecked(true);
    d->tree = toggleButton(this, ":moxGui/pixmaps/mox-view-tree.png");
    d->hidden = toggleButton(this, ":moxGui/pixmaps/mox-anchored-bar-action.png");
    d->hidden->setToolTip(tr("Show/Hide hidden files"));
    // Names for style sheets.
    d->back->setObjectName("back");
    d->forward->setObjectName("forward");
    d->list->setObjectName("listView");
    d->tree->setObjectName("treeView");
    d->hidden->setObjectName("hiddenFiles");

    auto *views = new QButtonGroup(this);
    // Checking one of the two view buttons unchecks the other.
    views->setExclusive(true);
    views->addButton(d->list);
    views->addButton(d->tree);

    addWidget(d->back);
    addWidget(d->forward);
    addWidget(d->tree);
    addWidget(d->list);
    addWidget(d->hidden);

    connect(d->back, &QToolButton::clicked, this, &moxFinderToolBar::onPrev);
    connect(d->forward, &QToolButton::clicked, this, &moxFinderToolBar::onNext);
    connect(d->list, &QToolButton::clicked, this, &moxFinderToolBar::listView);
    connect(d->tree, &QToolButton::clicked, this, &moxFinderToolBar::treeView);
    // toggled() also fires when the state is set from code, whereas the clicked() connections
    // above need an actual click.
    connect(d->hidden, &QToolButton::toggled, this, &moxFinderToolBar::showHiddenFiles);
}

moxFinderToolBar::~moxFinderToolBar()
{
    delete d;
}

QSize moxFinderToolBar::sizeHint() const
{
    QSize hint = QToolBar::sizeHint();
    // Keeps the tool bar's own width but fixes the height at 23, the same as the path bar's hint.
    hint.setHeight(23);
    return hint;
}

void moxFinderToolBar::setPath(const QString &path)
{
    // A new visit discards the paths newer than the one shown: with c, b, a and b shown (current
    // 1), visiting d drops c and leaves d, b, a.
    if (d->current > 0)
        d->history.erase(d->history.begin(), d->history.begin() + d->current);
    d->history.prepend(path);
    d->current = 0;
    d->back->setEnabled(d->history.size() > 1);
    d->forward->setEnabled(false);
}

void moxFinderToolBar::onPrev()
{
    if (d->current < 0)
        return;
    // Older paths have higher indexes: with c, b, a and current 0, one step reports b, the next
    // reports a and reaches the last index, which disables the back button below.
    if (d->current < d->history.size() - 1) {
        ++d->current;
        emit changed(d->history.at(d->current));
        d->forward->setEnabled(true);
    }
    if (d->current == d->history.size() - 1)
        d->back->setEnabled(false);
}

void moxFinderToolBar::onNext()
{
    if (d->current < 0)
        return;
    // The reverse of onPrev(): from index 1 it reports the path at 0, and with nothing newer left
    // the forward button goes off.
    if (d->current > 0) {
        --d->current;
        emit changed(d->history.at(d->current));
        d->back->setEnabled(true);
    }
    if (d->current == 0)
        d->forward->setEnabled(false);
}
