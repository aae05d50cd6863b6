/*
 * Tests the controller that links a filter bar, a tag cloud and an item list. Filters enter
 * through direct calls, clicks on cloud links or the filter bar's own controls; the controller
 * keeps them in order and updates the widgets from its items. Most tests start from the Browser
 * fixture with its five items and compare names, counts and buttons as plain string lists. Tests
 * that click a link need the window shown first, because links are located by their position on
 * screen.
 */
#include <moxGui/moxItem>
#include <moxGui/moxItemList>
#include <moxGui/moxItemView>
#include <moxGui/moxSwitch>
#include <moxGui/moxTagCloud>
#include <moxGui/moxTagController>
#include <moxGui/moxTagScope>
#include <moxGui/moxTagScopeTag>

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// The browser as the composer's node library builds it, over five items.
struct Browser
{
    // The widgets are created without a parent; adding them to the window's layout makes the
    // window their owner. The tests therefore never delete them.
    Browser()
    {
        auto *layout = new QVBoxLayout(&window);
        scope = new moxTagScope;
        cloud = new moxTagCloud;
        view = new moxItemView;
        layout->addWidget(scope);
        layout->addWidget(cloud);
        layout->addWidget(view);
        cloud->setFontSize(14);
        cloud->setFontRange(10);
        controller.attach(scope);
        controller.attach(view);
        controller.attach(cloud);
        // The tags cover the cases the tests need: "math" on two items, "Math" differing only in
        // case, and a last item without tags that also leaves kind and type at their defaults.
        controller.addItem("Add", "<p>Adds</p>", {"math", "number"}, "node", "moxComposerNodeAdd");
        controller.addItem("Mul", "<p>Multiplies</p>", {"math"}, "node", "moxComposerNodeMul");
        controller.addItem("Plot", "<p>Plots</p>", {"view", "Math"}, "node", "moxComposerNodePlot");
        controller.addItem("Note", "<p>A note</p>", {"note"}, "note", "");
        controller.addItem("Bare", "<p>No tags</p>");
    }

    void addFilter(const QString &tag)
    {
        // Called by name through the meta-object, so the method must stay invokable with this name
        // and a QString argument. Within one thread the call is direct, and its effects are
        // visible on return.
        QMetaObject::invokeMethod(&controller, "addFilter", Q_ARG(QString, tag));
    }

    QStringList listed() const
    {
        QStringList names;
        for (const moxItem *item : view->list()->items())
            names << item->name();
        return names;
    }

    QStringList cloudTags() const
    {
        QStringList texts;
        // An entry reads like "math 2": the tag's text and the number of items carrying it.
        for (const moxTag &tag : cloud->tags())
            texts << QString("%1 %2").arg(tag.text()).arg(tag.count());
        return texts;
    }

    QStringList scopeButtons() const
    {
        QStringList texts;
        // An entry reads like "math:2", in the order of the buttons.
        for (const moxTagScopeTag *button : scope->buttons())
            texts << button->text() + ":" + button->countText();
        return texts;
    }

    // Declared before the controller and so destroyed after it: the widgets still exist while the
    // controller goes away.
    QWidget window;
    moxTagScope *scope;
    moxTagCloud *cloud;
    moxItemView *view;
    moxTagController controller;
};

QPoint linkPoint(moxTagCloud *cloud, const QString &href)
{
    // Searches in steps of two pixels and gives (-1, -1) when the link is not visible.
    for (int y = 1; y < cloud->viewport()->height(); y += 2)
        for (int x = 1; x < cloud->viewport()->width(); x += 2)
            if (cloud->anchorAt(QPoint(x, y)) == href)
                return QPoint(x, y);
    return QPoint(-1, -1);
}

} // namespace

class tst_moxTagController : public QObject
{
    Q_OBJECT

private slots:
    void filters_data()
    {
        QTest::addColumn<bool>("unionMode");
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QStringList>("listed");
        const QStringList all{"Add", "Mul", "Plot", "Note", "Bare"};
        // Without filters both modes list everything, even the item without tags.
        QTest::newRow("no filter, intersection") << false << QStringList() << all;
        QTest::newRow("no filter, union") << true << QStringList() << all;
        // "math" is on Add and Mul, "number" only on Add; requiring both leaves Add, while either
        // one admits both items.
        QTest::newRow("two filters, intersection")
            << false << QStringList{"math", "number"} << QStringList{"Add"};
        QTest::newRow("two filters, union")
            << true << QStringList{"math", "number"} << QStringList{"Add", "Mul"};
        QTest::newRow("unknown filter, intersection") << false << QStringList{"missing"} << QStringList();
        QTest::newRow("unknown filter, union")
            << true << QStringList{"missing", "note"} << QStringList{"Note"};
        QTest::newRow("case matters") << false << QStringList{"Math"} << QStringList{"Plot"};
        // A repeated filter is the same condition twice, so it does not narrow the result.
        QTest::newRow("duplicate filter")
            << false << QStringList{"math", "math"} << QStringList{"Add", "Mul"};
    }

    void filters()
    {
        QFETCH(bool, unionMode);
        QFETCH(QStringList, filters);
        QFETCH(QStringList, listed);
        Browser browser;
        // The argument is inverted: false selects union and true selects intersection.
        browser.controller.onUnionMode(!unionMode);
        QCOMPARE(browser.controller.isUnion(), unionMode);
        for (const QString &filter : filters)
            browser.addFilter(filter);
        // Filters are kept as entered, with order and duplicates intact.
        QCOMPARE(browser.controller.filters(), filters);
        QCOMPARE(browser.listed(), listed);
    }

    void intersectionAfterConstructionAndOnUnionModeTrue()
    {
        moxTagController controller;
        QVERIFY(!controller.isUnion());
        controller.onUnionMode(false);
        QVERIFY(controller.isUnion());
        controller.onUnionMode(true);
        QVERIFY(!controller.isUnion());
    }

    void cloudCarriesEveryTagInAscendingOrder()
    {
        Browser browser;
        // Capitals sort before small letters, so "Math" leads and stays apart from "math". The
        // counts add up over items: "math" has 2, from Add and Mul.
        QCOMPARE(browser.cloudTags(), (QStringList{"Math 1", "math 2", "note 1", "number 1", "view 1"}));
        QCOMPARE(browser.cloud->tags().at(1).items(), (QStringList{"Add", "Mul"}));
        // Filters do not narrow the cloud.
        browser.addFilter("view");
        // Only Plot carries "view", yet the cloud keeps all five tags, so further filters stay
        // selectable.
        QCOMPARE(browser.cloudTags().size(), 5);
        QVERIFY(browser.cloud->toPlainText().contains("number"));
    }

    void unknownFilterShowsCountZeroAndIsKnown()
    {
        Browser browser;
        browser.addFilter("math");
        browser.addFilter("missing");
        // The number on a button is how many items carry that tag, independent of the other
        // filters: "math" keeps 2 although the list below is empty.
        QCOMPARE(browser.scopeButtons(), (QStringList{"math:2", "missing:0"}));
        // A filter that no item carries still joins the completions, in sorted position.
        QCOMPARE(browser.scope->completions(),
                 (QStringList{"Math", "math", "missing", "note", "number", "view"}));
        QVERIFY(browser.listed().isEmpty());
    }

    void sameCloudTagTwiceGivesTwoButtons()
    {
        Browser browser;
        browser.window.resize(400, 600);
        browser.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser.window));
        for (int i = 0; i < 2; ++i) {
            // Looked up again in each pass, since the first click adds a button and may move the
            // cloud.
            const QPoint at = linkPoint(browser.cloud, "tag://math");
            QVERIFY(at.x() >= 0);
            QTest::mouseClick(browser.cloud->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        }
        QCOMPARE(browser.controller.filters(), (QStringList{"math", "math"}));
        QCOMPARE(browser.scopeButtons(), (QStringList{"math:2", "math:2"}));
        // Objects released with deleteLater normally go when control returns to an event loop.
        // Sending the deferred deletes by hand removes such leftovers now, before a button is
        // picked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        moxTagScopeTag *first = browser.scope->buttons().first();
        QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // Clicking a button takes out one entry, not every filter with that text, so the second
        // "math" still filters the list.
        QCOMPARE(browser.controller.filters(), QStringList{"math"});
        QCOMPARE(browser.scopeButtons(), QStringList{"math:2"});
        QCOMPARE(browser.listed(), (QStringList{"Add", "Mul"}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Counts the child widgets actually alive, which shows that replaced buttons are gone and
        // not merely out of the buttons list.
        QCOMPARE(browser.scope->findChildren<moxTagScopeTag *>().size(), 1);
    }

    void tagsDifferingInCaseAreDifferentTags()
    {
        Browser browser;
        browser.window.resize(400, 600);
        browser.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser.window));
        const QPoint at = linkPoint(browser.cloud, "tag://Math");
        QVERIFY(at.x() >= 0);
        QTest::mouseClick(browser.cloud->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // The exact spelling has to survive the way from link to filter; a lower-cased "math"
        // would list Add and Mul instead of Plot.
        QCOMPARE(browser.controller.filters(), QStringList{"Math"});
        QCOMPARE(browser.listed(), QStringList{"Plot"});
        QCOMPARE(browser.scopeButtons(), QStringList{"Math:1"});
    }

    void scopeSignalsDriveTheFilters()
    {
        Browser browser;
        auto *edit = browser.scope->findChild<QLineEdit *>();
        QTest::keyClicks(edit, "number");
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(browser.controller.filters(), QStringList{"number"});
        QCOMPARE(browser.listed(), QStringList{"Add"});

        // tagSet replaces the whole filter list, so "number" disappears, whereas typing a tag and
        // pressing Return adds one.
        emit browser.scope->tagSet("view");
        QCOMPARE(browser.controller.filters(), QStringList{"view"});

        // The switch stands "on" (intersection); a toggle selects union.
        browser.addFilter("note");
        // No item carries both "view" and "note"; after the switch to union each filter admits one
        // item, listed in the order the items were added.
        QVERIFY(browser.listed().isEmpty());
        browser.scope->toggle();
        QVERIFY(browser.controller.isUnion());
        QCOMPARE(browser.listed(), (QStringList{"Plot", "Note"}));

        // The scope's tool button clears all filters, which brings back the five items.
        browser.scope->findChild<QToolButton *>()->click();
        QVERIFY(browser.controller.filters().isEmpty());
        QCOMPARE(browser.listed().size(), 5);
    }

    void removingAnAbsentFilterChangesNothing()
    {
        Browser browser;
        browser.addFilter("math");
        // "view" is a known tag but not an active filter, so the removal finds nothing and the
        // list stays filtered by "math".
        QMetaObject::invokeMethod(&browser.controller, "remFilter", Q_ARG(QString, "view"));
        QCOMPARE(browser.controller.filters(), QStringList{"math"});
        QCOMPARE(browser.listed(), (QStringList{"Add", "Mul"}));
    }

    void everyRenderClearsTheTypedText()
    {
        Browser browser;
        auto *edit = browser.scope->findChild<QLineEdit *>();
        edit->setText("nu");
        // The filter does not come from the line edit here, so the half-typed text has to be
        // cleared by the update itself.
        browser.addFilter("math");
        QVERIFY(edit->text().isEmpty());
    }

    void listedItemsKeepTheirFields()
    {
        Browser browser;
        // Index 3 is the fourth item added; with no filter the list follows the order of the
        // addItem calls.
        const moxItem *note = browser.view->list()->items().at(3);
        QCOMPARE(note->kind(), QString("note"));
        QCOMPARE(note->type(), QString());
        QCOMPARE(note->description(), QString("<p>A note</p>"));
        QCOMPARE(browser.view->list()->items().at(0)->type(), QString("moxComposerNodeAdd"));
    }

    void widgetsGoneElsewhereAreNotRendered()
    {
        moxTagController controller;
        // The test owns these widgets, so it can destroy them while the controller that they were
        // attached to lives on.
        auto cloud = std::make_unique<moxTagCloud>();
        auto view = std::make_unique<moxItemView>();
        controller.attach(cloud.get());
        controller.attach(view.get());
        // The cast picks the attach overload for a scope. Attaching null has to be accepted and
        // leaves the controller without a scope.
        controller.attach(static_cast<moxTagScope *>(nullptr));
        cloud->setFontSize(14);
        cloud->setFontRange(10);
        controller.addItem("a", "", {"t"});
        cloud.reset();
        view.reset();
        // Adding an item and a filter would normally update the attached widgets. With both
        // destroyed, the controller must skip them and still record the filter.
        controller.addItem("b", "", {"t"});
        QMetaObject::invokeMethod(&controller, "addFilter", Q_ARG(QString, "t"));
        QCOMPARE(controller.filters(), QStringList{"t"});
    }
};

QTEST_MAIN(tst_moxTagController)
#include "tst_moxTagController.moc"
