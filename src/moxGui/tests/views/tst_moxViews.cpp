/*
 * Tests a window area that is split into a binary tree of items, where a leaf holds a proxy that
 * can show one view and a split item holds two children instead. Views are created by name through
 * the singleton factory, which the tests share, and reach a leaf by setView(), by a dropped name
 * or by the arrangement buttons. The helpers act on the widgets as a user would, through footer
 * buttons, drops and focus, and the tests then inspect the tree. View types must be registered
 * before the first view is made, and removed items disappear only once their deferred deletions
 * have run.
 */
#include "viewsFixtures.h"

#include <moxCore/moxAbstractViewFactory>
#include <moxGui/moxViewLayout>
#include <moxGui/moxViewLayoutItem>
#include <moxGui/moxViewLayoutItemProxy>
#include <moxGui/moxViewList>
#include <moxGui/moxViewListControl>
#include <moxGui/moxViewManager>

#include <QApplication>
#include <QDropEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>

namespace {

// The three creators are plain functions so that registerViewType() can take them as callbacks.
// Each one makes a fresh view and keeps no pointer to it.
moxAbstractView *createShownView()
{
    return new shownView;
}

moxAbstractView *createLeavingView()
{
    return new leavingView;
}

moxAbstractView *createBlindView()
{
    return new blindView;
}

// The name is the key by which tests later drop, look up or remove the view, so it must differ
// between views in one test. The factory takes the type first and the name second, the reverse of
// this helper.
moxAbstractView *makeView(const QString &name, const QString &type = "shownView")
{
    return moxAbstractViewFactory::instance()->create(type, name);
}

void flushDeletes()
{
    // A null receiver covers pending deletions of all objects. Test code runs outside a running
    // event loop, where processEvents() alone may leave deleteLater() requests waiting, so
    // QPointer checks made without this call could still see the old items.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Focus changes arrive only while the window is active.
bool showActive(QWidget &widget, QSize size = QSize(600, 400))
{
    widget.resize(size);
    widget.show();
    widget.activateWindow();
    // Gives false if the window is not active within the default timeout. Callers wrap it in
    // QVERIFY so that a test stops here and not later at a confusing focus check.
    return QTest::qWaitForWindowActive(&widget);
}

// Matches by prefix because the object name switches between the focused and unfocused form. The
// search stays with direct children: a split item also contains the footers of its descendants,
// and a recursive search could return one of those. Callers use the result without a null check.
QFrame *footer(moxViewLayoutItem *item)
{
    const QList<QFrame *> frames = item->findChildren<QFrame *>(QString(), Qt::FindDirectChildrenOnly);
    for (QFrame *frame : frames)
        if (frame->objectName().startsWith("moxViewLayoutItemFooter"))
            return frame;
    return nullptr;
}

// click() runs the connected slots before it returns, so the tree has already changed when press()
// does. The loop then goes on reading the other buttons, so an item that closes itself has to stay
// alive until flushDeletes(). A text that matches no button does nothing.
void press(moxViewLayoutItem *item, const QString &text)
{
    const QList<QPushButton *> buttons = footer(item)->findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        if (button->text() == text)
            button->click();
}

QString nameField(moxViewLayoutItem *item)
{
    return footer(item)->findChild<QLineEdit *>()->text();
}

// A drag enters the item, then drops there (the application hands the drop to the widget that
// accepted the enter).
bool drop(moxViewLayoutItem *item, const QString &text)
{
    // Both events keep a plain pointer to this object, so it has to outlive them; the stack frame
    // sees to that.
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(item, &enter);
    // Drop events start out ignored, so acceptance must come from a widget that handled the event.
    // After a refused enter no drop is sent, as in a real drag, and the caller sees false for a
    // refusal at either stage.
    if (!enter.isAccepted())
        return false;
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(item, &event);
    return event.isAccepted();
}

// Null has three possible reasons: no item, a split item without a proxy, or an empty leaf. Tests
// that need to tell these apart also check proxy() or first().
moxAbstractView *viewAt(moxViewLayoutItem *item)
{
    return item && item->proxy() ? item->proxy()->view() : nullptr;
}

// Direct children only, since a nested split has a splitter of its own deeper in the tree.
QSplitter *splitterOf(moxViewLayoutItem *item)
{
    return item->findChild<QSplitter *>(QString(), Qt::FindDirectChildrenOnly);
}

// Follows a path of 'f' (first child) and 's' (second child) from the root.
moxViewLayoutItem *itemAt(moxViewLayout &layout, const QString &path)
{
    // For example, "sf" gives root->second()->first(), and an empty path gives the root itself.
    // Once a step finds no child the result stays null, so a path may safely run past a leaf. A
    // character other than 'f' counts as 's'.
    moxViewLayoutItem *item = layout.root();
    for (QChar step : path)
        item = item ? (step == 'f' ? item->first() : item->second()) : nullptr;
    return item;
}

// Returns null when no button has this text, and callers click the result directly, so a renamed
// button ends in a crash and not in a failed check.
QPushButton *controlButton(moxViewListControl &control, const QString &text)
{
    const QList<QPushButton *> buttons = control.findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        if (button->text() == text)
            return button;
    return nullptr;
}

// The widget position of a view inside the layout.
QPoint placeOf(moxViewLayout &layout, moxAbstractView *view)
{
    // Mapping to the layout gives views at different depths of the tree a common origin, so their
    // positions can be compared. mapTo() requires the layout to be an ancestor of the widget, so
    // the view must be shown in it.
    return view->widget()->mapTo(&layout, QPoint(0, 0));
}

// The object name of a footer carries the focus state, so the tests compare it with these two
// values.
const char *const focusedName = "moxViewLayoutItemFooterFocused";
const char *const unfocusedName = "moxViewLayoutItemFooterUnfocused";

} // namespace

// QtTest runs the private slots in order of declaration and runs a test once per row of its _data
// function. Views do not carry over from one test to the next; the registered types do.
class tst_moxViews : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test. Since cleanup() clears the factory after each test and
    // later tests still create views of these types, clear() has to leave the registrations in
    // place.
    void initTestCase()
    {
        moxAbstractViewFactory *factory = moxAbstractViewFactory::instance();
        QVERIFY(factory->registerViewType("shownView", createShownView));
        QVERIFY(factory->registerViewType("blindView", createBlindView));
        QVERIFY(factory->registerViewType("leavingView", createLeavingView));
    }

    // Runs after each test and each data row, failed ones included, when layouts on the test's
    // stack are already gone. Flushing comes last so that deletions left by the test or posted by
    // clear() do not reach the next one.
    void cleanup()
    {
        moxAbstractViewFactory::instance()->clear();
        flushDeletes();
    }

    void newLayoutIsOneEmptyLeaf()
    {
        moxViewLayout layout;
        moxViewLayoutItem *root = layout.root();
        QCOMPARE(layout.current(), root);
        QCOMPARE(root->layout(), &layout);
        QVERIFY(!root->parent());
        QVERIFY(root->proxy());
        QVERIFY(!root->proxy()->view());
        QVERIFY(!root->first() && !root->second());
        // The root is current from the start, yet its footer has the unfocused name: being current
        // in a new layout is not enough to look focused.
        QCOMPARE(footer(root)->objectName(), QString(unfocusedName));
        QCOMPARE(nameField(root), QString());
        QVERIFY(footer(root)->findChild<QLineEdit *>()->isReadOnly());
        QStringList texts;
        for (QPushButton *button : footer(root)->findChildren<QPushButton *>())
            texts << button->text();
        // findChildren() returns the buttons in the order of the object tree, so sorting keeps the
        // check independent of how the footer arranges them.
        texts.sort();
        QCOMPARE(texts, QStringList({"Close", "Horzt", "Maxmz", "Vertc"}));
        // chainArrangements() relies on this value: its expected pane sizes subtract two handles
        // of 7.
        QCOMPARE(root->handleWidth(), 7);
        QCOMPARE(root->handleHeight(), 7);
    }

    void splitFromFooter_data()
    {
        // The last two rows expect no split. Their orientation of 0 is a filler, as the test
        // returns before it reads that column.
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("withView");
        QTest::addColumn<bool>("splits");
        QTest::addColumn<int>("orientation");
        QTest::newRow("Horzt on a view") << "Horzt" << true << true << int(Qt::Horizontal);
        QTest::newRow("Vertc on a view") << "Vertc" << true << true << int(Qt::Vertical);
        QTest::newRow("Vertc on an empty leaf") << "Vertc" << false << false << 0;
        QTest::newRow("Horzt on an empty leaf") << "Horzt" << false << false << 0;
    }

    void splitFromFooter()
    {
        QFETCH(QString, button);
        QFETCH(bool, withView);
        QFETCH(bool, splits);
        QFETCH(int, orientation);
        moxViewLayout layout;
        QVERIFY(showActive(layout));
        moxViewLayoutItem *root = layout.root();
        moxAbstractView *view = makeView("V");
        if (withView)
            root->proxy()->setView(view);

        press(root, button);
        // Lets posted layout and focus events run, so that the visibility and the positions
        // checked below are settled.
        QCoreApplication::processEvents();
        // A leaf without a view refuses to split: it keeps its proxy and footer and gets no
        // children.
        if (!splits) {
            QVERIFY(root->proxy());
            QVERIFY(!root->first() && !root->second());
            QVERIFY(footer(root)->isVisible());
            return;
        }
        moxViewLayoutItem *first = root->first();
        moxViewLayoutItem *second = root->second();
        QVERIFY(first && second);
        // An item has either a proxy or two children. Splitting gives up the root's proxy and
        // moves its view to the first child, which becomes current, while the second child starts
        // empty.
        QVERIFY(!root->proxy());
        QCOMPARE(first->parent(), root);
        QCOMPARE(viewAt(first), view);
        QVERIFY(!viewAt(second));
        QCOMPARE(layout.current(), first);
        QCOMPARE(footer(first)->objectName(), QString(focusedName));
        QCOMPARE(footer(second)->objectName(), QString(unfocusedName));
        QVERIFY(!footer(root)->isVisible());
        QCOMPARE(nameField(first), QString("V"));
        QCOMPARE(nameField(root), QString());
        QCOMPARE(int(splitterOf(root)->orientation()), orientation);
        // Both children sit in the same splitter, so their x and y can be compared directly.
        // Horizontal places them side by side, Vertical one above the other.
        if (orientation == Qt::Horizontal) {
            QVERIFY(second->x() > first->x());
            QCOMPARE(second->y(), first->y());
        } else {
            QVERIFY(second->y() > first->y());
            QCOMPARE(second->x(), first->x());
        }
    }

    void closeSecondChildRestoresLeaf()
    {
        moxViewLayout layout;
        QVERIFY(showActive(layout));
        moxViewLayoutItem *root = layout.root();
        moxAbstractView *view = makeView("V");
        root->proxy()->setView(view);
        press(root, "Horzt");
        // QPointer turns null when the item is destroyed, which lets the test prove that both
        // leaves are gone without touching freed memory.
        QPointer<moxViewLayoutItem> first = root->first();
        QPointer<moxViewLayoutItem> second = root->second();

        // Closing one of two leaves dissolves the pair. The view of the remaining leaf returns to
        // the parent, which becomes a leaf again with its own footer and name, and both child
        // items are deleted.
        press(second, "Close");
        flushDeletes();
        QVERIFY(!first && !second);
        QVERIFY(!root->first() && !root->second());
        QCOMPARE(viewAt(root), view);
        QCOMPARE(nameField(root), QString("V"));
        QVERIFY(footer(root)->isVisible());
        QCOMPARE(layout.current(), root);
        QCOMPARE(footer(root)->objectName(), QString(focusedName));
        QCOMPARE(view->widget()->parentWidget(), root->proxy());
    }

    void closeBesideSplitSiblingPromotesPair()
    {
        moxViewLayout layout;
        QVERIFY(showActive(layout));
        moxViewLayoutItem *root = layout.root();
        moxAbstractView *v = makeView("V");
        moxAbstractView *w = makeView("W");
        root->proxy()->setView(v);
        press(root, "Horzt");
        QVERIFY(drop(root->second(), "W"));
        press(root->second(), "Vertc");
        // The tree is now V beside a vertical pair of W and an empty leaf. These two pointers are
        // kept to show that closing V moves the same items up and does not build new ones.
        moxViewLayoutItem *promotedFirst = root->second()->first();
        moxViewLayoutItem *promotedSecond = root->second()->second();
        QCOMPARE(viewAt(promotedFirst), w);

        press(root->first(), "Close");
        flushDeletes();
        QCOMPARE(root->first(), promotedFirst);
        QCOMPARE(root->second(), promotedSecond);
        QCOMPARE(promotedFirst->parent(), root);
        QCOMPARE(promotedSecond->parent(), root);
        // The root was split horizontally and takes over the orientation of the pair that moved
        // up, so W and the empty leaf stay one above the other.
        QCOMPARE(splitterOf(root)->orientation(), Qt::Vertical);
        QCOMPARE(layout.current(), promotedFirst);
        QCOMPARE(footer(promotedFirst)->objectName(), QString(focusedName));
        // The closed leaf released its view; the factory still has it.
        QVERIFY(!v->widget()->parentWidget());
        QCOMPARE(moxAbstractViewFactory::instance()->view("V"), v);

        // The promoted pair behaves as children of the root: closing one makes the root a leaf again.
        press(promotedSecond, "Close");
        flushDeletes();
        QCOMPARE(viewAt(root), w);
        QVERIFY(!root->first() && !root->second());
    }

    void closeOnRootOnlyMakesItCurrent()
    {
        moxViewLayout layout;
        QVERIFY(showActive(layout));
        moxViewLayoutItem *root = layout.root();
        moxAbstractView *view = makeView("V");
        root->proxy()->setView(view);
        // Without this the root would already be current, and the check after the press would
        // prove nothing. The root has no parent to collapse into, so Close leaves its view alone.
        layout.setCurrent(nullptr);
        press(root, "Close");
        flushDeletes();
        QCOMPARE(layout.current(), root);
        QCOMPARE(viewAt(root), view);
        QVERIFY(!root->first());
    }

    void unsplitWithGrandchildCurrentIsUnhandled()
    {
        moxViewLayout layout;
        QVERIFY(showActive(layout));
        moxViewLayoutItem *root = layout.root();
        root->proxy()->setView(makeView("V"));
        press(root, "Horzt");
        QVERIFY(drop(root->second(), "W") == false); // not created yet
        root->second()->proxy()->setView(makeView("W"));
        press(root->second(), "Vertc");
        moxViewLayoutItem *first = root->first();
        moxViewLayoutItem *second = root->second();
        moxViewLayoutItem *grandchild = second->first();
        // unsplit() on the root finds a current item that is neither of its two children, so it
        // has no child to decide by and must leave the tree as it is.
        layout.setCurrent(grandchild);

        // The text has to match in full, signature included. QtTest also fails the test if the
        // announced message never appears, so this line checks the branch as well as hiding its
        // output.
        QTest::ignoreMessage(QtDebugMsg, "void moxViewLayoutItem::unsplit() Unhandled case.");
        root->unsplit();
        flushDeletes();
        QCOMPARE(root->first(), first);
        QCOMPARE(root->second(), second);
        QCOMPARE(second->first(), grandchild);
        QCOMPARE(layout.current(), grandchild);
        QVERIFY(!root->proxy());

        // A leaf has nothing to unsplit.
        first->unsplit();
        QVERIFY(first->proxy());
    }

    void maximizeDeepLeaf()
    {
        moxViewLayout layout;
        QVERIFY(showActive(layout));
        moxViewLayoutItem *root = layout.root();
        moxAbstractView *a = makeView("A");
        moxAbstractView *b = makeView("B");
        moxAbstractView *c = makeView("C");
        root->proxy()->setView(a);
        press(root, "Horzt");
        root->second()->proxy()->setView(b);
        press(root->second(), "Vertc");
        root->second()->second()->proxy()->setView(c);
        // The tree is A beside a vertical pair of B and C, and this leaf shows C two levels below
        // the root. Maximizing it therefore has to collapse both splits.
        moxViewLayoutItem *deep = root->second()->second();

        // Maximize does nothing on the root or a split item.
        root->maximize();
        root->second()->maximize();
        QCOMPARE(root->second()->second(), deep);

        // A view widget holding the keyboard focus leaves without passing it on to a leaf that goes.
        a->widget()->setFocusPolicy(Qt::StrongFocus);
        a->widget()->setFocus();
        // Focus may arrive later through the event loop, so the check is repeated until it holds
        // or times out.
        QTRY_VERIFY(a->widget()->hasFocus());

        press(deep, "Maxmz");
        flushDeletes();
        QVERIFY(!root->first() && !root->second());
        QCOMPARE(viewAt(root), c);
        QCOMPARE(nameField(root), QString("C"));
        QVERIFY(footer(root)->isVisible());
        QCOMPARE(layout.current(), root);
        QCOMPARE(moxAbstractViewFactory::instance()->viewNames(), QStringList({"A", "B", "C"}));
        QVERIFY(!a->widget()->parentWidget());
        QVERIFY(!b->widget()->parentWidget());
        // A widget without a parent is a window of its own, so a released view has to be hidden
        // too, or it would appear as a separate window on the desktop.
        QVERIFY(!a->widget()->isVisible());
    }

    void dropsOfViewNames()
    {
        moxViewLayout layout;
        QVERIFY(showActive(layout));
        moxViewLayoutItem *root = layout.root();
        moxAbstractView *v = makeView("V");
        moxAbstractView *w = makeView("W");
        // The dropped text is a view name, which the leaf looks up in the factory. An empty leaf
        // with a known name accepts it.
        QVERIFY(drop(root, "V"));
        QCOMPARE(viewAt(root), v);
        QCOMPARE(nameField(root), QString("V"));
        press(root, "Horzt");
        moxViewLayoutItem *first = root->first();
        moxViewLayoutItem *second = root->second();

        // A view shown elsewhere moves, and the other leaf's name goes with it.
        QVERIFY(drop(second, "V"));
        QCOMPARE(viewAt(second), v);
        QVERIFY(!viewAt(first));
        QCOMPARE(nameField(first), QString());
        QCOMPARE(nameField(second), QString("V"));

        // Ignored: an occupied leaf, a split item, a name the factory does not know.
        QVERIFY(!drop(second, "W"));
        QCOMPARE(viewAt(second), v);
        QVERIFY(!drop(root, "W"));
        QVERIFY(!root->proxy());
        QVERIFY(!drop(first, "nobody"));
        QVERIFY(!viewAt(first));
        QVERIFY(!w->widget()->parentWidget());
    }

    void focusMakesCurrentAndIsRelayed()
    {
        moxViewLayout layout;
        QVERIFY(showActive(layout));
        QSignalSpy spy(&layout, &moxViewLayout::focused);
        moxViewLayoutItem *root = layout.root();
        // makeView() returns the base type, while emitFocused() is called on shownView. The cast
        // relies on the default type of makeView().
        auto *v = static_cast<shownView *>(makeView("V"));
        auto *w = static_cast<shownView *>(makeView("W"));
        root->proxy()->setView(v);
        press(root, "Horzt");
        moxViewLayoutItem *first = root->first();
        moxViewLayoutItem *second = root->second();
        // Setting the view and splitting may already have sent signals; clearing makes the counts
        // below start from zero.
        spy.clear();

        // An empty leaf becomes current but relays nothing.
        second->proxy()->setFocus();
        QTRY_COMPARE(layout.current(), second);
        QCOMPARE(footer(second)->objectName(), QString(focusedName));
        QCOMPARE(footer(first)->objectName(), QString(unfocusedName));
        QCOMPARE(spy.count(), 0);

        second->proxy()->setView(w);
        first->proxy()->setFocus();
        QTRY_COMPARE(layout.current(), first);
        QCOMPARE(footer(first)->objectName(), QString(focusedName));
        QCOMPARE(footer(second)->objectName(), QString(unfocusedName));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<moxAbstractView *>(), static_cast<moxAbstractView *>(v));

        // A view that says it has focus makes its leaf current, through its proxy.
        w->emitFocused();
        QCOMPARE(layout.current(), second);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).value<moxAbstractView *>(), static_cast<moxAbstractView *>(w));

        // Once moved away, the view no longer speaks for its old leaf.
        press(second, "Horzt");
        moxViewLayoutItemProxy *oldProxy = second->first()->proxy();
        QCOMPARE(oldProxy->view(), static_cast<moxAbstractView *>(w));
        QSignalSpy oldSpy(oldProxy, &moxViewLayoutItemProxy::focusedIn);
        QVERIFY(drop(second->second(), "W"));
        w->emitFocused();
        QCOMPARE(layout.current(), second->second());
        QCOMPARE(oldSpy.count(), 0);
    }

    void removedViewLeavesProxyEmpty()
    {
        moxAbstractViewFactory *factory = moxAbstractViewFactory::instance();
        auto layout = new moxViewLayout;
        QVERIFY(showActive(*layout));
        moxViewLayoutItem *root = layout->root();
        moxAbstractView *v = makeView("V");
        makeView("W");
        root->proxy()->setView(v);
        press(root, "Horzt");
        moxViewLayoutItem *first = root->first();
        moxViewLayoutItem *second = root->second();
        QVERIFY(drop(second, "W"));

        // The factory removes a view that is still on display, so the proxy has to drop its
        // pointer and the leaf its name at once. No flush comes before the check.
        factory->remove("V");
        QVERIFY(!first->proxy()->view());
        QCOMPARE(nameField(first), QString());
        // The empty leaf neither splits nor maximizes into anything; it takes a new view by drop.
        press(first, "Horzt");
        QVERIFY(!first->first());
        makeView("V2");
        QVERIFY(drop(first, "V2"));
        first->proxy()->setFocus();
        QTRY_COMPARE(layout->current(), first);

        factory->remove("W");
        QVERIFY(!second->proxy()->view());
        // An empty leaf can still be closed. V2 in the sibling moves to the root, which shows that
        // the earlier removals left the tree usable.
        press(second, "Close");
        flushDeletes();
        QCOMPARE(viewAt(root), factory->view("V2"));
        press(root, "Vertc");
        factory->remove("V2");
        QVERIFY(!viewAt(root->first()));
        QVERIFY(drop(root->second(), "nobody") == false);
        // The layout is on the heap so that it can be deleted here, after its views were removed
        // and before cleanup() clears the factory.
        delete layout;
        flushDeletes();
    }

    void widgetLeftBehindGoesWithTheProxy()
    {
        auto *layout = new moxViewLayout;
        moxAbstractView *view = makeView("L", "leavingView");
        QPointer<QWidget> widget = view->widget();
        layout->root()->proxy()->setView(view);
        moxAbstractViewFactory::instance()->remove("L");
        QVERIFY(!layout->root()->proxy()->view());
        QCOMPARE(nameField(layout->root()), QString());
        // Here the widget outlives the removal of its view. The proxy must hide it and take it out
        // of its layout, or it would still occupy the emptied leaf.
        QVERIFY(widget);
        QVERIFY(widget->isHidden());
        QVERIFY(layout->root()->proxy()->layout()->indexOf(widget) < 0);
        QVERIFY(drop(layout->root(), "L") == false);
        delete layout;
        // There is no flush before this check, so the widget has to be destroyed within the delete
        // of the layout itself.
        QVERIFY(!widget);
    }

    void deletedCurrentItemIsForgotten()
    {
        // Not shown: focus requests never arrive, so the current item stays the one that goes.
        moxViewLayout layout;
        moxViewLayoutItem *root = layout.root();
        root->proxy()->setView(makeView("A"));
        root->setOrientation(Qt::Horizontal);
        root->split();
        root->second()->proxy()->setView(makeView("B"));
        root->second()->split();
        QPointer<moxViewLayoutItem> deep = root->second()->second();
        layout.setCurrent(deep);
        deep->maximize();
        // Maximizing only schedules the leaf for deletion, so the layout still names it as current
        // until the flush. From then on the layout must hold null and not a dangling pointer.
        QCOMPARE(layout.current(), deep.data());
        flushDeletes();
        QVERIFY(!deep);
        QVERIFY(!layout.current());

        // Later operations find no deleted item.
        root->proxy()->setView(makeView("C"));
        root->split();
        // The same check by another route: the current item is now a direct child of the root, and
        // unsplit() deletes it. The root gets its proxy back, and the current item is null again
        // after the flush.
        layout.setCurrent(root->second());
        root->unsplit();
        flushDeletes();
        QVERIFY(!layout.current());
        QVERIFY(root->proxy());
        root->clear();
        flushDeletes();
        QVERIFY(!root->proxy()->view());
    }

    void listFollowsFactory()
    {
        // The views are created out of order so that the list has to show the sorted order of
        // viewNames() and not the order of creation.
        makeView("c");
        makeView("a");
        makeView("b");
        moxViewList list;
        QCOMPARE(list.count(), 3);
        const QStringList names = moxAbstractViewFactory::instance()->viewNames();
        QCOMPARE(names, QStringList({"a", "b", "c"}));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(list.item(i)->text(), names.at(i));
            QCOMPARE(list.item(i)->toolTip(), names.at(i));
        }
        QCOMPARE(list.mimeTypes(), QStringList({"text/plain"}));

        // The list already exists at this point, so the new row shows that it follows the factory
        // without being rebuilt. "d" sorts last and thus belongs at index 3.
        makeView("d");
        QCOMPARE(list.count(), 4);
        QCOMPARE(list.item(3)->text(), QString("d"));
    }

    void titlesKeepTheDraggedName()
    {
        moxAbstractView *a = makeView("a");
        moxAbstractView *b = makeView("b");
        a->widget()->setToolTip("Spot price");
        b->widget()->setToolTip("Emission");
        moxViewList list;
        // The tool tip of a view's widget becomes the visible text. The item's own tool tip keeps
        // the view name, and that is what a drag must carry, since a leaf finds views by name.
        list.updateTitles();
        QCOMPARE(list.item(0)->text(), QString("Spot price"));
        QCOMPARE(list.item(1)->text(), QString("Emission"));
        // With several items the first one passed decides the text, here "b", although it is the
        // second row. The caller owns the returned data, hence the scoped pointer; an empty
        // selection gives null.
        QScopedPointer<QMimeData> data(list.mimeData({list.item(1), list.item(0)}));
        QVERIFY(data);
        QCOMPARE(data->text(), QString("b"));
        QVERIFY(!list.mimeData({}));
    }

    void titlesWithMissingItemsOrWidgets()
    {
        moxAbstractView *a = makeView("a");
        // A view without a widget has no title to offer, so its row keeps the name, and the rows
        // after it must still get their own titles.
        makeView("b", "blindView");
        moxAbstractView *c = makeView("c");
        a->widget()->setToolTip("Title a");
        c->widget()->setToolTip("Title c");
        moxViewList list;
        list.updateTitles();
        QCOMPARE(list.item(0)->text(), QString("Title a"));
        QCOMPARE(list.item(1)->text(), QString("b"));
        QCOMPARE(list.item(2)->text(), QString("Title c"));

        // The factory still knows three views while the list has no rows, so updateTitles() must
        // cope with views that have no matching item.
        list.clear();
        list.updateTitles();
        QCOMPARE(list.count(), 0);
    }

    void chainArrangements_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("orientation");
        QTest::newRow("horizontal") << "Horizontal" << int(Qt::Horizontal);
        QTest::newRow("vertical") << "Vertical" << int(Qt::Vertical);
    }

    void chainArrangements()
    {
        QFETCH(QString, button);
        QFETCH(int, orientation);
        QList<moxAbstractView *> views = {makeView("a"), makeView("b"), makeView("c")};
        // The layout is a child of a plain window with no layout manager, so it keeps the exact
        // size set below, on which the expected pane sizes depend.
        QWidget window;
        moxViewLayout *layout = new moxViewLayout(&window);
        moxViewList list;
        moxViewListControl control;
        control.setLayout(layout);
        control.setList(&list);
        layout->resize(307, 307);
        QVERIFY(showActive(window, QSize(307, 307)));
        QCOMPARE(layout->root()->width(), 307);
        QCOMPARE(layout->root()->height(), 307);

        // This local hides the footer() helper for the rest of the function.
        const int footer = layout->root()->footerHeight();
        QVERIFY(footer > 0);
        controlButton(control, button)->click();
        QVERIFY(!layout->current());
        // Three views form a chain: the first view beside a split item that holds the other two.
        // Both splits have the same orientation.
        QCOMPARE(viewAt(itemAt(*layout, "f")), views.at(0));
        QCOMPARE(viewAt(itemAt(*layout, "sf")), views.at(1));
        QCOMPARE(viewAt(itemAt(*layout, "ss")), views.at(2));
        QCOMPARE(int(splitterOf(layout->root())->orientation()), orientation);
        QCOMPARE(int(splitterOf(itemAt(*layout, "s"))->orientation()), orientation);
        // Horizontally, 307 - 14 = 293, and 293 / 3 gives 97 in whole numbers. Both levels expect
        // 97 because the share is worked out from the full size and not from what the previous
        // split left.
        if (orientation == Qt::Horizontal) {
            // (307 - 2 * 7) / 3 for the first pane at each split.
            QCOMPARE(layout->root()->canvasHeight(), 97);
            QCOMPARE(itemAt(*layout, "s")->canvasHeight(), 97);
        } else {
            // Each pane's canvas after two handles and three footers, plus its own footer.
            const int pane = (307 - 14 - 3 * footer) / 3;
            QCOMPARE(layout->root()->canvasHeight(), footer + pane);
            QCOMPARE(itemAt(*layout, "s")->canvasHeight(), footer + pane);
        }
        QCoreApplication::processEvents();
        const QPoint p0 = placeOf(*layout, views.at(0));
        const QPoint p1 = placeOf(*layout, views.at(1));
        const QPoint p2 = placeOf(*layout, views.at(2));
        if (orientation == Qt::Horizontal)
            QVERIFY(p0.x() < p1.x() && p1.x() < p2.x() && p0.y() == p2.y());
        else
            QVERIFY(p0.y() < p1.y() && p1.y() < p2.y() && p0.x() == p2.x());
    }

    void gridArrangement_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("one view") << 1 << QStringList({""});
        QTest::newRow("two views") << 2 << QStringList({"f", "s"});
        // The root splits into two columns and each column into two rows. Views are dealt out row
        // by row: "ff" is top left, "sf" top right, "fs" bottom left and "ss" bottom right.
        QTest::newRow("four views") << 4 << QStringList({"ff", "sf", "fs", "ss"});
    }

    void gridArrangement()
    {
        QFETCH(int, count);
        QFETCH(QStringList, paths);
        QList<moxAbstractView *> views;
        // The names view0 to view3 sort in the order of creation, so index i means the same view
        // here and in the list.
        for (int i = 0; i < count; ++i)
            views << makeView(QString("view%1").arg(i));
        moxViewLayout layout;
        moxViewList list;
        moxViewListControl control;
        control.setLayout(&layout);
        control.setList(&list);
        QVERIFY(showActive(layout));

        controlButton(control, "Grid")->click();
        flushDeletes();
        for (int i = 0; i < count; ++i)
            QCOMPARE(viewAt(itemAt(layout, paths.at(i))), views.at(i));
        if (count == 1)
            QVERIFY(!layout.root()->first());
        else
            QCOMPARE(splitterOf(layout.root())->orientation(), Qt::Horizontal);
        QCoreApplication::processEvents();
        if (count == 4) {
            const QPoint p0 = placeOf(layout, views.at(0));
            const QPoint p1 = placeOf(layout, views.at(1));
            const QPoint p2 = placeOf(layout, views.at(2));
            const QPoint p3 = placeOf(layout, views.at(3));
            QVERIFY(p2.x() == p0.x() && p2.y() > p0.y());
            QVERIFY(p1.y() == p0.y() && p1.x() > p0.x());
            QVERIFY(p3.x() == p1.x() && p3.y() == p2.y());
        }
        if (count == 2)
            QVERIFY(placeOf(layout, views.at(1)).x() > placeOf(layout, views.at(0)).x());
    }

    void arrangementsOfNothingLeaveTheLayout_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("unresolved");
        // Three buttons with two cases each give six rows. addRow() builds the row name from a
        // printf-style format.
        for (const char *button : {"Horizontal", "Vertical", "Grid"}) {
            QTest::addRow("%s, empty list", button) << button << false;
            QTest::addRow("%s, no name resolves", button) << button << true;
        }
    }

    void arrangementsOfNothingLeaveTheLayout()
    {
        QFETCH(QString, button);
        QFETCH(bool, unresolved);
        moxViewLayout layout;
        moxViewList list;
        moxViewListControl control;
        control.setList(&list);
        // Without a layout nothing happens at all.
        controlButton(control, button)->click();
        control.setLayout(&layout);
        moxAbstractView *shown = makeView("shown");
        layout.root()->proxy()->setView(shown);
        // The split gives the layout a shape to lose. An arrangement that reset the tree before
        // finding out that it has nothing to show would replace the item kept in first.
        layout.root()->split();
        moxViewLayoutItem *first = layout.root()->first();
        if (unresolved) {
            makeView("gone");
            moxAbstractViewFactory::instance()->remove("gone");
            // Removing a view from the factory leaves its row in the list. "gone" sorts before
            // "shown", so deleting rows from the end leaves just the name that no longer resolves.
            // takeItem() passes ownership to the caller, hence the delete.
            while (list.count() > 1)
                delete list.takeItem(list.count() - 1);
            QCOMPARE(list.item(0)->text(), QString("gone"));
        } else {
            list.clear();
        }

        controlButton(control, button)->click();
        flushDeletes();
        QCOMPARE(layout.root()->first(), first);
        QCOMPARE(viewAt(first), shown);
    }

    void arrangementsSkipMissingNames_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("horizontal") << "Horizontal";
        QTest::newRow("vertical") << "Vertical";
        QTest::newRow("grid") << "Grid";
    }

    void arrangementsSkipMissingNames()
    {
        QFETCH(QString, button);
        moxAbstractView *a = makeView("a");
        makeView("b");
        makeView("blind", "blindView");
        moxAbstractView *c = makeView("c");
        a->widget()->setToolTip("Title a");
        moxViewList list;
        // Titles are set before "b" is removed, so the first row reads "Title a", which is no view
        // name, and the row for "b" stays behind. The list therefore has four rows, of which two
        // can be shown.
        list.updateTitles();
        moxAbstractViewFactory::instance()->remove("b");
        QCOMPARE(list.count(), 4);
        moxViewLayout layout;
        moxViewListControl control;
        control.setLayout(&layout);
        control.setList(&list);
        QVERIFY(showActive(layout));

        // "b" is gone and "blind" has no widget; "Title a" is found by the name in its tool tip.
        controlButton(control, button)->click();
        flushDeletes();
        QCOMPARE(viewAt(itemAt(layout, "f")), a);
        QCOMPARE(viewAt(itemAt(layout, "s")), c);
        // Skipped names must not leave empty leaves behind: the tree ends as one split with two
        // leaves.
        QVERIFY(!itemAt(layout, "ff") && !itemAt(layout, "sf"));
    }

    void managerClearEmptiesListAndLayout()
    {
        // The views exist before the manager does, so its list has to pick them up when it is
        // constructed.
        makeView("a");
        makeView("b");
        makeView("c");
        moxViewManager manager;
        QVERIFY(showActive(manager));
        auto *list = manager.findChild<moxViewList *>();
        auto *layout = manager.findChild<moxViewLayout *>();
        QVERIFY(list && layout);
        QCOMPARE(list->count(), 3);
        QVERIFY(list->x() < layout->x());
        // A separate control is attached to the manager's own list and layout to give the layout a
        // split tree that clear() then has to collapse.
        moxViewListControl control;
        control.setList(list);
        control.setLayout(layout);
        controlButton(control, "Grid")->click();
        QVERIFY(layout->root()->first());

        manager.clear();
        flushDeletes();
        QCOMPARE(list->count(), 0);
        QVERIFY(!layout->root()->first() && !layout->root()->second());
        // Clearing does not remove the root: it ends as an empty leaf with a proxy, ready to take
        // a view again.
        QVERIFY(layout->root()->proxy());
        QVERIFY(!layout->root()->proxy()->view());
        QCOMPARE(nameField(layout->root()), QString());
    }
};

// Supplies main() with the application object that the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_moxViews)
#include "tst_moxViews.moc"
