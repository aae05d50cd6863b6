/*
 * Checks how the view factory registers types, names and counts views, attaches plug-ins by view
 * type, and forgets views that are removed, cleared or deleted by others. The factory is one
 * instance shared by the whole run: initTestCase() registers the types once, and cleanup() drops
 * the views but not the registrations. Each test therefore starts with zero views and automatic
 * names from 0. A registration made inside a test stays for the tests after it, and QtTest runs
 * them in the order of declaration, so moving pluginLookups() ahead of registration() would upset
 * the animator count there.
 */
#include "viewFixtures.h"

#include <moxCore/moxAbstractViewFactory>

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Needed before checking that a view released by clear() or by its last smart pointer is gone; a
// view dropped by remove() without a holder is gone at once.
void deletePending()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Registered under both "plot" and "bare", which lets the tests tell the registered type from the
// class of the view.
moxAbstractView *createTestView()
{
    return new testView;
}

moxAbstractView *createOtherView()
{
    return new otherView;
}

moxAbstractViewAnimator *createEverywhereAnimator()
{
    return new testAnimator("everywhere");
}

moxAbstractViewAnimator *createOtherAnimator()
{
    return new testAnimator("otherOnly");
}

// An empty identifier is refused by a view, so this creator runs for a "plot" without adding to
// its animators.
moxAbstractViewAnimator *createNamelessAnimator()
{
    return new testAnimator("");
}

moxAbstractViewNavigator *createNavigator()
{
    return new testNavigator("navigator");
}

moxAbstractViewInteractor *createInteractor()
{
    return new testInteractor("interactor");
}

} // namespace

class tst_viewFactory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void registration();
    void automaticNames();
    void automaticNameAfterRemoveIsFree();
    void givenNames();
    void unregisteredType();
    void pluginsAttachedByType();
    void pluginLookups();
    void implementations();
    void clearKeepsRegistrations();
    void viewDeletedElsewhereIsForgotten();
    void heldViewOutlivesRemoveAndClear_data();
    void heldViewOutlivesRemoveAndClear();

private:
    // Set in initTestCase() and not owned: the instance is shared, so the tests clear it and do
    // not delete it.
    moxAbstractViewFactory *factory = nullptr;
};

void tst_viewFactory::initTestCase()
{
    factory = moxAbstractViewFactory::instance();
    QCOMPARE(moxAbstractViewFactory::instance(), factory);
    QVERIFY(factory->registerViewType("plot", createTestView, "moxAbstractView"));
    QVERIFY(factory->registerViewType("chart", createOtherView, "moxAbstractView"));
    // Without an interface name the type can be created but appears neither in interfaces() nor in
    // implementations().
    QVERIFY(factory->registerViewType("bare", createTestView));
    // "any" matches whatever the view type is, so all three types get this animator.
    QVERIFY(factory->registerViewAnimatorType("everywhere", {"any"}, createEverywhereAnimator));
    // No registered view type has this name, so the animator must not turn up on a view.
    QVERIFY(factory->registerViewAnimatorType("otherOnly", {"somethingElse"}, createOtherAnimator));
    QVERIFY(factory->registerViewAnimatorType("nameless", {"plot"}, createNamelessAnimator));
    QVERIFY(factory->registerViewNavigatorType("navigator", {"chart"}, createNavigator));
    QVERIFY(factory->registerViewInteractorType("interactor", {"plot", "chart"}, createInteractor));
}

// The order matters: clear() queues the deletions and the flush carries them out, before the next
// test counts views.
void tst_viewFactory::cleanup()
{
    factory->clear();
    deletePending();
}

void tst_viewFactory::registration()
{
    // The first registration of a type wins, even when the second brings another creator or an
    // interface.
    QVERIFY(!factory->registerViewType("plot", createOtherView));
    QVERIFY(!factory->registerViewType("plot", createOtherView, "another"));
    QCOMPARE(factory->creators(), (QStringList{"bare", "chart", "plot"}));
    // A refused registration must leave no trace, so its interface name is not listed.
    QVERIFY(!factory->interfaces().contains("another"));

    // The key is the pair of type and handled list.
    QVERIFY(!factory->registerViewAnimatorType("everywhere", {"any"}, createEverywhereAnimator));
    QVERIFY(!factory->registerViewNavigatorType("navigator", {"chart"}, createNavigator));
    QVERIFY(!factory->registerViewInteractorType("interactor", {"plot", "chart"}, createInteractor));
    // "everywhere", "otherOnly" and "nameless"; the refused repeat above did not add a fourth.
    QCOMPARE(factory->animators().size(), 3);
    QCOMPARE(factory->animators().first(),
             moxAbstractViewFactory::moxAbstractViewTypeHandler("everywhere", {"any"}));
    QCOMPARE(factory->navigators().size(), 1);
    QCOMPARE(factory->interactors().size(), 1);
}

// An automatic name is the view's identifier followed by a number, so two plots become "testView0"
// and "testView1", while size() counts per registered type.
void tst_viewFactory::automaticNames()
{
    QSignalSpy created(factory, &moxAbstractViewFactory::created);
    moxAbstractView *first = factory->create("plot");
    moxAbstractView *second = factory->create("plot");
    QVERIFY(first && second);
    QCOMPARE(first->objectName(), QString("testView0"));
    QCOMPARE(second->objectName(), QString("testView1"));
    QCOMPARE(first->name(), QString("testView0"));
    QCOMPARE(factory->size("plot"), 2u);
    QCOMPARE(factory->size("chart"), 0u);
    QCOMPARE(created.count(), 2);
    // Second signal, second argument: the registered type, not the class of the view.
    QCOMPARE(created.at(1).at(1).toString(), QString("plot"));

    // One counter per type, even for views of the same class.
    moxAbstractView *bare = factory->create("bare");
    // The "bare" count starts at 0, but "testView0" and "testView1" are taken by the plots, so the
    // number goes up to the first free name.
    QCOMPARE(bare->objectName(), QString("testView2"));
    QCOMPARE(factory->size("bare"), 1u);

    QCOMPARE(factory->view("testView0"), first);
    QCOMPARE(factory->view("testView1"), second);
    QCOMPARE(factory->viewNames(), (QStringList{"testView0", "testView1", "testView2"}));
    QCOMPARE(factory->views(), (QList<moxAbstractView *>{first, second, bare}));

    QPointer<moxAbstractView> removed = first;
    factory->remove("testView0");
    // No flush is needed: nobody holds the view, so remove() deletes it immediately.
    QVERIFY(removed.isNull());
    QCOMPARE(factory->size("plot"), 1u);
    QVERIFY(!factory->view("testView0"));
    // Removing a name twice, or one that never existed, must not lower the count again; it stays
    // at 1.
    factory->remove("testView0");
    factory->remove("noSuchView");
    QCOMPARE(factory->size("plot"), 1u);
    QCOMPARE(factory->views().size(), 2);
}

void tst_viewFactory::automaticNameAfterRemoveIsFree()
{
    moxAbstractView *first = factory->create("plot");
    moxAbstractView *second = factory->create("plot");
    factory->remove(first->objectName());
    // The counter is back at 1, but "testView1" is kept: the new view takes the next free name.
    moxAbstractView *third = factory->create("plot");
    QCOMPARE(third->objectName(), QString("testView2"));
    QCOMPARE(factory->view("testView1"), second);
    QCOMPARE(factory->view("testView2"), third);
    // The size is the number of living views, 2, not the highest number handed out.
    QCOMPARE(factory->size("plot"), 2u);
}

// Names are unique across types: "main" is refused for a chart once a plot has it. A refused call
// returns null, emits no signal and counts nothing.
void tst_viewFactory::givenNames()
{
    QSignalSpy created(factory, &moxAbstractViewFactory::created);
    moxAbstractView *view = factory->create("plot", "main");
    QVERIFY(view);
    QCOMPARE(view->objectName(), QString("main"));
    QVERIFY(!factory->create("plot", "main"));
    QVERIFY(!factory->create("chart", "main"));
    QCOMPARE(created.count(), 1);
    QCOMPARE(factory->size("plot"), 1u);
    QCOMPARE(factory->size("chart"), 0u);
    QCOMPARE(factory->view("main"), view);

    // A given name counts like an automatic one.
    QCOMPARE(factory->create("plot")->objectName(), QString("testView1"));

    // An automatic name never takes a given one.
    QVERIFY(factory->create("chart", "otherView0"));
    QCOMPARE(factory->create("chart")->objectName(), QString("otherView1"));
}

// An unknown type yields null from each form of creation, and asking for its size gives 0 without
// making an entry.
void tst_viewFactory::unregisteredType()
{
    QSignalSpy created(factory, &moxAbstractViewFactory::created);
    QVERIFY(!factory->create("noSuchType"));
    QVERIFY(!factory->create("noSuchType", "name"));
    QVERIFY(!factory->createSmartPointer("noSuchType"));
    QCOMPARE(factory->size("noSuchType"), 0u);
    QCOMPARE(created.count(), 0);
    QVERIFY(factory->viewNames().isEmpty());
}

// What a view gets depends on the type it was created as, not on its class: plot and bare are both
// testView, yet only the plot has the interactor.
void tst_viewFactory::pluginsAttachedByType()
{
    moxAbstractView *plot = factory->create("plot");
    // Just "everywhere": "otherOnly" does not handle plots, and "nameless" does but has no
    // identifier to be added under.
    QCOMPARE(plot->animators().size(), 1);
    QVERIFY(plot->animator("everywhere"));
    QVERIFY(!plot->animator("otherOnly"));
    QVERIFY(plot->navigators().isEmpty());
    QVERIFY(plot->interactor("interactor"));
    QVERIFY(!plot->interactor("interactor")->enabled());
    QVERIFY(!plot->animator("everywhere")->enabled());
    // The view is the sole holder, so the plug-in goes away with it.
    QCOMPARE(plot->animator("everywhere")->count(), 1);

    moxAbstractView *chart = factory->create("chart");
    QVERIFY(chart->animator("everywhere"));
    QVERIFY(chart->navigator("navigator"));
    QVERIFY(chart->interactor("interactor"));
    // Each view gets its own instances.
    QVERIFY(chart->animator("everywhere") != plot->animator("everywhere"));

    moxAbstractView *bare = factory->create("bare");
    // "bare" is named in no handled list, so only the "any" registration applies.
    QCOMPARE(bare->animators().size(), 1);
    QVERIFY(bare->interactors().isEmpty());
}

void tst_viewFactory::pluginLookups()
{
    // The same type name with another handled list is a new key, so this is accepted and makes 4.
    // It stays registered for the rest of the run.
    QVERIFY(factory->registerViewAnimatorType("everywhere", {"plot"}, createEverywhereAnimator));
    QCOMPARE(factory->animators().size(), 4);

    moxAbstractViewAnimator *animator = factory->animator("everywhere");
    QVERIFY(animator);
    QCOMPARE(animator->identifier(), QString("everywhere"));
    // The plain look-up creates an unowned object with a count of 0, which the caller has to
    // delete; the smart pointer form below takes the first reference itself.
    QCOMPARE(animator->count(), 0);
    delete animator;
    QVERIFY(!factory->animator("noSuchAnimator"));
    // The kinds are kept apart: an interactor's name finds no navigator.
    QVERIFY(!factory->navigator("interactor"));

    moxSmartPointer<moxAbstractViewNavigator> navigator = factory->navigatorSmartPointer("navigator");
    QVERIFY(navigator);
    QCOMPARE(navigator->count(), 1);
    QVERIFY(factory->interactorSmartPointer("interactor"));
    QVERIFY(!factory->animatorSmartPointer("noSuchAnimator"));

    // The second registration adds a second instance under the same identifier: one is kept.
    moxAbstractView *plot = factory->create("plot");
    QCOMPARE(plot->animators().size(), 1);
}

void tst_viewFactory::implementations()
{
    // Without an argument the types come in the order they were registered; given an interface
    // they come sorted.
    QCOMPARE(factory->implementations(), (QStringList{"plot", "chart"}));
    QCOMPARE(factory->implementations("moxAbstractView"), (QStringList{"chart", "plot"}));
    // One entry per registered type, so the shared interface is listed twice. "bare" gave none and
    // is missing.
    QCOMPARE(factory->interfaces(), (QStringList{"moxAbstractView", "moxAbstractView"}));
    // Must stand before the call it covers, and fails the test if the message does not come. The
    // text is matched exactly, with both spaces before the quoted name.
    QTest::ignoreMessage(QtDebugMsg, "There is no available implementation of  \"noSuchInterface\"");
    QVERIFY(factory->implementations("noSuchInterface").isEmpty());
}

// After clear() the counts and names start afresh, so "testView0" and "named" can be given out
// again, while "plot" can still be created.
void tst_viewFactory::clearKeepsRegistrations()
{
    QPointer<moxAbstractView> first = factory->create("plot");
    factory->create("plot", "named");
    factory->clear();
    QVERIFY(factory->viewNames().isEmpty());
    QCOMPARE(factory->size("plot"), 0u);
    QVERIFY(!first.isNull()); // deleted later
    deletePending();
    QVERIFY(first.isNull());

    moxAbstractView *again = factory->create("plot");
    QVERIFY(again);
    QCOMPARE(again->objectName(), QString("testView0"));
    QVERIFY(factory->create("plot", "named"));
}

// Covers two ways a view can go without the factory being asked: the last smart pointer lets go of
// it, or somebody deletes it directly. Both must take it out of the names, the list and the count.
void tst_viewFactory::viewDeletedElsewhereIsForgotten()
{
    {
        moxSmartPointer<moxAbstractView> view = factory->createSmartPointer("plot");
        QVERIFY(view);
        QCOMPARE(view->count(), 1);
        QCOMPARE(factory->view("testView0"), view.data());
    }
    deletePending();
    QVERIFY(!factory->view("testView0"));
    QVERIFY(factory->views().isEmpty());
    QCOMPARE(factory->size("plot"), 0u);

    QObject parent;
    moxAbstractView *child = factory->create("chart", "child");
    child->setParent(&parent);
    moxAbstractView *kept = factory->create("chart");
    delete child;
    QCOMPARE(factory->views(), QList<moxAbstractView *>{kept});
    // The name was already forgotten when the child was deleted; removing it now must not count
    // down a second time, so the remaining chart still gives 1.
    factory->remove("child");
    QCOMPARE(factory->size("chart"), 1u);
}

// Both ways out of the registry must treat a held view alike, so the same test runs once for each.
void tst_viewFactory::heldViewOutlivesRemoveAndClear_data()
{
    QTest::addColumn<bool>("byClear");
    QTest::newRow("remove") << false;
    QTest::newRow("clear") << true;
}

// A view that a holder still retains leaves the registry at once; its last release deletes it.
void tst_viewFactory::heldViewOutlivesRemoveAndClear()
{
    QFETCH(bool, byClear);
    QPointer<moxAbstractView> watched;
    {
        moxSmartPointer<moxAbstractView> held = factory->createSmartPointer("plot");
        QVERIFY(held);
        watched = held.data();
        const QString name = held->objectName();
        if (byClear)
            factory->clear();
        else
            factory->remove(name);
        // Flushing while the view is still held shows that neither call queued its deletion.
        deletePending();
        QVERIFY(!watched.isNull());
        QCOMPARE(held->count(), 1);
        QVERIFY(!factory->view(name));
        QVERIFY(factory->views().isEmpty());
        QCOMPARE(factory->size("plot"), 0u);
        // The name is free again, and the new view does not displace the held one.
        moxAbstractView *again = factory->create("plot", name);
        QVERIFY(again);
        QVERIFY(again != held.data());
    }
    // The smart pointer is gone now, so its release has queued the deletion that this carries out.
    deletePending();
    QVERIFY(watched.isNull());
}

// The included moc output is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_viewFactory)
#include "tst_viewFactory.moc"
