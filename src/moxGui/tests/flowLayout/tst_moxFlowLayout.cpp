/*
 * Tests a layout that places items from left to right and starts a new row when the next one does
 * not fit. The table-driven test asks for the height at width 100 and then sets a geometry of that
 * width, so both results must agree with the same expected rows. Boxes are plain spacer items and
 * need no parent widget; real widgets appear only where the style's spacing or a shown window
 * matters. The layout owns what is added to it until takeAt hands an item back.
 */
#include <moxGui/moxFlowLayout>

#include <QSpacerItem>
#include <QTest>
#include <QWidget>

namespace {

// A fixed-size item that counts its deletions.
class Box : public QSpacerItem
{
public:
    Box(int w, int h, int *deleted = nullptr)
        : QSpacerItem(w, h, QSizePolicy::Fixed, QSizePolicy::Fixed), deleted(deleted)
    {
    }
    ~Box() override
    {
        if (deleted)
            ++*deleted;
    }
    // Counter owned by the test; it may be null, and otherwise must outlive the box.
    int *deleted;
};

using Sizes = QList<QSize>;
using Rects = QList<QRect>;

} // namespace

class tst_moxFlowLayout : public QObject
{
    Q_OBJECT

private slots:
    void placesItemsInRows_data()
    {
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<Rects>("placed");
        QTest::addColumn<int>("height");

        // Width 100: the effective rectangle ends at column 99 (margin 0) or 94 (margin 5).
        QTest::newRow("right edge before the last column stays")
            << 0 << 0 << Sizes{{50, 10}, {49, 10}} << Rects{{0, 0, 50, 10}, {50, 0, 49, 10}} << 10;
        // 50 + 50 would end on column 99 itself, so the second box goes down to y 10; with 49 it
        // ends on column 98 and stays.
        QTest::newRow("right edge on the last column wraps")
            << 0 << 0 << Sizes{{50, 10}, {50, 10}} << Rects{{0, 0, 50, 10}, {0, 10, 50, 10}} << 20;
        // The rows are 10, 12 and 10 high, so the last one starts at 22 and the total is 32.
        QTest::newRow("wider than the row stands alone, not shrunk")
            << 0 << 0 << Sizes{{20, 10}, {150, 12}, {20, 10}}
            << Rects{{0, 0, 20, 10}, {0, 10, 150, 12}, {0, 22, 20, 10}} << 32;
        // Nothing stands before the box, so it does not wrap and no blank row is left above it.
        QTest::newRow("first item wider than the row")
            << 0 << 0 << Sizes{{150, 12}} << Rects{{0, 0, 150, 12}} << 12;
        // Three boxes fill 90 columns and the fourth would pass the edge. The next row starts at
        // 25, the tallest height, and 25 + 8 gives 33.
        QTest::newRow("row as high as its tallest item, items at its top")
            << 0 << 0 << Sizes{{30, 10}, {30, 25}, {30, 5}, {30, 8}}
            << Rects{{0, 0, 30, 10}, {30, 0, 30, 25}, {60, 0, 30, 5}, {0, 25, 30, 8}} << 33;
        // The second box starts at 5 + 40 + 3 = 48 and ends on column 87. A third at 91 would end
        // on 130, past 94, so it goes to y 5 + 10 + 3 = 18; 18 + 10 + 5 gives 33.
        QTest::newRow("margins and spacing") << 5 << 3 << Sizes{{40, 10}, {40, 10}, {40, 10}}
                                             << Rects{{5, 5, 40, 10}, {48, 5, 40, 10}, {5, 18, 40, 10}} << 33;
        QTest::newRow("empty") << 7 << 0 << Sizes{} << Rects{} << 14;
    }

    void placesItemsInRows()
    {
        QFETCH(int, margin);
        QFETCH(int, spacing);
        QFETCH(Sizes, sizes);
        QFETCH(Rects, placed);
        QFETCH(int, height);

        moxFlowLayout layout(margin, spacing, spacing);
        for (const QSize &size : sizes)
            layout.addItem(new Box(size.width(), size.height()));
        QVERIFY(layout.hasHeightForWidth());
        // Asked before any geometry is set, so the height cannot rest on an earlier placement.
        QCOMPARE(layout.heightForWidth(100), height);
        layout.setGeometry(QRect(0, 0, 100, 300));
        QCOMPARE(layout.geometry(), QRect(0, 0, 100, 300));
        for (int i = 0; i < placed.size(); ++i)
            QCOMPARE(layout.itemAt(i)->geometry(), placed.at(i));
    }

    void placesRelativeToTheRectangle()
    {
        moxFlowLayout layout(0, 0, 0);
        layout.addItem(new Box(30, 10));
        layout.addItem(new Box(30, 10));
        // The columns run from 20 to 69. The second box would end on column 79, so it wraps to the
        // rectangle's left edge and to y 40 + 10 = 50.
        layout.setGeometry(QRect(20, 40, 50, 100));
        QCOMPARE(layout.itemAt(1)->geometry(), QRect(20, 50, 30, 10));
    }

    void heightForWidthOfEmptyLayoutIsTopPlusBottomMargin()
    {
        moxFlowLayout layout(0, 0, 0);
        // The order is left, top, right, bottom: 4 + 9 = 13 whatever the width, even 0.
        layout.setContentsMargins(1, 4, 2, 9);
        QCOMPARE(layout.heightForWidth(100), 13);
        QCOMPARE(layout.heightForWidth(0), 13);
    }

    void minimumSizeCoversItemsAndMargins()
    {
        moxFlowLayout layout(4, 0, 0);
        layout.addItem(new Box(30, 10));
        layout.addItem(new Box(20, 25));
        // The widest and the highest item count separately: 30 + 2 * 4 = 38 and 25 + 2 * 4 = 33.
        QCOMPARE(layout.minimumSize(), QSize(38, 33));
        QCOMPARE(layout.sizeHint(), layout.minimumSize());
        QCOMPARE(layout.expandingDirections(), Qt::Orientations());
    }

    void indexesOutsideGiveNull()
    {
        moxFlowLayout layout;
        layout.addItem(new Box(1, 1));
        QCOMPARE(layout.count(), 1);
        QVERIFY(!layout.itemAt(-1));
        QVERIFY(!layout.itemAt(1));
        QVERIFY(!layout.takeAt(1));
        QVERIFY(!layout.takeAt(-1));
        // takeAt gives the item to the caller, hence the delete below.
        QLayoutItem *item = layout.takeAt(0);
        QVERIFY(item);
        QCOMPARE(layout.count(), 0);
        delete item;
    }

    void deletingTheLayoutDeletesItsItems()
    {
        int deleted = 0;
        auto *layout = new moxFlowLayout;
        layout->addItem(new Box(1, 1, &deleted));
        layout->addItem(new Box(1, 1, &deleted));
        delete layout;
        QCOMPARE(deleted, 2);
    }

    void spacingComesFromTheParent()
    {
        // -1 asks for the default spacing; without a parent there is nothing to take it from, and
        // -1 comes back.
        moxFlowLayout orphan(-1, -1, -1);
        QCOMPARE(orphan.horizontalSpacing(), -1);
        QCOMPARE(orphan.verticalSpacing(), -1);

        QWidget widget;
        auto *layout = new moxFlowLayout(&widget, -1, -1, 6);
        // Each direction is decided separately: the horizontal default comes from the style, the
        // vertical 6 is kept.
        QCOMPARE(layout->horizontalSpacing(),
                 widget.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &widget));
        QCOMPARE(layout->verticalSpacing(), 6);
    }

    void wrapsWidgetsInAParent()
    {
        QWidget widget;
        auto *layout = new moxFlowLayout(&widget, 0, 0, 0);
        QList<QWidget *> children;
        for (int i = 0; i < 3; ++i) {
            auto *child = new QWidget;
            child->setFixedSize(40, 10);
            layout->addWidget(child);
            children << child;
        }
        // Two children take 80 of the 100 columns and a third would need 120, so there are two
        // rows of 10.
        widget.resize(100, layout->heightForWidth(100));
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QCOMPARE(widget.height(), 20);
        QCOMPARE(children.at(2)->geometry(), QRect(0, 10, 40, 10));
    }
};

QTEST_MAIN(tst_moxFlowLayout)
#include "tst_moxFlowLayout.moc"
