#ifndef MOXCOMPOSERSCENENODEEDITORLISTITEM_H
#define MOXCOMPOSERSCENENODEEDITORLISTITEM_H

// One port in an inspector list: its label as text, checked while the port is shown.

#include <QListWidgetItem>

class moxComposerScenePort;

class moxComposerSceneNodeEditorListItem : public QListWidgetItem
{
public:
    enum
    {
        Type = 1001
    };
    explicit moxComposerSceneNodeEditorListItem(moxComposerScenePort *port, QListWidget *list = nullptr);
    ~moxComposerSceneNodeEditorListItem() override;

    moxComposerScenePort *port() const;

private:
    moxComposerScenePort *m_port;
};

#endif // MOXCOMPOSERSCENENODEEDITORLISTITEM_H
