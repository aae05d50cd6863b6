/*
 * Lets a node choose, by name, the view it shows. Unlike the data and process nodes, it hands a
 * view back to the view factory instead of deleting it. createView() reuses the current view while
 * its identifier matches the request; otherwise it releases that view, then creates the next and
 * sets the changed flag.
 */
#include "moxComposerNodeLeafView.h"

#include <moxCore/moxAbstractView>
#include <moxCore/moxAbstractViewFactory>

#include <QPointer>

class moxComposerNodeLeafViewPrivate
{
public:
    // The factory may delete the view on its own (clear()); the pointer then reads null.
    QPointer<moxAbstractView> object;
    bool changed = false;

    void release()
    {
        // The factory removes views by object name, so the name must still be the one it knows the
        // view by.
        if (object)
            moxAbstractViewFactory::instance()->remove(object->objectName());
        object = nullptr;
    }
};

moxComposerNodeLeafView::moxComposerNodeLeafView() : d(new moxComposerNodeLeafViewPrivate) {}

moxComposerNodeLeafView::~moxComposerNodeLeafView()
{
    // Must come before d is deleted, since deleting the guarded pointer alone would leave the view
    // alive.
    d->release();
    delete d;
}

bool moxComposerNodeLeafView::implementationHasChanged() const
{
    return d->changed;
}

QString moxComposerNodeLeafView::currentImplementation() const
{
    return d->object ? d->object->identifier() : QString();
}

QStringList moxComposerNodeLeafView::implementations() const
{
    return moxAbstractViewFactory::instance()->implementations(abstractViewType());
}

moxAbstractView *moxComposerNodeLeafView::createView(const QString &implementation)
{
    d->changed = false;
    if (implementation.isEmpty() || implementation == QLatin1String("Choose implementation"))
        return nullptr;
    if (d->object && d->object->identifier() == implementation)
        return d->object;
    d->release();
    d->object = moxAbstractViewFactory::instance()->create(implementation, QString());
    d->changed = true;
    return d->object;
}

moxAbstractView *moxComposerNodeLeafView::view() const
{
    return d->object;
}
