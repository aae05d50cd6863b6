#ifndef MOXTEXTEDITOR_P_H
#define MOXTEXTEDITOR_P_H

class moxTextEditorDocument;
class moxTextEditorExtraArea;

class moxTextEditorPrivate
{
public:
    bool showLineNumbers = true;
    bool showCurrentLine = true;
    bool showRevisions = true;
    // Owned: deleted by the editor's destructor.
    moxTextEditorDocument *document = nullptr;
    // A child widget of the editor.
    moxTextEditorExtraArea *extraArea = nullptr;
};

#endif
