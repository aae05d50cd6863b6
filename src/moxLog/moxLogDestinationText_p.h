/*
 * Ties a forwarder to an editor, which is both its thread target and the receiver of each line,
 * set after a newline.
 */
#ifndef MOXLOGDESTINATIONTEXT_P_H
#define MOXLOGDESTINATIONTEXT_P_H

#include "moxLogDestinationText.h"
#include "moxLogGuiForwarder.h"

#include <QPlainTextEdit>

class moxLogDestinationTextPrivate
{
public:
    explicit moxLogDestinationTextPrivate(QPlainTextEdit *editor)
        : forwarder(editor, [editor](const QString &line) {
              editor->setPlainText(editor->toPlainText() + QLatin1Char('\n') + line);
          })
    {
    }

    moxLogGuiForwarder forwarder;
};

#endif
