/*
 * Keeps one process-wide wait factor and one script directory override, which the test setters
 * change and the other two functions read at each call.
 */
#include "moxDistributedWaits_p.h"

#include <QCoreApplication>

#include <cmath>

namespace {
double waitScale = 1.0;
QString scriptDirectoryOverride;
} // namespace

namespace moxDistributedWaits {

int scaled(int milliseconds)
{
    // Rounds to the nearest millisecond: 30000 at a scale of 0.001 gives 30.
    return int(std::lround(milliseconds * waitScale));
}

void setTestScale(double scale)
{
    waitScale = scale > 0 ? scale : 1.0;
}

QString scriptDirectory()
{
    return scriptDirectoryOverride.isEmpty() ? QCoreApplication::applicationDirPath()
                                             : scriptDirectoryOverride;
}

void setTestScriptDirectory(const QString &directory)
{
    scriptDirectoryOverride = directory;
}

} // namespace moxDistributedWaits
