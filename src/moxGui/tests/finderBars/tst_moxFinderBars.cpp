/*
 * Checks the finder's breadcrumb bar and tool bar through breadcrumb items, painted pixels, mouse
 * presses and emitted signals. The path bar is mostly tested by grabbing it into an image, and
 * that paint also matters to its state, since a press finds a breadcrumb only after one. The tool
 * bar tests walk a history with setPath, onPrev and onNext, and compare the paths reported by
 * changed and the enabled state of the buttons. Each test builds its own bars, so no widget state
 * passes between them; the current directory, which one test changes, is put back there.
 */
#include <moxGui/moxFinderPathBar>
#include <moxGui/moxFinderPathBar_p.h>
#include <moxGui/moxFinderToolBar>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Texts of the breadcrumbs of path, root first.
QStringList texts(const QString &path)
{
    // The items come on the heap and belong to the caller, so they are deleted once their texts
    // are copied.
    const QList<moxFinderPathBarItem *> items = moxFinderPathBarPrivate::breadcrumbs(path);
    QStringList result;
    for (const moxFinderPathBarItem *item : items)
        result << item->text;
    qDeleteAll(items);
    return result;
}

// What the bar's last 30 pixels hold when they show "...": the background and the three dots.
// The last 30 pixels of the bar painted on path.
QImage endOf(int width, const QString &path)
{
    moxFinderPathBar bar;
    bar.resize(width, 23);
    bar.setPath(path);
    // grab() paints the bar without showing it. For a width of 120 the copy covers columns 90 to
    // 119.
    return bar.grab().toImage().copy(width - 30, 0, 30, 23);
}

// Columns of image holding a pixel other than colour.
QList<int> inkedColumns(const QImage &image, QColor colour)
{
    // The break leaves a column at its first differing pixel, so each column is listed once and in
    // ascending order; last() is then the rightmost inked one.
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) != colour) {
                columns << x;
                break;
            }
    return columns;
}

// Finds a button by its object name and gives null for an unknown one, so the names used here must
// match those set by the tool bar.
QToolButton *button(moxFinderToolBar &bar, const char *name)
{
    return bar.findChild<QToolButton *>(name);
}

// First argument of each recorded emission, in the order they were sent, so one comparison checks
// both count and order.
QStringList emitted(const QSignalSpy &spy)
{
    QStringList paths;
    for (const QList<QVariant> &arguments : spy)
        paths << arguments.at(0).toString();
    return paths;
}

} // namespace

class tst_moxFinderBars : public QObject
{
    Q_OBJECT

private slots:
    void breadcrumbsRunFromTheRoot()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("a.b/c"));
        const QString path = QDir(dir.path()).absoluteFilePath("a.b/c");
        const QList<moxFinderPathBarItem *> items = moxFinderPathBarPrivate::breadcrumbs(path);
        // For /tmp/x/a.b/c there are four levels and so five items, the root being the extra one.
        // The name with a dot must stay whole.
        const QStringList levels = path.split('/', Qt::SkipEmptyParts);
        QCOMPARE(items.size(), levels.size() + 1);
        QCOMPARE(texts(path), QStringList{"/"} + levels);
        for (const moxFinderPathBarItem *item : items) {
            QVERIFY(!item->icon.isNull());
            // No rectangle is set yet: breadcrumbs() only supplies text, icon and directory.
            QVERIFY(item->rect.isNull());
        }
        QCOMPARE(items.first()->dir.absolutePath(), QString("/"));
        QCOMPARE(items.last()->dir.absolutePath(), path);
        qDeleteAll(items);
        // An empty path gives no items at all, not even the root.
        QCOMPARE(texts(QString()), QStringList());

        moxFinderPathBar bar;
        // A width of -1 states no preferred width; the bar grows sideways and keeps its height of
        // 23.
        QCOMPARE(bar.sizeHint(), QSize(-1, 23));
        QCOMPARE(bar.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(bar.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    }

    void relativePathEndsAtTheRoot()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("sub"));
        const QString previous = QDir::currentPath();
        // The current directory belongs to the whole process. It is restored before the
        // comparison, because a failing QCOMPARE returns at once and would skip the restoring
        // line.
        QVERIFY(QDir::setCurrent(dir.path()));
        const QStringList relative = texts("sub");
        QDir::setCurrent(previous);
        QCOMPARE(relative, texts(QDir(dir.path()).absoluteFilePath("sub")));
    }

    void pressOnTheRootBreadcrumb()
    {
        moxFinderPathBar bar;
        bar.resize(600, 23);
        bar.setPath(QDir::tempPath());
        QSignalSpy changed(&bar, &moxFinderPathBar::changed);
        const QPoint onRoot(12, 10);
        QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, onRoot);
        QCOMPARE(changed.count(), 0); // no paint yet

        // Painting gives the breadcrumbs their places, which the presses below are matched
        // against.
        bar.grab();
        QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(590, 10));
        QCOMPARE(changed.count(), 0); // right of every breadcrumb
        QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, onRoot);
        QCOMPARE(emitted(changed), QStringList{"/"});

        // Only the root is left: the bar paints as one given the root.
        moxFinderPathBar root;
        root.resize(600, 23);
        root.setPath("/");
        QCOMPARE(bar.grab().toImage(), root.grab().toImage());
    }

    void ellipsisWhenTooNarrow()
    {
        QTemporaryDir dir;
        const QString one = QDir(dir.path()).absoluteFilePath("one/two/three");
        const QString other = QDir(dir.path()).absoluteFilePath("other/directories/with_longer_names");
        QVERIFY(QDir().mkpath(one) && QDir().mkpath(other));
        // The bars use the default palette, so the background can be read from a temporary one.
        const QColor background = moxFinderPathBar().palette().color(QPalette::Window);

        // Narrow: whatever the breadcrumbs, the end shows the same three dots at its left.
        const QImage narrow = endOf(120, one);
        // Both paths share the temporary directory and differ after it; equal images show that the
        // end does not depend on the names that were cut off.
        QCOMPARE(narrow, endOf(120, other));
        const QList<int> inked = inkedColumns(narrow, background);
        QVERIFY(!inked.isEmpty());
        // The image starts 30 pixels before the right edge, so the dots must lie within columns 90
        // to 109 of the 120.
        QVERIFY(inked.last() < 20);

        // Wide: the end is left empty.
        QCOMPARE(inkedColumns(endOf(2000, one), background), QList<int>());
    }

    void nothingPaintedBeforeThePath()
    {
        moxFinderPathBar bar;
        bar.resize(200, 23);
        const QImage shot = bar.grab().toImage();
        // Same size and format as the grab, so that the comparison is decided by the pixels alone.
        QImage plain(shot.size(), shot.format());
        plain.fill(bar.palette().color(bar.backgroundRole()));
        QCOMPARE(shot, plain);
        bar.setPath(QDir::tempPath());
        bar.setPath(QString());
        QCOMPARE(bar.grab().toImage(), plain);
    }

    void buttonsInOrder()
    {
        moxFinderToolBar bar;
        QStringList order;
        // actions() keeps the order in which the tool bar shows its buttons, and the object names
        // make that order readable.
        for (QAction *action : bar.actions())
            order << bar.widgetForAction(action)->objectName();
        QCOMPARE(order, QStringList({"back", "forward", "treeView", "listView", "hiddenFiles"}));
        QCOMPARE(button(bar, "back")->arrowType(), Qt::LeftArrow);
        QCOMPARE(button(bar, "forward")->arrowType(), Qt::RightArrow);
        QVERIFY(button(bar, "listView")->isChecked());
        QVERIFY(!button(bar, "treeView")->isChecked());
        QCOMPARE(button(bar, "hiddenFiles")->toolTip(), QString("Show/Hide hidden files"));
        for (const char *name : {"back", "forward", "treeView", "listView", "hiddenFiles"})
            QCOMPARE(button(bar, name)->iconSize(), QSize(16, 16));
        QCOMPARE(bar.sizeHint().height(), 23);
    }

    void historyBackAndForward()
    {
        moxFinderToolBar bar;
        QSignalSpy changed(&bar, &moxFinderToolBar::changed);
        QToolButton *back = button(bar, "back");
        QToolButton *forward = button(bar, "forward");
        bar.setPath("p1");
        QVERIFY(!back->isEnabled() && !forward->isEnabled());
        bar.setPath("p2");
        bar.setPath("p3");
        QVERIFY(back->isEnabled() && !forward->isEnabled());
        // setPath only records; changed is emitted for steps through the history.
        QCOMPARE(changed.count(), 0);

        bar.onPrev();
        bar.onPrev();
        QCOMPARE(emitted(changed), QStringList({"p2", "p1"}));
        QVERIFY(!back->isEnabled());
        QVERIFY(forward->isEnabled());
        // Already at the oldest entry, p1, so this step reports nothing.
        bar.onPrev();
        QCOMPARE(changed.count(), 2);

        // p4 drops p3 and p2, which back passed over: the history is p4, p1.
        bar.setPath("p4");
        QVERIFY(back->isEnabled());
        QVERIFY(!forward->isEnabled());
        changed.clear();
        // From p4 the first step back reaches p1 and the second finds nothing older; the first
        // step forward returns to p4 and the second finds nothing newer. Two of the four calls
        // emit.
        bar.onPrev();
        bar.onPrev();
        bar.onNext();
        bar.onNext();
        QCOMPARE(emitted(changed), QStringList({"p1", "p4"}));
        QVERIFY(back->isEnabled());
        QVERIFY(!forward->isEnabled());
    }

    void emptyHistoryDoesNothing()
    {
        moxFinderToolBar bar;
        QSignalSpy changed(&bar, &moxFinderToolBar::changed);
        bar.onPrev();
        bar.onNext();
        QCOMPARE(changed.count(), 0);
        QVERIFY(!button(bar, "back")->isEnabled());
        QVERIFY(!button(bar, "forward")->isEnabled());
        // A single entry has no neighbour on either side, so both steps stay as silent as with an
        // empty history.
        bar.setPath("p1");
        bar.onPrev();
        bar.onNext();
        QCOMPARE(changed.count(), 0);
    }

    void viewButtons()
    {
        moxFinderToolBar bar;
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QSignalSpy list(&bar, &moxFinderToolBar::listView);
        QSignalSpy tree(&bar, &moxFinderToolBar::treeView);
        QSignalSpy hidden(&bar, &moxFinderToolBar::showHiddenFiles);
        // The list button is checked from the start, yet clicking it still emits and leaves it
        // checked.
        QTest::mouseClick(button(bar, "listView"), Qt::LeftButton);
        QCOMPARE(list.count(), 1);
        QVERIFY(button(bar, "listView")->isChecked());
        QTest::mouseClick(button(bar, "treeView"), Qt::LeftButton);
        QCOMPARE(tree.count(), 1);
        QVERIFY(!button(bar, "listView")->isChecked());
        // This button toggles: the first click reports true, the second false.
        QTest::mouseClick(button(bar, "hiddenFiles"), Qt::LeftButton);
        QTest::mouseClick(button(bar, "hiddenFiles"), Qt::LeftButton);
        QCOMPARE(hidden.count(), 2);
        QCOMPARE(hidden.at(0).at(0).toBool(), true);
        QCOMPARE(hidden.at(1).at(0).toBool(), false);
        // No path was set, so the back button is disabled; the sum of 2 is still the one list
        // click and the one tree click above.
        QTest::mouseClick(button(bar, "back"), Qt::LeftButton);
        QCOMPARE(list.count() + tree.count(), 2);
    }
};

QTEST_MAIN(tst_moxFinderBars)
#include "tst_moxFinderBars.moc"
