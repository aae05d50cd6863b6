/*
 * Holds the state behind the node inspector: its widgets and the scene, node, stack and graph it
 * works with. It is plain data with one helper, refresh(), and its pointers are null until the
 * editor sets them.
 */
#ifndef MOXCOMPOSERSCENENODEEDITOR_P_H
#define MOXCOMPOSERSCENENODEEDITOR_P_H

class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class QWidget;
class moxComposerGraph;
class moxComposerScene;
class moxComposerSceneNode;
class moxComposerSceneNodeEditorList;
class moxComposerStack;

// There is no destructor, so deleting this object frees none of the things it points to.
class moxComposerSceneNodeEditorPrivate
{
public:
    // Shows the node again, keeping the chosen block.
    void refresh(class moxComposerSceneNodeEditor *editor);

    // These lists write label and visibility changes to the ports in their own slots, without
    // going through the stack below.
    moxComposerSceneNodeEditorList *loopList = nullptr;
    moxComposerSceneNodeEditorList *inputList = nullptr;
    moxComposerSceneNodeEditorList *outputList = nullptr;
    moxComposerSceneNodeEditorList *spareList = nullptr;
    moxComposerScene *scene = nullptr;
    moxComposerSceneNode *node = nullptr;
    moxComposerStack *stack = nullptr;
    moxComposerGraph *graph = nullptr;
    QPushButton *loopAdd = nullptr;
    QPushButton *loopRemove = nullptr;
    QPushButton *blockAdd = nullptr;
    QPushButton *blockRemove = nullptr;
    QPushButton *inputAdd = nullptr;
    QPushButton *inputRemove = nullptr;
    QPushButton *outputAdd = nullptr;
    QPushButton *outputRemove = nullptr;
    QLineEdit *titleEdit = nullptr;
    // The spin boxes report int and double and the line edit a QString, matching separate
    // onValueChanged() overloads of the editor.
    QSpinBox *integerEditor = nullptr;
    QDoubleSpinBox *realEditor = nullptr;
    QLineEdit *textEditor = nullptr;
    QToolButton *browseButton = nullptr;
    QRadioButton *trueButton = nullptr;
    QRadioButton *falseButton = nullptr;
    QButtonGroup *buttonGroup = nullptr;
    QWidget *booleanBox = nullptr;
    QComboBox *implementationChooser = nullptr;
    QComboBox *blockChooser = nullptr;
};

#endif // MOXCOMPOSERSCENENODEEDITOR_P_H
