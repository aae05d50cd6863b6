#ifndef MOXLOGDESTINATIONTEXT_H
#define MOXLOGDESTINATIONTEXT_H

// Appends each line to a plain-text editor; lines from other threads reach it on the editor's thread.

#include "moxLogDestination.h"

#include <QtGlobal>

class QPlainTextEdit;
class moxLogDestinationTextPrivate;

class moxLogDestinationText : public moxLogDestination
{
public:
    explicit moxLogDestinationText(QPlainTextEdit *editor);
    ~moxLogDestinationText() override;

    void write(const QString &line) override;

private:
    Q_DISABLE_COPY(moxLogDestinationText)
    moxLogDestinationTextPrivate *d;
};

#endif
