/*
 * Prints in the local 8-bit encoding and flushes after each line.
 */
#include "moxLogDestinationConsole.h"

#include <QString>

#include <cstdio>

void moxLogDestinationConsole::write(const QString &line)
{
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}
