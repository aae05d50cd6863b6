#ifndef MOXLOGDESTINATIONFILE_H
#define MOXLOGDESTINATIONFILE_H

// Appends each line to a text file, flushed line by line. After a failed write the file is reopened,
// and standard error says once that lines were lost.

#include "moxLogDestination.h"

#include <QString>

class moxLogDestinationFilePrivate;

class moxLogDestinationFile : public moxLogDestination
{
public:
    explicit moxLogDestinationFile(const QString &path);
    ~moxLogDestinationFile() override;

    bool isOpen() const;
    void write(const QString &line) override;

private:
    Q_DISABLE_COPY(moxLogDestinationFile)
    moxLogDestinationFilePrivate *d;
};

#endif
