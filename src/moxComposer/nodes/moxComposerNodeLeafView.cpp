/*
 * Connects a leaf to a view that the view factory owns. Creation and removal both go through the
 * factory, and the leaf keeps only a guarded pointer. createView() lets replace() judge the name
 * and releases the old view before asking for a new one; the destructor releases the last.
 */
#include "moxComposerNodeLeafView.h"
#include "moxComposerNodeLeafImplementation_p.h"

#include <moxCore/moxAbstractView>
#include <moxCore/moxAbstractViewFactory>

#include <QPointer>

// The factory may delete the view on its own (clear()); the pointer then reads null.
class moxComposerNodeLeafViewPrivate
    : public moxComposerNodeLeafImplementation<moxAbstractView, QPointer<moxAbstractView>>
{
public:
    void release()
    {
        // Removal goes by the view's object name, not by the implementation identifier that
        // replace() compares.
        if (object)
            moxAbstractViewFactory::instance()->remove(object->objectName());
        object = nullptr;
    }
};

moxComposerNodeLeafView::moxComposerNodeLeafView() : d(new moxComposerNodeLeafViewPrivate) {}

moxComposerNodeLeafView::~moxComposerNodeLeafView()
{
    // Without this call the view would stay with the factory after its leaf is gone.
    d->release();
    delete d;
}

bool moxComposerNodeLeafView::implementationHasChanged() const
{
    return d->changed;
}

QString moxComposerNodeLeafView::currentImplementation() const
{
    return d->currentImplementation();
}

QStringList moxComposerNodeLeafView::implementations() const
{
    return moxAbstractViewFactory::instance()->implementations(abstractViewType());
}

moxAbstractView *moxComposerNodeLeafView::createView(const QString &implementation)
{
    return d->replace(implementation, [&] {
        d->release();
        return moxAbstractViewFactory::instance()->create(implementation, QString());
    });
}

moxAbstractView *moxComposerNodeLeafView::view() const
{
    return d->object;
}
