/*
 * Builds views from registered types and tracks each one until it is removed, cleared or
 * destroyed. Registration fills the creator and plug-in tables; create() looks up the type, builds
 * the view, attaches a new instance of each plug-in that serves it, then names and records it. The
 * views, types and names maps describe the same set of views and must change together, along with
 * the per-type counters. A view's destroyed() signal leads to forget(), so code that takes views
 * out by other means cuts that connection.
 */
#include "moxAbstractViewFactory.h"
#include "moxAbstractViewFactory_p.h"

#include <QDebug>

#include <algorithm>

namespace {

// Refuses a null creator and an exact repeat. The key is the name together with the handled list,
// so the same name with another list, or the same list in another order, makes a second entry.
template <typename Creator>
bool registerPlugin(QList<QPair<moxAbstractViewFactory::moxAbstractViewTypeHandler, Creator>> &table,
                    const QString &type, const QStringList &handled, Creator creator)
{
    if (!creator)
        return false;
    const moxAbstractViewFactory::moxAbstractViewTypeHandler key(type, handled);
    for (const auto &entry : table) {
        if (entry.first == key)
            return false;
    }
    table.append(qMakePair(key, creator));
    return true;
}

// Searches by name alone and stops at the first match. Where a name was registered twice with
// different handled lists, the older entry answers here, while create() can still use both.
template <typename T, typename Creator>
T *createPlugin(const QList<QPair<moxAbstractViewFactory::moxAbstractViewTypeHandler, Creator>> &table,
                const QString &type)
{
    for (const auto &entry : table) {
        if (entry.first.first == type)
            return entry.second();
    }
    return nullptr;
}

template <typename Creator>
QList<moxAbstractViewFactory::moxAbstractViewTypeHandler>
handlers(const QList<QPair<moxAbstractViewFactory::moxAbstractViewTypeHandler, Creator>> &table)
{
    QList<moxAbstractViewFactory::moxAbstractViewTypeHandler> result;
    for (const auto &entry : table)
        result << entry.first;
    return result;
}

// The match is exact and case-sensitive; an empty handled list serves no type.
bool serves(const QStringList &handled, const QString &type)
{
    return handled.contains(type) || handled.contains(QStringLiteral("any"));
}

} // namespace

moxAbstractViewFactory *moxAbstractViewFactory::s_instance = nullptr;

moxAbstractViewFactory *moxAbstractViewFactory::instance()
{
    if (!s_instance)
        s_instance = new moxAbstractViewFactory;
    return s_instance;
}

moxAbstractViewFactory::moxAbstractViewFactory() : d(new moxAbstractViewFactoryPrivate) {}

// The kept views are not deleted: they end with the process. Clearing the instance lets a later
// instance() build a fresh factory instead of a dangling one.
moxAbstractViewFactory::~moxAbstractViewFactory()
{
    // forget() reads d, so the connections to it are cut before d is deleted.
    for (auto it = d->names.cbegin(); it != d->names.cend(); ++it)
        disconnect(it.key(), nullptr, this, nullptr);
    delete d;
    d = nullptr;
    if (s_instance == this)
        s_instance = nullptr;
}

// The first registration of a type wins: a later one returns false and leaves the stored creator
// as it was.
bool moxAbstractViewFactory::registerViewType(const QString &type, moxAbstractViewCreator creator)
{
    if (!creator || d->creators.contains(type))
        return false;
    d->creators.insert(type, creator);
    return true;
}

// The interface is recorded only when the type itself is accepted, so a type already registered
// cannot be given an interface afterwards.
bool moxAbstractViewFactory::registerViewType(const QString &type, moxAbstractViewCreator creator,
                                              const QString &interface)
{
    if (!registerViewType(type, creator))
        return false;
    d->interfaces.append(qMakePair(interface, type));
    return true;
}

bool moxAbstractViewFactory::registerViewAnimatorType(const QString &type, const QStringList &handled,
                                                      moxAbstractViewAnimatorCreator creator)
{
    return registerPlugin(d->animatorTypes, type, handled, creator);
}

bool moxAbstractViewFactory::registerViewNavigatorType(const QString &type, const QStringList &handled,
                                                       moxAbstractViewNavigatorCreator creator)
{
    return registerPlugin(d->navigatorTypes, type, handled, creator);
}

bool moxAbstractViewFactory::registerViewInteractorType(const QString &type, const QStringList &handled,
                                                        moxAbstractViewInteractorCreator creator)
{
    return registerPlugin(d->interactorTypes, type, handled, creator);
}

// Returns null for an unknown type, for a name already in use or when the creator yields nothing.
// The first two are checked before the creator runs, so such a call builds no view that would need
// deleting.
moxAbstractView *moxAbstractViewFactory::create(QString type, QString viewName)
{
    const moxAbstractViewCreator creator = d->creators.value(type, nullptr);
    if (!creator)
        return nullptr;
    if (!viewName.isEmpty() && d->views.contains(viewName))
        return nullptr;

    moxAbstractView *view = creator();
    if (!view)
        return nullptr;

    // Held for the duration of the call: a plug-in the view does not keep is released here.
    for (const auto &entry : qAsConst(d->animatorTypes)) {
        // Plug-ins are matched against the registered type name, not the class name of the view.
        if (serves(entry.first.second, type)) {
            moxSmartPointer<moxAbstractViewAnimator> plugin(entry.second());
            if (plugin)
                view->addAnimator(plugin);
        }
    }
    for (const auto &entry : qAsConst(d->navigatorTypes)) {
        if (serves(entry.first.second, type)) {
            moxSmartPointer<moxAbstractViewNavigator> plugin(entry.second());
            if (plugin)
                view->addNavigator(plugin);
        }
    }
    for (const auto &entry : qAsConst(d->interactorTypes)) {
        if (serves(entry.first.second, type)) {
            moxSmartPointer<moxAbstractViewInteractor> plugin(entry.second());
            if (plugin)
                view->addInteractor(plugin);
        }
    }

    // operator[] adds a zero count the first time a type is used.
    unsigned int &counter = d->counters[type];
    QString name = viewName;
    if (name.isEmpty()) {
        // After a remove the counter can lag behind the numbers in use: take the next free one.
        const QString className = QLatin1String(view->metaObject()->className());
        // With X as class name, two unnamed views become X0 and X1. Removing X0 drops the counter
        // to 1, so the search starts at X1, finds it taken and settles on X2. The search also
        // separates two types that share one class, since each has its own counter but the names
        // are common to both.
        for (unsigned int number = counter;; ++number) {
            name = QStringLiteral("%1%2").arg(className).arg(number);
            if (!d->views.contains(name))
                break;
        }
    }
    view->setObjectName(name);
    // Views with a given name count as well: after a first view called "main", the automatic names
    // of that type start at number 1.
    ++counter;

    d->views.insert(name, view);
    d->types.insert(view, type);
    d->names.insert(view, name);
    // A view deleted elsewhere (last release, its parent) leaves the registry.
    connect(view, &QObject::destroyed, this, &moxAbstractViewFactory::forget);

    // Emitted last, so that a slot already finds the view by name and sees it counted in size().
    emit created(view, type);
    return view;
}

// Takes a view out of all three maps and lowers its type's counter. It uses the pointer only as a
// key, because by the time destroyed() arrives the moxAbstractView part no longer exists. An
// unknown object is ignored.
void moxAbstractViewFactory::forget(QObject *object)
{
    if (!d->names.contains(object))
        return;
    const QString name = d->names.take(object);
    const QString type = d->types.take(object);
    d->views.remove(name);
    // The counter is unsigned, so going below zero would wrap to a huge number.
    if (d->counters.value(type) > 0)
        --d->counters[type];
}

// The view is named automatically. The registry holds only a plain pointer, so when the last smart
// pointer deletes the view, destroyed() takes it out of the registry.
moxSmartPointer<moxAbstractView> moxAbstractViewFactory::createSmartPointer(const QString &type)
{
    return moxSmartPointer<moxAbstractView>(create(type));
}

// Builds a new animator on each call and neither attaches it to a view nor records it; null when
// the name is not registered.
moxAbstractViewAnimator *moxAbstractViewFactory::animator(QString type)
{
    return createPlugin<moxAbstractViewAnimator>(d->animatorTypes, type);
}

moxAbstractViewNavigator *moxAbstractViewFactory::navigator(QString type)
{
    return createPlugin<moxAbstractViewNavigator>(d->navigatorTypes, type);
}

moxAbstractViewInteractor *moxAbstractViewFactory::interactor(QString type)
{
    return createPlugin<moxAbstractViewInteractor>(d->interactorTypes, type);
}

moxSmartPointer<moxAbstractViewAnimator> moxAbstractViewFactory::animatorSmartPointer(const QString &type)
{
    return moxSmartPointer<moxAbstractViewAnimator>(animator(type));
}

moxSmartPointer<moxAbstractViewNavigator> moxAbstractViewFactory::navigatorSmartPointer(const QString &type)
{
    return moxSmartPointer<moxAbstractViewNavigator>(navigator(type));
}

moxSmartPointer<moxAbstractViewInteractor> moxAbstractViewFactory::interactorSmartPointer(const QString &type)
{
    return moxSmartPointer<moxAbstractViewInteractor>(interactor(type));
}

QStringList moxAbstractViewFactory::implementations()
{
    QStringList result;
    for (const auto &entry : qAsConst(d->interfaces))
        result << entry.second;
    return result;
}

// Walks the registrations backwards, so the newest comes first: A then B registered under one
// interface gives B, A. The overload without an argument lists them oldest first.
QStringList moxAbstractViewFactory::implementations(const QString &interface)
{
    QStringList result;
    for (auto it = d->interfaces.crbegin(); it != d->interfaces.crend(); ++it) {
        if (it->first == interface)
            result << it->second;
    }
    if (result.isEmpty())
        qDebug() << "There is no available implementation of " << interface;
    return result;
}

// One entry per registration, so an interface with two types appears twice; index i here belongs
// to index i of implementations().
QStringList moxAbstractViewFactory::interfaces()
{
    QStringList result;
    for (const auto &entry : qAsConst(d->interfaces))
        result << entry.first;
    return result;
}

// value() does not insert, so asking about an unknown type returns 0 and leaves the table
// unchanged.
unsigned int moxAbstractViewFactory::size(const QString &type) const
{
    return d->counters.value(type, 0);
}

// Names sort as text, so X10 comes before X2. views() follows the same order.
QStringList moxAbstractViewFactory::viewNames() const
{
    return d->views.keys();
}

QList<moxAbstractView *> moxAbstractViewFactory::views()
{
    return d->views.values();
}

moxAbstractView *moxAbstractViewFactory::view(const QString &name)
{
    return d->views.value(name, nullptr);
}

QStringList moxAbstractViewFactory::creators() const
{
    // QHash returns its keys in no fixed order; sorting makes the result repeatable.
    QStringList result = d->creators.keys();
    std::sort(result.begin(), result.end());
    return result;
}

QList<moxAbstractViewFactory::moxAbstractViewTypeHandler> moxAbstractViewFactory::animators() const
{
    return handlers(d->animatorTypes);
}

QList<moxAbstractViewFactory::moxAbstractViewTypeHandler> moxAbstractViewFactory::navigators() const
{
    return handlers(d->navigatorTypes);
}

QList<moxAbstractViewFactory::moxAbstractViewTypeHandler> moxAbstractViewFactory::interactors() const
{
    return handlers(d->interactorTypes);
}

void moxAbstractViewFactory::remove(const QString &name)
{
    moxAbstractView *view = d->views.value(name, nullptr);
    if (!view)
        return;
    // Forget first, so that the deletion below does not reach forget() again.
    forget(view);
    disconnect(view, nullptr, this, nullptr);
    // A view that a holder still retains is deleted by its last release.
    if (view->count() == 0)
        delete view;
}

// Drops all kept views but leaves the registered types and plug-ins in place. Retained views live
// on without being found by name. With the counters gone, automatic numbering starts from 0 again.
void moxAbstractViewFactory::clear()
{
    for (auto it = d->names.cbegin(); it != d->names.cend(); ++it) {
        // The deletion happens later in the event loop; without this its destroyed() signal would
        // still call forget(). The loop also avoids remove(), which would change names while it is
        // being walked.
        disconnect(it.key(), nullptr, this, nullptr);
        moxAbstractView *view = d->views.value(it.value(), nullptr);
        if (view && view->count() == 0)
            view->deleteLater();
    }
    d->views.clear();
    d->counters.clear();
    d->types.clear();
    d->names.clear();
}
