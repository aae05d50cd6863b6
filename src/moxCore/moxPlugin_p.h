/*
 * Private data of moxPlugin, which adds no fields to its base's.
 */
#ifndef MOXPLUGIN_P_H
#define MOXPLUGIN_P_H

#include "moxAbstractObject_p.h"

class moxPluginPrivate : public moxAbstractObjectPrivate
{
public:
    moxPluginPrivate() = default;
    moxPluginPrivate(const moxPluginPrivate &other) = default;
};

#endif
