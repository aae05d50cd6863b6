/*
 * Lists the jobs of one cluster, one row per job, and lets a row be dragged out as its job id.
 * setCluster and the controller's signals store a cluster string and call refresh, which throws
 * away the rows and builds them again from the controller's current jobs. Column 0 holds the id
 * that mimeData reads back, so the columns filled in refresh, the header labels and mimeData have
 * to agree.
 */
#include "moxDistributedControllerJobView.h"

#include "moxDistributedController.h"
#include "moxDistributedMimeData.h"

#include <QHeaderView>
#include <QPointer>

QString toString(moxDistributedJob::State state)
{
    // With no default case, a compiler that warns about switches can point out a state added later
    // but not handled here.
    switch (state) {
    case moxDistributedJob::Running:
        return QStringLiteral("Running");
    case moxDistributedJob::Queued:
        return QStringLiteral("Queued");
    case moxDistributedJob::Suspended:
        return QStringLiteral("Suspended");
    case moxDistributedJob::Blocked:
        return QStringLiteral("Blocked");
    case moxDistributedJob::Ending:
        return QStringLiteral("Ending");
    case moxDistributedJob::Scheduled:
        return QStringLiteral("Scheduled");
    case moxDistributedJob::EndedOK:
        return QStringLiteral("EndedOk");
    case moxDistributedJob::EndedError:
        return QStringLiteral("EndedError");
    }
    return QString(QLatin1String(""));
}

class moxDistributedControllerJobViewPrivate
{
public:
    void refresh(moxDistributedControllerJobView *view);

    QPointer<moxDistributedController> controller;
    QString cluster;
};

void moxDistributedControllerJobViewPrivate::refresh(moxDistributedControllerJobView *view)
{
    // Cleared before the controller check, so a view without a controller shows no old rows. This
    // deletes the items, so item pointers, the selection and the current row do not outlive a
    // refresh.
    view->clear();
    if (!controller)
        return;
    for (moxDistributedJob *job : controller->jobs(cluster)) {
        auto *item = new QTreeWidgetItem(view);
        item->setText(0, job->Id());
        item->setText(1, toString(job->state()));
        item->setText(2, job->Username());
        item->setText(3, job->Queue());
        item->setText(4, job->Qtime().toString(Qt::TextDate));
        item->setText(5, job->Stime().toString(Qt::TextDate));
        item->setText(6, job->Walltime());
        item->setText(7, job->Name());
        item->setText(8, job->Script());
        item->setText(9, job->Resources());
    }
    view->viewport()->update();
}

moxDistributedControllerJobView::moxDistributedControllerJobView(QWidget *parent)
    : QTreeWidget(parent), d(new moxDistributedControllerJobViewPrivate)
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFrameShape(QFrame::NoFrame);
    setColumnCount(10);
    setHeaderLabels({QStringLiteral("Job"), QStringLiteral("State"), QStringLiteral("User"),
                     QStringLiteral("Queue"), QStringLiteral("Queued"), QStringLiteral("Started"),
                     QStringLiteral("Duration"), QStringLiteral("Name"), QStringLiteral("Script"),
                     QStringLiteral("Resources")});
    setDragEnabled(true);
    // Dates and resources are read whole; the list scrolls sideways instead.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

moxDistributedControllerJobView::~moxDistributedControllerJobView()
{
    delete d;
}

void moxDistributedControllerJobView::setController(moxDistributedController *controller)
{
    // Cuts the old controller's signals first, so it can no longer refill the list and no slot is
    // connected twice. The rows stay until the next refresh.
    if (d->controller)
        QObject::disconnect(d->controller, nullptr, this, nullptr);
    d->controller = controller;
    if (!controller)
        return;
    // updated has two overloads; this picks the one that carries the server, which onStatus needs.
    connect(controller, QOverload<const QUrl &>::of(&moxDistributedController::updated), this,
            &moxDistributedControllerJobView::onStatus);
    connect(controller, &moxDistributedController::status, this, &moxDistributedControllerJobView::onStatus);
    connect(controller, &moxDistributedController::disconnected, this,
            &moxDistributedControllerJobView::onDisconnected);
}

QStringList moxDistributedControllerJobView::mimeTypes() const
{
    return QStringList(QStringLiteral("text/plain"));
}

QMimeData *moxDistributedControllerJobView::mimeData(const QList<QTreeWidgetItem *> items) const
{
    auto *data = new moxDistributedMimeData;
    // Only the first dragged item supplies a job id, even if several are passed. With no items the
    // object is still returned, without text.
    if (!items.isEmpty() && items.first())
        data->setText(items.first()->text(0));
    // The controller travels with the id, and is null if it has been destroyed. The caller owns
    // the returned object, as Qt expects of mimeData.
    data->setController(d->controller);
    return data;
}

void moxDistributedControllerJobView::setCluster(const QString &cluster)
{
    d->cluster = cluster;
    d->refresh(this);
}

void moxDistributedControllerJobView::onStatus(const QUrl &cluster)
{
    // Switches the list to the server that reported, in the string form the controller uses as its
    // key.
    d->cluster = cluster.toString();
    d->refresh(this);
}

void moxDistributedControllerJobView::onDisconnected(const QUrl &)
{
    // Reset before refresh, which reads it; the other way round would ask for the old cluster's
    // jobs again.
    d->cluster.clear();
    d->refresh(this);
}
