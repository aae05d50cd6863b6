/*
 * Builds the controller panel and passes the current cluster between its parts. The constructor
 * creates the views, gives those that need it the one shared controller, and wires the signals. A
 * cluster becomes current in two ways: onConnect hands on the typed address once the controller
 * has connected, and the target view hands on the server picked in its list. Node data reaches the
 * screen through a chain of model, filter and status view, and onFilterUpdated refreshes the
 * filter from the form.
 */
#include "moxDistributor.h"
#include "moxDistributor_p.h"

#include "moxDistributedController.h"
#include "moxDistributedControllerFilterView.h"
#include "moxDistributedControllerHeaderView.h"
#include "moxDistributedControllerJobView.h"
#include "moxDistributedControllerStatusModel.h"
#include "moxDistributedControllerStatusModelFilter.h"
#include "moxDistributedControllerStatusView.h"
#include "moxDistributedControllerSubmitView.h"
#include "moxDistributedControllerTargetView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

QStringList moxDistributorPrivate::frontEnds()
{
    return {QStringLiteral("frontend.cluster-a.example"), QStringLiteral("frontend.cluster-b.example"),
            QStringLiteral("frontend.cluster-c.example")};
}

// Every widget, the model and the filter get this panel as parent, so Qt deletes them with it. The
// controller is the shared instance and is not deleted here.
moxDistributor::moxDistributor(QWidget *parent) : QFrame(parent), d(new moxDistributorPrivate)
{
    d->combo = new QComboBox(this);
    d->controller = moxDistributedController::instance();
    const QString port = QString::number(moxDistributedController::defaultPort());

    // A pattern for the user to overwrite rather than an address; the box is editable for this
    // reason, and also for servers that are not in the list.
    d->combo->addItem(QStringLiteral("mox://<host>[:port]"));
    for (const QString &host : moxDistributorPrivate::frontEnds())
        d->combo->addItem(QStringLiteral("mox://") + host + QLatin1Char(':') + port);
    d->combo->addItem(QStringLiteral("mox://localhost:") + port);
    d->combo->setEditable(true);
    d->combo->setAttribute(Qt::WA_MacShowFocusRect, false);

    d->connect_button = new QPushButton(QStringLiteral("Connect"), this);
    d->connect_button->setAttribute(Qt::WA_MacShowFocusRect, false);

    d->model = new moxDistributedControllerStatusModel(this);
    d->model->setController(d->controller);
    d->filter = new moxDistributedControllerStatusModelFilter(this);
    // The status view sees the filter only, so rows must pass it to be shown; setCluster calls
    // still go to the model behind it.
    d->filter->setSourceModel(d->model);
    d->status_view = new moxDistributedControllerStatusView(this);
    d->status_view->setModel(d->filter);

    d->filter_view = new moxDistributedControllerFilterView(this);
    d->submit_view = new moxDistributedControllerSubmitView(this);
    d->submit_view->setController(d->controller);
    d->header_view = new moxDistributedControllerHeaderView(this);
    d->header_view->setController(d->controller);
    d->target_view = new moxDistributedControllerTargetView(this);
    d->target_view->setController(d->controller);
    d->job_view = new moxDistributedControllerJobView(this);
    d->job_view->setController(d->controller);

    auto *header = new QFrame(this);
    header->setObjectName(QStringLiteral("moxDistributorHeader"));
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(5, 5, 5, 5);
    headerLayout->addWidget(d->combo);
    headerLayout->addWidget(d->connect_button);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(d->target_view);
    layout->addWidget(d->header_view);
    layout->addWidget(d->status_view);
    layout->addWidget(d->job_view);
    layout->addWidget(d->filter_view);
    layout->addWidget(d->submit_view);

    // activated comes only from a choice by the user, also when the same entry is chosen again, so
    // filling the box above connects to nothing. Its index is dropped, because onConnect reads the
    // text of the box.
    connect(d->combo, QOverload<int>::of(&QComboBox::activated), this, &moxDistributor::onConnect);
    connect(d->connect_button, &QPushButton::clicked, this, &moxDistributor::onConnect);
    connect(d->filter_view, &moxDistributedControllerFilterView::updated, this,
            &moxDistributor::onFilterUpdated);
    // One selection moves the model, header, job list and submission form together; a new view
    // that depends on the cluster needs its own connection here.
    connect(d->target_view, &moxDistributedControllerTargetView::selected, d->model,
            &moxDistributedControllerStatusModel::setCluster);
    connect(d->target_view, &moxDistributedControllerTargetView::selected, d->header_view,
            &moxDistributedControllerHeaderView::setCluster);
    connect(d->target_view, &moxDistributedControllerTargetView::selected, d->job_view,
            &moxDistributedControllerJobView::setCluster);
    connect(d->target_view, &moxDistributedControllerTargetView::selected, d->submit_view,
            &moxDistributedControllerSubmitView::setCluster);
}

moxDistributor::~moxDistributor()
{
    // Frees the record of pointers alone. The widgets it names are still alive here and go
    // afterwards, when the base class destructor deletes the children.
    delete d;
}

void moxDistributor::setApplication(const QString &application)
{
    d->submit_view->setApplication(application);
}

moxDistributedController *moxDistributor::controller() const
{
    return d->controller;
}

moxDistributedControllerStatusModel *moxDistributor::model() const
{
    return d->model;
}

moxDistributedControllerStatusModelFilter *moxDistributor::filter() const
{
    return d->filter;
}

moxDistributedControllerFilterView *moxDistributor::filterView() const
{
    return d->filter_view;
}

moxDistributedControllerHeaderView *moxDistributor::headerView() const
{
    return d->header_view;
}

moxDistributedControllerStatusView *moxDistributor::statusView() const
{
    return d->status_view;
}

moxDistributedControllerSubmitView *moxDistributor::submitView() const
{
    return d->submit_view;
}

moxDistributedControllerTargetView *moxDistributor::targetView() const
{
    return d->target_view;
}

moxDistributedControllerJobView *moxDistributor::jobView() const
{
    return d->job_view;
}

QComboBox *moxDistributor::combo() const
{
    return d->combo;
}

QPushButton *moxDistributor::connectButton() const
{
    return d->connect_button;
}

// Tries the address as it stands, and only when that fails deploys a server there and tries once
// more. If the deployment or the second attempt fails, it returns early and the views keep the
// cluster they had.
void moxDistributor::onConnect()
{
    const QString text = d->combo->currentText();
    const QUrl url(text);
    if (!d->controller->connect(url)) {
        if (!d->controller->deploy(url) || !d->controller->connect(url))
            return;
    }
    // The views get the text exactly as typed, not the parsed URL, so this text is the cluster
    // name they work with.
    d->header_view->setCluster(text);
    d->model->setCluster(text);
    d->submit_view->setCluster(text);
}

// The slot receives no hint of which flags changed, so all five sets are copied each time.
void moxDistributor::onFilterUpdated()
{
    d->filter->setNetworkFlags(d->filter_view->networkFlags());
    d->filter->setStateFlags(d->filter_view->stateFlags());
    d->filter->setBrandFlags(d->filter_view->brandFlags());
    d->filter->setArchFlags(d->filter_view->archFlags());
    d->filter->setModelFlags(d->filter_view->modelFlags());
}
