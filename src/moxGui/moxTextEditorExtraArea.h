#ifndef MOXTEXTEDITOREXTRAAREA_H
#define MOXTEXTEDITOREXTRAAREA_H

// The left margin of the text editor, with line numbers and revision bars; the editor paints it.

#include <QWidget>

class moxTextEditor;

class moxTextEditorExtraArea : public QWidget
{
public:
    explicit moxTextEditorExtraArea(moxTextEditor *editor);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(moxTextEditorExtraArea)
    moxTextEditor *editor;
};

#endif
