#ifndef MOXCOMPOSERSCENENODEEDITOR_H
#define MOXCOMPOSERSCENENODEEDITOR_H

// The node inspector: title, port lists, value editor, implementation and block choosers of the
// node selected in the scene. Port, loop-port and block edits are pushed on the undo stack.

#include <QWidget>

class moxComposerGraph;
class moxComposerScene;
class moxComposerSceneNode;
class moxComposerStack;
class moxComposerSceneNodeEditorPrivate;

class moxComposerSceneNodeEditor : public QWidget
{
    Q_OBJECT

public:
    explicit moxComposerSceneNodeEditor(QWidget *parent = nullptr);
    ~moxComposerSceneNodeEditor() override;

    moxComposerSceneNode *node() const;

    // The last loop number handed out for a control item, 0 when none (process-wide).
    static int lastLoopNumber(moxComposerSceneNode *control);
    // Drops the loop number of a control item that is going away.
    static void forgetLoopNumber(const moxComposerSceneNode *control);

public slots:
    void setNode(moxComposerSceneNode *node);
    void setScene(moxComposerScene *scene);
    void setStack(moxComposerStack *stack);
    void setGraph(moxComposerGraph *graph);
    void clear();
    void addLoopPort();
    void removeLoopPort();
    void addBlock();
    void removeBlock();
    void addInputPort();
    void removeInputPort();
    void addOutputPort();
    void removeOutputPort();
    void onBlockChanged(int index);
    void onTitleChanged(const QString &text);
    void onBrowse();
    void onBrowse(const QString &path);
    void onValueChanged(bool on);
    void onValueChanged(int value);
    void onValueChanged(double value);
    void onValueChanged(const QString &text);
    void onImplementationChanged(const QString &name);

private:
    Q_DISABLE_COPY(moxComposerSceneNodeEditor)
    moxComposerSceneNodeEditorPrivate *d;
};

#endif // MOXCOMPOSERSCENENODEEDITOR_H
