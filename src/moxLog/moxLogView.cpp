/*
 * Builds the log widget from a button bar above a source tree and a line list. A click in the tree
 * switches the list's source, while a button adds or removes a level word in the exclusions, from
 * which one filter is rebuilt for the list. That filter stays in force when the source changes.
 */
#include "moxLogView.h"
#include "moxLogViewBar.h"
#include "moxLogViewList.h"
#include "moxLogViewTree.h"
#include "moxLogView_p.h"

#include <QHBoxLayout>
#include <QRegExp>
#include <QVBoxLayout>

void moxLogViewPrivate::display(const QString &word, bool display)
{
    // Clears the word even if it was entered more than once.
    if (display)
        exclusions.removeAll(word);
    else
        exclusions.append(word);

    // Every line begins with its level word, so a line passes when it begins with none of them.
    QRegExp expression;
    // With TRACE and INFO hidden the pattern is ^(?!TRACE|INFO).*, which rejects a line starting
    // "INFO " and passes one starting "WARN ". With nothing hidden, the empty expression passes
    // every line.
    if (!exclusions.isEmpty())
        expression = QRegExp(QStringLiteral("^(?!%1).*").arg(exclusions.join(QLatin1Char('|'))),
                             Qt::CaseSensitive, QRegExp::RegExp2);
    list->setFilter(expression);
}

moxLogView::moxLogView(QWidget *parent) : QWidget(parent), d(new moxLogViewPrivate)
{
    d->bar = new moxLogViewBar(this);
    d->tree = new moxLogViewTree(this);
    d->tree->setMaximumWidth(200);
    d->list = new moxLogViewList(this);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(d->tree);
    row->addWidget(d->list);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(d->bar);
    column->addLayout(row);

    // The tree's signals go straight to the list; the level signals pass through this widget to
    // reach the exclusions.
    connect(d->tree, &moxLogViewTree::runtimeClicked, d->list, &moxLogViewList::setRuntime);
    connect(d->tree, &moxLogViewTree::fileClicked, d->list, &moxLogViewList::setFile);
    connect(d->bar, &moxLogViewBar::displayTrace, this, &moxLogView::displayTrace);
    connect(d->bar, &moxLogViewBar::displayDebug, this, &moxLogView::displayDebug);
    connect(d->bar, &moxLogViewBar::displayInfo, this, &moxLogView::displayInfo);
    connect(d->bar, &moxLogViewBar::displayWarn, this, &moxLogView::displayWarn);
    connect(d->bar, &moxLogViewBar::displayError, this, &moxLogView::displayError);
    connect(d->bar, &moxLogViewBar::displayFatal, this, &moxLogView::displayFatal);
}

moxLogView::~moxLogView()
{
    // The child widgets belong to their Qt parent and are not deleted here.
    delete d;
}

void moxLogView::displayTrace(bool display)
{
    d->display(QStringLiteral("TRACE"), display);
}

void moxLogView::displayDebug(bool display)
{
    d->display(QStringLiteral("DEBUG"), display);
}

void moxLogView::displayInfo(bool display)
{
    d->display(QStringLiteral("INFO"), display);
}

void moxLogView::displayWarn(bool display)
{
    d->display(QStringLiteral("WARN"), display);
}

void moxLogView::displayError(bool display)
{
    d->display(QStringLiteral("ERROR"), display);
}

void moxLogView::displayFatal(bool display)
{
    d->display(QStringLiteral("FATAL"), display);
}
