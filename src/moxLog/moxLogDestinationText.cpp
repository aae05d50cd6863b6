/*
 * Hands each written line to a forwarder, which adds it to the editor on the editor's thread.
 */
#include "moxLogDestinationText.h"
#include "moxLogDestinationText_p.h"

#include <QPlainTextEdit>

moxLogDestinationText::moxLogDestinationText(QPlainTextEdit *editor)
    : d(new moxLogDestinationTextPrivate(editor))
{
}

moxLogDestinationText::~moxLogDestinationText()
{
    delete d;
}

void moxLogDestinationText::write(const QString &line)
{
    d->forwarder.post(line);
}
