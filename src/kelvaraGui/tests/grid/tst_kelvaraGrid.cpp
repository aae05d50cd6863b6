/*
 * Fills grids with numbered labels and compares where the layout put them with the cells expected.
 * Tests build a grid, add labels through fill(), change something, and read the result back
 * through placement(), which asks the viewport's QGridLayout and not the grid itself. The labels
 * start without a parent, and the removal tests check that the grid deletes them, so pointers
 * returned by fill() must not be followed once their widget was removed. No state is shared
 * between the tests.
 */
#include <kelvaraGui/kelvaraGrid>

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {

struct Cell
{
    int row, column, span;
    bool operator==(const Cell &o) const { return row == o.row && column == o.column && span == o.span; }
};
using Cells = QVector<Cell>;

// The cast gives null when the viewport has no layout or one of another type. The callers use the
// result unchecked, so the grid must keep a QGridLayout on its viewport.
QGridLayout *layoutOf(const kelvaraGrid &grid)
{
    return qobject_cast<QGridLayout *>(grid.viewport()->layout());
}

// Cells come in the order of the layout's items, not sorted by position, so comparisons also fix
// the order of insertion. The row span is read because getItemPosition() requires it, then
// dropped.
Cells placement(const kelvaraGrid &grid)
{
    Cells cells;
    QGridLayout *layout = layoutOf(grid);
    for (int i = 0; i < layout->count(); ++i) {
        int row, column, rowSpan, columnSpan;
        layout->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        cells.append({row, column, columnSpan});
    }
    return cells;
}

QList<QWidget *> fill(kelvaraGrid &grid, int n)
{
    QList<QWidget *> widgets;
    for (int i = 0; i < n; ++i) {
        widgets.append(new QLabel(QString::number(i)));
        grid.addWidget(widgets.last());
    }
    return widgets;
}

} // namespace

// Needed for Cells as a column type in QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(Cells)

namespace QTest {
// Lets a failed QCOMPARE print the cells, {0, 0, 2} as "(0,0,2)". QTest releases the text with
// delete[], which is why it comes from qstrdup().
template <> char *toString(const Cells &cells)
{
    QByteArray text;
    for (const Cell &c : cells)
        text += QByteArray("(") + QByteArray::number(c.row) + "," + QByteArray::number(c.column) + "," +
                QByteArray::number(c.span) + ")";
    return qstrdup(text.constData());
}
} // namespace QTest

class tst_kelvaraGrid : public QObject
{
    Q_OBJECT

private slots:
    void placesRowByRowLastSpansRest_data()
    {
        QTest::addColumn<int>("widgets");
        QTest::addColumn<int>("columns");
        QTest::addColumn<Cells>("cells");
        QTest::newRow("1 in 2") << 1 << 2 << Cells{{0, 0, 2}};
        // The third widget starts row 1 and is the last, so it takes both columns: {1, 0, 2}.
        QTest::newRow("3 in 2") << 3 << 2 << Cells{{0, 0, 1}, {0, 1, 1}, {1, 0, 2}};
        QTest::newRow("4 in 2") << 4 << 2 << Cells{{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}};
        QTest::newRow("6 in 3") << 6 << 3
                                << Cells{{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {1, 0, 1}, {1, 1, 1}, {1, 2, 1}};
        QTest::newRow("0 columns is 1") << 2 << 0 << Cells{{0, 0, 1}, {1, 0, 1}};
    }
    void placesRowByRowLastSpansRest()
    {
        QFETCH(int, widgets);
        QFETCH(int, columns);
        QFETCH(Cells, cells);
        kelvaraGrid grid(columns, false);
        const QList<QWidget *> added = fill(grid, widgets);
        QCOMPARE(placement(grid), cells);
        QCOMPARE(grid.numberOfWidgets(), widgets);
        for (int i = 0; i < widgets; ++i)
            QCOMPARE(grid.widget(i), added.at(i));
        QVERIFY(!grid.widget(widgets));
        QVERIFY(!grid.widget(-1));
    }

    void addingTwiceOrNullChangesNothing()
    {
        kelvaraGrid grid(2, false);
        const QList<QWidget *> added = fill(grid, 2);
        grid.addWidget(added.first());
        grid.addWidget(nullptr);
        QCOMPARE(grid.numberOfWidgets(), 2);
        QCOMPARE(placement(grid), (Cells{{0, 0, 1}, {0, 1, 1}}));
    }

    void rowStretchFollowsVisibleWidgets_data()
    {
        QTest::addColumn<int>("hidden");
        QTest::addColumn<int>("stretch");
        QTest::newRow("two visible") << 1 << 1;
        QTest::newRow("one visible") << 2 << 0;
    }
    // The grid is never shown, so isVisible() is false for all labels and only the explicit hide()
    // tells them apart. With one of three hidden, each row gets stretch 1, the hidden label's row
    // included; with two hidden, each gets 0.
    void rowStretchFollowsVisibleWidgets()
    {
        QFETCH(int, hidden);
        QFETCH(int, stretch);
        kelvaraGrid grid(1, false);
        const QList<QWidget *> added = fill(grid, 3);
        for (int i = 0; i < hidden; ++i)
            added.at(i)->hide();
        grid.updateGrid();
        QGridLayout *layout = layoutOf(grid);
        QCOMPARE(layout->rowCount(), 3);
        for (int row = 0; row < layout->rowCount(); ++row)
            QCOMPARE(layout->rowStretch(row), stretch);
    }

    void removeDeletesAndReplaces()
    {
        kelvaraGrid grid(2, true);
        const QList<QWidget *> added = fill(grid, 3);
        // The pointer must be null right after removeWidget(). No event loop runs in between, so a
        // deleteLater() in the grid would fail here.
        QPointer<QWidget> removed = added.at(1);
        grid.removeWidget(removed);
        QVERIFY(removed.isNull());
        QCOMPARE(grid.numberOfWidgets(), 2);
        QCOMPARE(placement(grid), (Cells{{0, 0, 1}, {0, 1, 1}}));
        QCOMPARE(grid.widget(0), added.at(0));
        QCOMPARE(grid.widget(1), added.at(2));

        // A widget the grid does not hold is neither deleted nor placed.
        QLabel stranger;
        grid.removeWidget(&stranger);
        QCOMPARE(grid.numberOfWidgets(), 2);
    }

    void removeAllDeletesEveryWidget()
    {
        kelvaraGrid grid(2, false);
        const QList<QWidget *> added = fill(grid, 3);
        QList<QPointer<QWidget>> guarded;
        for (QWidget *w : added)
            guarded.append(w);
        grid.removeAllWidgets();
        QCOMPARE(grid.numberOfWidgets(), 0);
        for (const QPointer<QWidget> &w : guarded)
            QVERIFY(w.isNull());
    }

    void newColumnCountReplaces()
    {
        kelvaraGrid grid(2, false);
        fill(grid, 6);
        QCOMPARE(placement(grid).last(), (Cell{2, 1, 1}));
        // Called by name, so the method must stay known to the meta-object; invokeMethod() returns
        // false otherwise.
        QVERIFY(QMetaObject::invokeMethod(&grid, "setNumberOfColumns", Q_ARG(int, 3)));
        QCOMPARE(grid.numberOfColumns(), 3);
        QCOMPARE(placement(grid), (Cells{{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {1, 0, 1}, {1, 1, 1}, {1, 2, 1}}));
    }

    void viewportInScrollAreaOrDirect()
    {
        kelvaraGrid direct(2, false);
        QCOMPARE(direct.viewport()->parentWidget(), &direct);
        kelvaraGrid scrolled(2, true);
        QVERIFY(scrolled.viewport()->parentWidget() != &scrolled);
        QVERIFY(scrolled.isAncestorOf(scrolled.viewport()));
        QCOMPARE(scrolled.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(scrolled.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    }
};

QTEST_MAIN(tst_kelvaraGrid)
#include "tst_kelvaraGrid.moc"
