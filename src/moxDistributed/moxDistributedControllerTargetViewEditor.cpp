/*
 * Lays three buttons out in one row and turns a click into a call on the controller for the
 * address held here. Address and controller arrive through setters after construction. The slots
 * read both at click time, so a later setter call takes effect at the next click, and without a
 * living controller a click does nothing.
 */
#include "moxDistributedControllerTargetViewEditor.h"

#include "moxDistributedController.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

class moxDistributedControllerTargetViewEditorPrivate
{
public:
    // The buttons are children of the widget, so Qt deletes them with it; they must not be deleted
    // here.
    QPushButton *refresh = nullptr;
    QPushButton *disconnect = nullptr;
    QPushButton *stop = nullptr;
    QUrl cluster;
    QPointer<moxDistributedController> controller;
};

moxDistributedControllerTargetViewEditor::moxDistributedControllerTargetViewEditor(QWidget *parent)
    : QWidget(parent), d(new moxDistributedControllerTargetViewEditorPrivate)
{
    d->refresh = new QPushButton(QStringLiteral("Refresh"), this);
    d->disconnect = new QPushButton(QStringLiteral("Disconnect"), this);
    d->stop = new QPushButton(QStringLiteral("Stop"), this);
    auto *layout = new QHBoxLayout(this);
    // Without margins and spacing the row takes no more room in the cell than the buttons need;
    // the stretch placed first pushes them to the trailing end.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addWidget(d->refresh);
    layout->addWidget(d->disconnect);
    layout->addWidget(d->stop);
    connect(d->refresh, &QPushButton::clicked, this, &moxDistributedControllerTargetViewEditor::onRefresh);
    connect(d->disconnect, &QPushButton::clicked, this,
            &moxDistributedControllerTargetViewEditor::onDisconnect);
    connect(d->stop, &QPushButton::clicked, this, &moxDistributedControllerTargetViewEditor::onStop);
}

moxDistributedControllerTargetViewEditor::~moxDistributedControllerTargetViewEditor()
{
    delete d;
}

void moxDistributedControllerTargetViewEditor::setController(moxDistributedController *controller)
{
    d->controller = controller;
}

void moxDistributedControllerTargetViewEditor::setCluster(const QUrl &cluster)
{
    d->cluster = cluster;
}

QUrl moxDistributedControllerTargetViewEditor::cluster() const
{
    return d->cluster;
}

QPushButton *moxDistributedControllerTargetViewEditor::refreshButton() const
{
    return d->refresh;
}

QPushButton *moxDistributedControllerTargetViewEditor::disconnectButton() const
{
    return d->disconnect;
}

QPushButton *moxDistributedControllerTargetViewEditor::stopButton() const
{
    return d->stop;
}

void moxDistributedControllerTargetViewEditor::onRefresh()
{
    if (d->controller)
        d->controller->refresh(d->cluster);
}

// The controller's disconnected signal removes this row, and this editor with it, later.
void moxDistributedControllerTargetViewEditor::onDisconnect()
{
    // The call gets a temporary copy of the address, which stays valid until the call returns,
    // whatever happens to this object's own data meanwhile.
    if (d->controller)
        d->controller->disconnect(QUrl(d->cluster));
}

void moxDistributedControllerTargetViewEditor::onStop()
{
    if (d->controller)
        d->controller->stop(QUrl(d->cluster));
}
