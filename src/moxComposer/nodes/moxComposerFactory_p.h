#ifndef MOXCOMPOSERFACTORY_P_H
#define MOXCOMPOSERFACTORY_P_H

#include <QHash>
#include <QString>
#include <QStringList>

class moxComposerFactoryPrivate
{
public:
    // One row: the display name in registration order, its description, tags and type string.
    void add(const QString &name, const QString &type, const QStringList &tagWords,
             const QString &description)
    {
        nodes << name;
        descriptions.insert(name, description);
        tags.insert(name, tagWords);
        types.insert(name, type);
    }

    QStringList nodes;
    QHash<QString, QString> descriptions;
    QHash<QString, QStringList> tags;
    QHash<QString, QString> types;
};

#endif // MOXCOMPOSERFACTORY_P_H
