#ifndef MOXTEXTEDITORDOCUMENTLAYOUT_H
#define MOXTEXTEDITORDOCUMENTLAYOUT_H

// The plain-text layout of the text editor's document; it remembers the document revision of the last
// save, against which the editor's margin marks changed lines.

#include <QPlainTextDocumentLayout>

class moxTextEditorDocumentLayoutPrivate;

class moxTextEditorDocumentLayout : public QPlainTextDocumentLayout
{
    Q_OBJECT

public:
    explicit moxTextEditorDocumentLayout(QTextDocument *document);
    ~moxTextEditorDocumentLayout() override;

    int lastSaveRevision() const;
    void setLastSaveRevision(int revision);

private:
    Q_DISABLE_COPY(moxTextEditorDocumentLayout)
    moxTextEditorDocumentLayoutPrivate *d;
};

#endif
