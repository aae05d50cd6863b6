/*
 * Lays out a form and turns its values into a serialized job for the controller. Choosing a server
 * through setCluster() enables it; a click on the button then reaches onSubmit(), which has job()
 * read the widgets at that moment and submits the bytes to the server's URL. The controller is set
 * separately, so onSubmit() checks for both before sending.
 */
#include "moxDistributedControllerSubmitView.h"

#include "moxDistributedController.h"

#include <moxJson/moxJson>

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

class moxDistributedControllerSubmitViewPrivate
{
public:
    // Turns null by itself when the controller is destroyed, which the test in onSubmit() relies
    // on.
    QPointer<moxDistributedController> controller;
    QString cluster;
    QString application = QStringLiteral("moxComposerEvaluatorSlave");
    QSpinBox *nodes = nullptr;
    QSpinBox *cores = nullptr;
    QDateTimeEdit *duration = nullptr;
    QPushButton *submit = nullptr;
};

namespace {
QSpinBox *countBox(QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    // The spin box holds its value within these limits, so a job never asks for zero nodes or
    // processes.
    box->setRange(1, 500);
    box->setSingleStep(1);
    box->setValue(1);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return box;
}
} // namespace

moxDistributedControllerSubmitView::moxDistributedControllerSubmitView(QWidget *parent)
    : QFrame(parent), d(new moxDistributedControllerSubmitViewPrivate)
{
    d->nodes = countBox(this);
    d->cores = countBox(this);
    d->duration = new QDateTimeEdit(this);
    // Without an AM/PM marker hh runs from 00 to 23, so the longest duration is 23:59:59.
    d->duration->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    d->duration->setTime(QTime(0, 15, 0));
    d->duration->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    d->submit = new QPushButton(QStringLiteral("Submit"), this);

    auto *header = new QLabel(QStringLiteral("Submission"), this);
    header->setObjectName(QStringLiteral("moxDistributedControllerSubmitViewHeader"));
    auto *fields = new QWidget(this);
    auto *form = new QFormLayout(fields);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->addRow(QStringLiteral("Nodes"), d->nodes);
    form->addRow(QStringLiteral("Process per node"), d->cores);
    form->addRow(QStringLiteral("Duration"), d->duration);
    form->addRow(d->submit);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(fields);

    connect(d->submit, &QPushButton::clicked, this, &moxDistributedControllerSubmitView::onSubmit);
    // Disables the child widgets too, so the button cannot be clicked before setCluster() has run.
    setEnabled(false);
}

moxDistributedControllerSubmitView::~moxDistributedControllerSubmitView()
{
    delete d;
}

void moxDistributedControllerSubmitView::setApplication(const QString &application)
{
    d->application = application;
}

QString moxDistributedControllerSubmitView::application() const
{
    return d->application;
}

QSpinBox *moxDistributedControllerSubmitView::nodes() const
{
    return d->nodes;
}

QSpinBox *moxDistributedControllerSubmitView::cores() const
{
    return d->cores;
}

QDateTimeEdit *moxDistributedControllerSubmitView::duration() const
{
    return d->duration;
}

QPushButton *moxDistributedControllerSubmitView::submitButton() const
{
    return d->submit;
}

QByteArray moxDistributedControllerSubmitView::job() const
{
    // text() delivers the counts as strings, "1" for both in a fresh form; the box labelled
    // "Process per node" goes out as cores.
    const QVariantMap resources{{QStringLiteral("cores"), d->cores->text()},
                                {QStringLiteral("nodes"), d->nodes->text()}};
    // A fresh form gives the walltime "00:15:00" and, as application, "moxComposerEvaluatorSlave",
    // a space and the server's URL.
    const QVariantMap job{
        {QStringLiteral("resources"), resources},
        {QStringLiteral("properties"), QVariantMap()},
        {QStringLiteral("walltime"), d->duration->time().toString(QStringLiteral("hh:mm:ss"))},
        {QStringLiteral("application"), d->application + QLatin1Char(' ') + d->cluster},
    };
    return moxJson::serialize(job);
}

void moxDistributedControllerSubmitView::setController(moxDistributedController *controller)
{
    d->controller = controller;
}

void moxDistributedControllerSubmitView::setCluster(const QString &cluster)
{
    d->cluster = cluster;
    // Happens for an empty string as well; onSubmit() is what holds back a job without a server.
    setEnabled(true);
}

void moxDistributedControllerSubmitView::onSubmit()
{
    if (!d->controller || d->cluster.isEmpty())
        return;
    QByteArray bytes = job();
    d->controller->submit(QUrl(d->cluster), bytes);
}
