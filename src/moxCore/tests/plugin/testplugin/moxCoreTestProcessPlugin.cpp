/*
 * Registers a process type with the shared factory while the plugin initialises, passing a creator
 * function that allocates a new object on each call.
 */
#include "moxCoreTestProcessPlugin.h"

#include <moxCore/moxAbstractProcessFactory>
#include <moxLog/moxLog>

namespace {
moxAbstractProcess *createMoxCoreTestProcess()
{
    return new moxCoreTestProcess;
}
} // namespace

bool moxCoreTestProcess::registered()
{
    return moxAbstractProcessFactory::instance()->registerProcessType(
        "moxCoreTestProcess", createMoxCoreTestProcess, "moxAbstractProcess");
}

bool moxCoreTestProcessPlugin::initialize()
{
    // A refused registration, as on a repeated load in one program, is only logged; the plugin
    // still counts as initialised.
    if (!moxCoreTestProcess::registered())
        moxWarn() << "Unable to register moxCoreTestProcess type";
    return true;
}
