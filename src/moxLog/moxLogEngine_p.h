/*
 * Keeps a log statement's level and collected text.
 */
#ifndef MOXLOGENGINE_P_H
#define MOXLOGENGINE_P_H

#include "moxLogEngine.h"
#include <QDebug>
#include <QString>

class moxLogEnginePrivate
{
public:
    explicit moxLogEnginePrivate(moxLog::Level l) : level(l), stream(&buffer) {}

    moxLog::Level level;
    QString buffer;
    /* Declared after buffer, so destroyed before the string it writes into. */
    QDebug stream;
};

#endif
