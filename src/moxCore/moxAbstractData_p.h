#ifndef MOXABSTRACTDATA_P_H
#define MOXABSTRACTDATA_P_H

// Private part of moxAbstractData; data classes of other libraries derive their private parts from it.

#include "moxAbstractObject_p.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class moxAbstractDataPrivate : public moxAbstractObjectPrivate
{
public:
    moxAbstractDataPrivate() = default;
    explicit moxAbstractDataPrivate(moxAbstractObject *owner) : moxAbstractObjectPrivate(owner) {}
    moxAbstractDataPrivate(const moxAbstractDataPrivate &other) = default;
    ~moxAbstractDataPrivate() override;

    // Plug-in type name to enabled flag, ordered by name: the order in which they are tried.
    QMap<QString, bool> readers;
    QMap<QString, bool> writers;
    QMap<QString, bool> converters;
    QMap<QString, bool> serializers;
    QMap<QString, bool> deserializers;
    QString path;
    QStringList paths;
    int channelCount = 0;
    QList<QImage> thumbnails;
};

#endif
