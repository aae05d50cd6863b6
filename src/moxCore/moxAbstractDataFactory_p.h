/*
 * Holds the factory's state: one table per kind of plug-in, keyed by type name, plus the priority
 * maps.
 */
#ifndef MOXABSTRACTDATAFACTORY_P_H
#define MOXABSTRACTDATAFACTORY_P_H

#include "moxAbstractDataFactory.h"

#include <QHash>
#include <QMap>
#include <QMultiHash>

struct moxAbstractDataFactoryPrivate
{
    QHash<QString, moxAbstractDataFactory::creator> creators;
    /* One record per name: inserting a name again replaces its earlier record. */
    QHash<QString, moxAbstractDataReaderInfo> readers;
    QHash<QString, moxAbstractDataWriterInfo> writers;
    QHash<QString, moxAbstractDataConverterInfo> converters;
    QHash<QString, moxAbstractDataSerializerInfo> serializers;
    QHash<QString, moxAbstractDataDeserializerInfo> deserializers;
    /* A multi-hash, unlike the tables above, so one key can carry several values. */
    QMultiHash<QString, QString> interfaces;
    QMap<int, QString> readerPriorities;
    QMap<int, QString> writerPriorities;
    QMap<int, QString> converterPriorities;
};

#endif
