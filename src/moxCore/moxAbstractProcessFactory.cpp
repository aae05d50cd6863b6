/*
 * Keeps the table of process types and builds processes from it. A type is registered once,
 * optionally under an interface name; create() then looks up its creator, names the new object and
 * announces it with created(). All callers share the one factory returned by instance().
 */
#include "moxAbstractProcessFactory.h"
#include "moxAbstractProcessFactory_p.h"

#include <moxLog/moxLog>

#include <algorithm>

moxAbstractProcessFactory *moxAbstractProcessFactory::s_instance = nullptr;

moxAbstractProcessFactory *moxAbstractProcessFactory::instance()
{
    if (!s_instance)
        s_instance = new moxAbstractProcessFactory;
    return s_instance;
}

moxAbstractProcessFactory::moxAbstractProcessFactory() : d(new moxAbstractProcessFactoryPrivate) {}

// Clearing the instance lets a later instance() build a fresh factory instead of a dangling one.
moxAbstractProcessFactory::~moxAbstractProcessFactory()
{
    delete d;
    if (s_instance == this)
        s_instance = nullptr;
}

bool moxAbstractProcessFactory::registerProcessType(const QString &type, creator function)
{
    // The first registration of a type wins. Refusing null creators lets create() read a null
    // lookup as an unknown type.
    if (d->creators.contains(type) || !function)
        return false;
    d->creators.insert(type, function);
    d->counters.insert(type, 0);
    return true;
}

bool moxAbstractProcessFactory::registerProcessType(const QString &type, creator function,
                                                    const QString &interface)
{
    if (!registerProcessType(type, function))
        return false;
    // Reached only for a newly accepted type, so a type is filed under at most one interface,
    // while an interface may hold many types.
    d->interfaces.insert(interface, type);
    return true;
}

moxAbstractProcess *moxAbstractProcessFactory::create(const QString &type)
{
    const creator function = d->creators.value(type, nullptr);
    if (!function)
        return nullptr;
    moxAbstractProcess *process = function();
    if (!process)
        return nullptr;
    // The counter is read before it is incremented, so the first two processes of a type whose
    // class is moxFoo are named moxFoo0 and moxFoo1. A creator that returned null has used up no
    // number.
    unsigned int &counter = d->counters[type];
    process->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(process->metaObject()->className())).arg(counter));
    ++counter;
    // Emitted last, so slots see the final object name and a size() that includes this process.
    emit created(process, type);
    return process;
}

moxSmartPointer<moxAbstractProcess> moxAbstractProcessFactory::createSmartPointer(const QString &type)
{
    return moxSmartPointer<moxAbstractProcess>(create(type));
}

bool moxAbstractProcessFactory::exists(const QString &type)
{
    return d->creators.contains(type);
}

unsigned int moxAbstractProcessFactory::size(const QString &type)
{
    // Counts the processes ever created, not those still alive; an unknown type gives 0 too.
    return d->counters.value(type, 0);
}

QStringList moxAbstractProcessFactory::creators() const
{
    QStringList result = d->creators.keys();
    // QHash keeps no defined order, so sorting makes the list reproducible.
    std::sort(result.begin(), result.end());
    return result;
}

QStringList moxAbstractProcessFactory::implementations()
{
    QStringList result = d->interfaces.values();
    std::sort(result.begin(), result.end());
    return result;
}

QStringList moxAbstractProcessFactory::implementations(const QString &interface)
{
    if (!d->interfaces.contains(interface)) {
        moxWarn() << "There is no available implementation of " << interface;
        return QStringList();
    }
    // Not sorted, unlike the list of all implementations.
    return d->interfaces.values(interface);
}

QStringList moxAbstractProcessFactory::interfaces()
{
    QStringList result = d->interfaces.keys();
    std::sort(result.begin(), result.end());
    return result;
}
