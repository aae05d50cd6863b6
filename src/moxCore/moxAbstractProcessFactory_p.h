/*
 * Tables behind the process factory: creators and counters gain each type together, interfaces
 * only when one is named.
 */
#ifndef MOXABSTRACTPROCESSFACTORY_P_H
#define MOXABSTRACTPROCESSFACTORY_P_H

#include "moxAbstractProcessFactory.h"

#include <QHash>
#include <QMultiHash>

struct moxAbstractProcessFactoryPrivate
{
    QMultiHash<QString, QString> interfaces;
    QHash<QString, moxAbstractProcessFactory::creator> creators;
    QHash<QString, unsigned int> counters;
};

#endif
