/*
 * Counts the nodes, cores and jobs of one cluster and shows them as text and as two pie charts.
 * setCluster and onStatus store the cluster's URL string and call refresh, which recounts
 * everything by walking the controller's nodes, their cpus and their cores; no counts are kept
 * between calls. A controller has to be set first, since refresh does nothing without one.
 * onDisconnected empties the same widgets directly and forgets the cluster.
 */
#include "moxDistributedControllerHeaderView.h"
#include "moxDistributedControllerHeaderView_p.h"

#include "moxDistributedController.h"
#include "moxDistributedCore.h"
#include "moxDistributedCpu.h"
#include "moxDistributedNode.h"

#include <moxGui/moxPieChart>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The chart keeps one piece per label: a count already shown gets one more trailing blank per repeat.
void addPiece(moxPieChart *chart, int count, int total, const QColor &color)
{
    // Whole percent, rounded down: 3 of 8 gives 300 / 8 = 37, while 1 of 200 gives 0 and gets no
    // piece. The sizes in a chart can therefore add up to less than 100. total must not be zero;
    // refresh checks that before calling.
    const int size = count * 100 / total;
    if (size <= 0)
        return;
    QString label = QString::number(count);
    const QStringList used = chart->names();
    // With 4 free, 4 down and 4 busy nodes the labels become 4, 4 with one blank and 4 with two
    // blanks, in the order refresh adds them.
    while (used.contains(label))
        label += QLatin1Char(' ');
    chart->addPiece(label, size, color);
}
} // namespace

void moxDistributedControllerHeaderViewPrivate::refresh(moxDistributedControllerHeaderView *view)
{
    // Null before setController and again once the controller is destroyed; the widgets then keep
    // what they show.
    if (!controller)
        return;
    title->setText(QUrl(cluster).host());

    int busyCores = 0, freeCores = 0, downCores = 0;
    int nodes = 0, freeNodes = 0, busyNodes = 0, standbyNodes = 0, downNodes = 0, absentNodes = 0;
    for (moxDistributedNode *node : controller->nodes(cluster)) {
        const moxDistributedNode::State state = node->state();
        // Cores of a down or absent node count as down even when they hold a job. Each core lands
        // in exactly one of the three counts, so their sum below is the total. Idle cores of a
        // standby node count as free.
        const bool unavailable = state == moxDistributedNode::Down || state == moxDistributedNode::Absent;
        for (moxDistributedCpu *cpu : node->cpus()) {
            for (moxDistributedCore *core : cpu->cores()) {
                if (unavailable)
                    ++downCores;
                else if (core->job())
                    ++busyCores;
                else
                    ++freeCores;
            }
        }
        ++nodes;
        switch (state) {
        case moxDistributedNode::Free:
            ++freeNodes;
            break;
        case moxDistributedNode::Busy:
            ++busyNodes;
            break;
        case moxDistributedNode::StandBy:
            ++standbyNodes;
            break;
        case moxDistributedNode::Down:
            ++downNodes;
            break;
        case moxDistributedNode::Absent:
            ++absentNodes;
            break;
        }
    }
    const int cores = busyCores + freeCores + downCores;
    info->setText(QStringLiteral("Nodes: %1\nCores: %2\nJobs: %3")
                      .arg(nodes)
                      .arg(cores)
                      .arg(controller->jobs(cluster).size()));

    // addPiece divides by the total, so the node chart needs at least one node and the core chart
    // at least one core.
    if (nodes > 0) {
        const QColor orange(QStringLiteral("#FF7722"));
        nodeChart->clear();
        coreChart->clear();
        addPiece(nodeChart, freeNodes, nodes, Qt::darkGreen);
        addPiece(nodeChart, downNodes, nodes, Qt::red);
        addPiece(nodeChart, standbyNodes, nodes, Qt::blue);
        addPiece(nodeChart, busyNodes, nodes, orange);
        addPiece(nodeChart, absentNodes, nodes, Qt::black);
        // Nodes without any core leave the core chart empty.
        if (cores > 0) {
            addPiece(coreChart, freeCores, cores, Qt::darkGreen);
            addPiece(coreChart, busyCores, cores, orange);
            addPiece(coreChart, downCores, cores, Qt::red);
        }
        nodeChart->update();
        coreChart->update();
    }
    view->update();
}

moxDistributedControllerHeaderView::moxDistributedControllerHeaderView(QWidget *parent)
    : QFrame(parent), d(new moxDistributedControllerHeaderViewPrivate)
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFrameShape(QFrame::NoFrame);

    d->title = new QLabel(this);
    d->title->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: bold;"));
    d->info = new QLabel(this);
    d->info->setStyleSheet(QStringLiteral("font-size: 10px;"));
    d->nodeChart = new moxPieChart(this, 0, 0);
    d->nodeChart->setObjectName(QStringLiteral("moxDistributedControllerHeaderViewNodeChart"));
    d->nodeChart->setStyleSheet(QStringLiteral("font-size: 9px;"));
    d->coreChart = new moxPieChart(this, 0, 0);
    d->coreChart->setObjectName(QStringLiteral("moxDistributedControllerHeaderViewCoreChart"));
    d->coreChart->setStyleSheet(QStringLiteral("font-size: 9px;"));
    // Room for the five legend rows of the node chart (rows 1.5 lines apart, 10 px margins), which
    // the layout's height would otherwise clip.
    QFont legend = font();
    // Has to equal the 9px in the chart style sheets above, or the height is worked out for
    // another font size.
    legend.setPixelSize(9);
    const int line = QFontMetrics(legend).height();
    // Two margins, four steps from row to row and the last row itself. A line height of 11 gives
    // 20 + 66 + 11 = 97 pixels.
    const int chartHeight = 20 + int(line * 1.5 * 4) + line;
    d->nodeChart->setMinimumHeight(chartHeight);
    d->coreChart->setMinimumHeight(chartHeight);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(d->title);
    auto *row = new QHBoxLayout;
    row->addWidget(d->info);
    row->addWidget(d->nodeChart);
    row->addWidget(d->coreChart);
    layout->addLayout(row);
}

moxDistributedControllerHeaderView::~moxDistributedControllerHeaderView()
{
    delete d;
}

void moxDistributedControllerHeaderView::setController(moxDistributedController *controller)
{
    // Drops every connection from the old controller to this view, so its signals no longer change
    // the display and setting the same controller twice does not connect the slots twice. Nothing
    // is redrawn here; that waits for setCluster or the next signal.
    if (d->controller)
        QObject::disconnect(d->controller, nullptr, this, nullptr);
    d->controller = controller;
    if (!controller)
        return;
    connect(controller, &moxDistributedController::status, this,
            &moxDistributedControllerHeaderView::onStatus);
    connect(controller, &moxDistributedController::disconnected, this,
            &moxDistributedControllerHeaderView::onDisconnected);
}

QLabel *moxDistributedControllerHeaderView::title() const
{
    return d->title;
}

QLabel *moxDistributedControllerHeaderView::info() const
{
    return d->info;
}

moxPieChart *moxDistributedControllerHeaderView::nodeChart() const
{
    return d->nodeChart;
}

moxPieChart *moxDistributedControllerHeaderView::coreChart() const
{
    return d->coreChart;
}

void moxDistributedControllerHeaderView::setCluster(const QString &cluster)
{
    d->cluster = cluster;
    d->refresh(this);
}

void moxDistributedControllerHeaderView::onStatus(const QUrl &cluster)
{
    // The controller keys servers by the URL's string form, so the same form is stored for the
    // lookups in refresh.
    d->cluster = cluster.toString();
    d->refresh(this);
}

void moxDistributedControllerHeaderView::onDisconnected(const QUrl &)
{
    // Cleared one by one and not through refresh, which redraws the charts only for a cluster that
    // has nodes.
    d->title->clear();
    d->info->clear();
    d->nodeChart->clear();
    d->coreChart->clear();
    d->nodeChart->update();
    d->coreChart->update();
    d->cluster.clear();
}
