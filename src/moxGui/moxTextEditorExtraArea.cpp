/*
 * Asks the editor for its width and passes it each paint event, so size and content are decided
 * there.
 */
#include "moxTextEditorExtraArea.h"

#include "moxTextEditor.h"

moxTextEditorExtraArea::moxTextEditorExtraArea(moxTextEditor *editor) : QWidget(editor), editor(editor)
{
    setAutoFillBackground(true);
}

QSize moxTextEditorExtraArea::sizeHint() const
{
    return QSize(editor->extraAreaWidth(), 0);
}

void moxTextEditorExtraArea::paintEvent(QPaintEvent *event)
{
    editor->extraAreaPaintEvent(event);
}
