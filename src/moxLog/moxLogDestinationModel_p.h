/*
 * Ties a forwarder to a model, which is both its thread target and the receiver of each line.
 */
#ifndef MOXLOGDESTINATIONMODEL_P_H
#define MOXLOGDESTINATIONMODEL_P_H

#include "moxLogDestinationModel.h"
#include "moxLogGuiForwarder.h"
#include "moxLogModel.h"

class moxLogDestinationModelPrivate
{
public:
    explicit moxLogDestinationModelPrivate(moxLogModel *model)
        : forwarder(model, [model](const QString &line) { model->append(line); })
    {
    }

    moxLogGuiForwarder forwarder;
};

#endif
