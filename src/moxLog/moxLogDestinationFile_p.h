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
};

#endif
