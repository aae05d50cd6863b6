#ifndef MOXLOGENGINE_H
#define MOXLOGENGINE_H

// One log statement: collects the streamed items and writes the finished line when destroyed.

#include "moxLogLevel.h"

#include "moxLogStream.h"

class moxLogEnginePrivate;

class moxLogEngine
{
public:
    explicit moxLogEngine(moxLog::Level level);
    ~moxLogEngine();

    moxLogStream stream();

private:
    Q_DISABLE_COPY(moxLogEngine)
    moxLogEnginePrivate *d;
};

#endif
