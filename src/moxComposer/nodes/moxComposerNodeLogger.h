#ifndef MOXCOMPOSERNODELOGGER_H
#define MOXCOMPOSERNODELOGGER_H

// Writes the identifier and description of every active source of its input to the log, at the
// level its "level" input names (Info by default), after the optional "header" text.

#include "moxComposerNodeLeaf.h"

class moxComposerNodeLoggerPrivate;

class moxComposerNodeLogger : public moxComposerNodeLeaf
{
public:
    moxComposerNodeLogger();
    ~moxComposerNodeLogger() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    void run() override;

private:
    moxComposerNodeLoggerPrivate *d;
};

#endif // MOXCOMPOSERNODELOGGER_H
