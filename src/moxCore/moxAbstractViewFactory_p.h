#ifndef MOXABSTRACTVIEWFACTORY_P_H
#define MOXABSTRACTVIEWFACTORY_P_H

#include "moxAbstractViewFactory.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

struct moxAbstractViewFactoryPrivate
{
    // Per view type: views created and not removed.
    QHash<QString, unsigned int> counters;
    // Kept views by name (ascending names), with the type and name of each.
    QMap<QString, moxAbstractView *> views;
    // Keyed by the QObject, which is all that is left of a view when destroyed() arrives.
    QHash<QObject *, QString> types;
    QHash<QObject *, QString> names;

    QHash<QString, moxAbstractViewFactory::moxAbstractViewCreator> creators;
    // Registrations in the order they were made.
    QList<QPair<moxAbstractViewFactory::moxAbstractViewTypeHandler,
                moxAbstractViewFactory::moxAbstractViewAnimatorCreator>>
        animatorTypes;
    QList<QPair<moxAbstractViewFactory::moxAbstractViewTypeHandler,
                moxAbstractViewFactory::moxAbstractViewNavigatorCreator>>
        navigatorTypes;
    QList<QPair<moxAbstractViewFactory::moxAbstractViewTypeHandler,
                moxAbstractViewFactory::moxAbstractViewInteractorCreator>>
        interactorTypes;
    // (interface, view type), oldest first.
    QList<QPair<QString, QString>> interfaces;
};

#endif
