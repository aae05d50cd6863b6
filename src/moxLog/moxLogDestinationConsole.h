#ifndef MOXLOGDESTINATIONCONSOLE_H
#define MOXLOGDESTINATIONCONSOLE_H

// Writes each line to standard error.

#include "moxLogDestination.h"

class moxLogDestinationConsole : public moxLogDestination
{
public:
    void write(const QString &line) override;
};

#endif
