/*
 * Adds one stored number to the stock plain-text layout. Setting it neither repaints nor touches
 * block revisions; the caller does both where needed.
 */
#include "moxTextEditorDocumentLayout.h"
#include "moxTextEditorDocumentLayout_p.h"

moxTextEditorDocumentLayout::moxTextEditorDocumentLayout(QTextDocument *document)
    : QPlainTextDocumentLayout(document), d(new moxTextEditorDocumentLayoutPrivate)
{
}

moxTextEditorDocumentLayout::~moxTextEditorDocumentLayout()
{
    delete d;
}

int moxTextEditorDocumentLayout::lastSaveRevision() const
{
    return d->lastSaveRevision;
}

void moxTextEditorDocumentLayout::setLastSaveRevision(int revision)
{
    d->lastSaveRevision = revision;
}
