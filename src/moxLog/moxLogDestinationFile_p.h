#ifndef MOXLOGDESTINATIONFILE_P_H
#define MOXLOGDESTINATIONFILE_P_H

#include "moxLogDestinationFile.h"
#include <QFile>
#include <QTextStream>

class moxLogDestinationFilePrivate
{
public:
    QFile file;
    QTextStream stream;
    // A write failed and no later one has succeeded yet: the loss has been reported.
    bool losing = false;
};

#endif
