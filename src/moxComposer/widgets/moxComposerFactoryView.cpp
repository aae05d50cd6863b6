/*
 * Builds the palette widget and fills it from a node factory. The constructor ties the scope, the
 * cloud and the item view to one tag controller, so setFactory() only has to hand its entries to
 * that controller and need not touch the widgets. The factory is kept as a plain pointer and is
 * not deleted here.
 */
#include "moxComposerFactoryView.h"
#include <moxComposer/moxComposerFactory>
#include "moxComposerFactoryView_p.h"

#include <moxGui/moxItemView>
#include <moxGui/moxSplitter>
#include <moxGui/moxTagCloud>
#include <moxGui/moxTagController>
#include <moxGui/moxTagScope>

#include <QVBoxLayout>

moxComposerFactoryView::moxComposerFactoryView(QWidget *parent)
    : QWidget(parent), d(new moxComposerFactoryViewPrivate)
{
    d->scope = new moxTagScope(this);
    d->scope->toggle();
    d->cloud = new moxTagCloud(this);
    d->cloud->setSortingType(moxTagCloud::Alpha);
    d->cloud->setSortingOrder(moxTagCloud::Asc);
    d->cloud->setFontSize(14);
    d->cloud->setFontRange(10);
    d->view = new moxItemView(this);
    // Made without a parent, unlike the widgets around it, which is why the destructor deletes it
    // by hand.
    d->controller = new moxTagController;
    d->controller->attach(d->scope);
    d->controller->attach(d->view);
    d->controller->attach(d->cloud);
    d->controller->onUnionMode(false);
    d->splitter = new moxSplitter(this, true);
    d->splitter->addWidget(d->cloud);
    d->splitter->addWidget(d->view);
    d->splitter->setOrientation(Qt::Vertical);
    // Sizes follow the order of the addWidget() calls: 0 for the cloud, 350 for the item view.
    d->splitter->setSizes({0, 350});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->scope);
    layout->addWidget(d->splitter);
}

moxComposerFactoryView::~moxComposerFactoryView()
{
    delete d->controller;
    delete d;
}

void moxComposerFactoryView::setFactory(moxComposerFactory *factory)
{
    d->factory = factory;
    // A null factory adds no node entries, but the note entry below is still added.
    if (factory) {
        const QStringList names = factory->nodes();
        const auto descriptions = factory->descriptions();
        const auto tags = factory->tags();
        const auto types = factory->types();
        // The name is the key into the three lookups; one without a description, tags or type gets
        // an empty value.
        for (const QString &name : names)
            d->controller->addItem(name, descriptions.value(name), tags.value(name), QStringLiteral("node"),
                                   types.value(name));
    }
    d->controller->addItem(QStringLiteral("Note"),
                           QStringLiteral("<p>Notes help to identify and annotate some parts of a composition.</p>"),
                           QStringList{QStringLiteral("note")}, QStringLiteral("note"), QString());
}

moxComposerFactory *moxComposerFactoryView::factory() const
{
    return d->factory;
}

void moxComposerFactoryView::setDark()
{
    d->scope->setDark();
    d->view->setDark();
}

moxTagScope *moxComposerFactoryView::scope() const
{
    return d->scope;
}

moxTagCloud *moxComposerFactoryView::cloud() const
{
    return d->cloud;
}

moxItemView *moxComposerFactoryView::view() const
{
    return d->view;
}

moxTagController *moxComposerFactoryView::controller() const
{
    return d->controller;
}
