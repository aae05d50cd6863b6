/*
 * Lets a cluster job be dragged onto a remote composite: the drag check asks only for text, while
 * the drop needs the distributed mime data, which also carries the controller.
 */
#include "moxComposerNodeRemote.h"
#include "moxComposerRemoteDrop_p.h"
#include <moxComposer/moxComposerSceneNode>

#include <moxDistributed/moxDistributedMimeData>
#include <moxLog/moxLog>

#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>

bool moxComposerRemoteDragAccepted(moxComposerSceneNode *item, QGraphicsSceneDragDropEvent *event)
{
    // The order matters: item and event are tested before anything is called on them, and a
    // refusal leaves the event untouched.
    if (!item || !event || !dynamic_cast<moxComposerNodeRemote *>(item->wrapee()) || !event->mimeData() ||
        !event->mimeData()->hasText())
        return false;
    event->acceptProposedAction();
    event->accept();
    return true;
}

bool moxComposerRemoteDrop(moxComposerSceneNode *item, QGraphicsSceneDragDropEvent *event)
{
    auto *remote = item ? dynamic_cast<moxComposerNodeRemote *>(item->wrapee()) : nullptr;
    if (!remote || !event)
        return false;
    // Null for a drag that has only plain text, even though the drag check accepts it; nothing on
    // the node has changed yet.
    const auto *data = qobject_cast<const moxDistributedMimeData *>(event->mimeData());
    if (!data) {
        moxDebug() << "Unable to retrieve distributed mime data";
        return false;
    }
    const QString job = data->text();
    remote->setJob(job);
    remote->setController(data->controller());
    item->setTitle(QStringLiteral("Remote on ") + job);
    event->acceptProposedAction();
    event->accept();
    item->update();
    return true;
}
