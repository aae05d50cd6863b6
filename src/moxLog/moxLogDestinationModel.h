#ifndef MOXLOGDESTINATIONMODEL_H
#define MOXLOGDESTINATIONMODEL_H

// Appends each line as a new last row of a log model; lines from other threads reach it on the
// model's thread, in order.

#include "moxLogDestination.h"

#include <QtGlobal>

class moxLogModel;
class moxLogDestinationModelPrivate;

class moxLogDestinationModel : public moxLogDestination
{
public:
    explicit moxLogDestinationModel(moxLogModel *model);
    ~moxLogDestinationModel() override;

    void write(const QString &line) override;

private:
    Q_DISABLE_COPY(moxLogDestinationModel)
    moxLogDestinationModelPrivate *d;
};

#endif
