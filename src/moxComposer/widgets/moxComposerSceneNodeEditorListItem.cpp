/*
 * Ties a list row to a port, which it points to without owning and returns to the list's slots.
 */
#include "moxComposerSceneNodeEditorListItem.h"
#include <moxComposer/moxComposerScenePort>

moxComposerSceneNodeEditorListItem::moxComposerSceneNodeEditorListItem(moxComposerScenePort *port,
                                                                       QListWidget *list)
    : QListWidgetItem(list, Type), m_port(port)
{
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    // The base constructor has already put the item in the list, so this text change is reported
    // unless the list's signals are blocked.
    if (port)
        setText(port->label());
}

moxComposerSceneNodeEditorListItem::~moxComposerSceneNodeEditorListItem() {}

moxComposerScenePort *moxComposerSceneNodeEditorListItem::port() const
{
    return m_port;
}
