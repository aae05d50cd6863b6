/*
 * Hands each written line to a forwarder, which appends it to the model on the model's thread.
 */
#include "moxLogDestinationModel.h"
#include "moxLogDestinationModel_p.h"

moxLogDestinationModel::moxLogDestinationModel(moxLogModel *model)
    : d(new moxLogDestinationModelPrivate(model))
{
}

moxLogDestinationModel::~moxLogDestinationModel()
{
    delete d;
}

void moxLogDestinationModel::write(const QString &line)
{
    d->forwarder.post(line);
}
