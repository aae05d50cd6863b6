/*
 * Checks the colour grid, the button that opens it and the popup that carries it. Grid tests send
 * mouse events straight to the widget at positions worked out from the cell size. Many expected
 * numbers follow from the default list of 746 colours, 32 columns and a step of 13 pixels (a cell
 * of 12 and a line of 1), so a change to one of these moves indexes and sizes in several tests.
 * Popups that delete themselves on close are held by QPointer, and the tests wait for it to become
 * null.
 */
#include <moxGui/moxColorButton>
#include <moxGui/moxColorGrid>
#include <moxGui/moxPopup>

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

// sendEvent() delivers at once, so the effects are there on return. The held buttons are set for a
// press only: at a release the button is already up, and a move sent from here is a hover, not a
// drag.
void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton)
{
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The middle of a cell, as the mouse reaches it (cells start at column * step + 1).
QPoint cellCentre(const moxColorGrid &grid, int index)
{
    // The extra pixel is the line between cells. With cells of 12 and 32 columns, index 40 is row
    // 1, column 8, and its centre is (8 * 13 + 1 + 6, 13 + 1 + 6) = (111, 20).
    const int step = grid.cellSize() + 1;
    const int row = index / grid.widthInCells();
    const int column = index % grid.widthInCells();
    return QPoint(column * step + 1 + step / 2, row * step + 1 + step / 2);
}

// Hovers a cell to give a test a known starting index. A failed QCOMPARE is recorded but returns
// from this helper only, not from the calling test.
void highlight(moxColorGrid &grid, int index)
{
    sendMouse(&grid, QEvent::MouseMove, cellCentre(grid, index));
    QCOMPARE(grid.index(), index);
}

// Finds the button's popup among the top-level widgets. Hidden ones are passed over, because a
// closed popup lives on until its deferred deletion.
moxPopup *openPopup()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *popup = qobject_cast<moxPopup *>(widget))
            if (popup->isVisible())
                return popup;
    return nullptr;
}

} // namespace

class tst_moxColor : public QObject
{
    Q_OBJECT

private slots:
    void newButtonIsWhite()
    {
        moxColorButton button;
        QCOMPARE(button.color(), QColor(Qt::white));
        QCOMPARE(button.text(), QString("#ffffff"));
        QCOMPARE(button.pickModeLeft(), moxColorButton::GridPicker);
        QCOMPARE(button.pickModeRight(), moxColorButton::NoPicker);
        QCOMPARE(button.cellSize(), 12);
        QCOMPARE(button.scheme(), nullptr);
        QCOMPARE(button.focusPolicy(), Qt::NoFocus);
        const QImage swatch = button.icon().pixmap(16, 16).toImage();
        QCOMPARE(QColor(swatch.pixel(8, 8)), QColor(Qt::white));
    }

    void setColorRedrawsWithoutSignal()
    {
        moxColorButton button;
        button.resize(60, 24);
        QSignalSpy changed(&button, &moxColorButton::colorChanged);
        // In hex these are 12, 34 and 56: three different channels, so a swapped pair would show
        // in the text.
        button.setColor(QColor(18, 52, 86));
        QCOMPARE(button.text(), QString("#123456"));
        QCOMPARE(button.color(), QColor(18, 52, 86));
        const QImage swatch = button.icon().pixmap(32, 32).toImage();
        QCOMPARE(QColor(swatch.pixel(16, 16)), QColor(18, 52, 86));
        // A colour set by code stays silent; popupGridPicksOnRelease() covers the pick that does
        // emit.
        QCOMPARE(changed.count(), 0);
    }

    void gridSizes_data()
    {
        QTest::addColumn<bool>("autoSize");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QSize>("size");
        // 746 colours in 32 columns need 24 rows (23 full ones and 10 cells). The size is 13 * 32
        // + 3 = 419 by 13 * 24 + 3 = 315.
        QTest::newRow("new grid") << false << 32 << 24 << QSize(419, 315);
        // Auto size aims at a square: 27 is the whole part of the square root of 746, which leaves
        // 28 rows, and 13 * 27 + 3 = 354 by 13 * 28 + 3 = 367.
        QTest::newRow("popup grid") << true << 27 << 28 << QSize(354, 367);
    }

    void gridSizes()
    {
        QFETCH(bool, autoSize);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QSize, size);
        moxColorGrid grid;
        grid.setAutoSize(autoSize);
        QCOMPARE(grid.scheme(), moxColorGrid::defaultColors());
        QCOMPARE(grid.widthInCells(), columns);
        QCOMPARE(grid.heightInCells(), rows);
        QCOMPARE(grid.size(), size);
        QCOMPARE(grid.minimumSizeHint(), size);
        QCOMPARE(grid.sizeHint(), size);
        QCOMPARE(grid.index(), -1);
        QVERIFY(!grid.lastHighlighted().isValid());
        QVERIFY(!grid.lastPicked().isValid());
    }

    void cellSizeAndWidthHaveLowerBounds()
    {
        moxColorGrid grid;
        // 5 is raised to the minimum of 8, so the step becomes 9 and the grid 291 by 219 pixels.
        grid.setCellSize(5);
        QCOMPARE(grid.cellSize(), 8);
        QCOMPARE(grid.size(), QSize(9 * 32 + 3, 9 * 24 + 3));
        // One column is the least, and then each of the 746 colours has a row of its own.
        grid.setWidthInCells(0);
        QCOMPARE(grid.widthInCells(), 1);
        QCOMPARE(grid.heightInCells(), 746);
        // Null does not leave the grid without colours: it selects the shared default list.
        grid.setScheme(nullptr);
        QCOMPARE(grid.scheme(), moxColorGrid::defaultColors());
    }

    void sharedLists()
    {
        QList<QColor> *defaults = moxColorGrid::defaultColors();
        QCOMPARE(defaults->size(), 746);
        // A second call must return the same list and must not have appended the colours again.
        QCOMPARE(moxColorGrid::defaultColors(), defaults);
        QCOMPARE(moxColorGrid::defaultColors()->size(), 746);
        // The list opens with 17 greys in steps of 16, from 0 to 240. The last is 255, since 16 *
        // 16 = 256 would be out of range.
        for (int i = 0; i < 17; ++i) {
            const QColor c = defaults->at(i);
            QVERIFY(c.red() == c.green() && c.green() == c.blue());
            QCOMPARE(c.red(), i < 16 ? 16 * i : 255);
        }
        // After the greys comes a cube of nine levels per channel with blue running fastest, so
        // green steps after 9 entries and red after 81. 17 + 9 * 9 * 9 = 746.
        QCOMPARE(defaults->at(17), QColor(0, 0, 0));
        QCOMPARE(defaults->at(18), QColor(0, 0, 32));
        QCOMPARE(defaults->at(17 + 9), QColor(0, 32, 0));
        QCOMPARE(defaults->at(17 + 81), QColor(32, 0, 0));
        QCOMPARE(defaults->last(), QColor(Qt::white));
        // 142 fits the same pattern with five levels per channel, 17 + 5 * 5 * 5, and entry 18 is
        // the first blue step, now 64.
        QCOMPARE(moxColorGrid::defaultColors2()->size(), 142);
        QCOMPARE(moxColorGrid::defaultColors2()->at(18), QColor(0, 0, 64));
        QCOMPARE(moxColorGrid::baseColors()->size(), 17);
        QCOMPARE(moxColorGrid::baseColors()->at(5), QColor(Qt::red));
        QCOMPARE(moxColorGrid::baseColors()->last(), QColor(Qt::darkYellow));
        // Compared with Qt's own list instead of a fixed number, as the names belong to Qt.
        QCOMPARE(moxColorGrid::namedColors()->size(), QColor::colorNames().size());
        QCOMPARE(moxColorGrid::namedColors()->first(), QColor(QColor::colorNames().first()));
    }

    void keyboardWraps_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        // 746 colours in 32 columns: the last row holds 10 cells, the last column ends at index 735.
        QTest::newRow("Right from the last cell") << 745 << int(Qt::Key_Right) << 0;
        QTest::newRow("Left from the first cell") << 0 << int(Qt::Key_Left) << 745;
        // Down runs through the cells column by column, so below the last column comes the top of
        // the first.
        QTest::newRow("Down from the bottom of the last column") << 735 << int(Qt::Key_Down) << 0;
        QTest::newRow("Right at the end of a row") << 31 << int(Qt::Key_Right) << 32;
        QTest::newRow("Left at the start of a row") << 32 << int(Qt::Key_Left) << 31;
        // Index 745, the last cell: column 9 is the last one that reaches row 23, and the top of
        // column 10 follows.
        QTest::newRow("Down from a full column") << 32 * 23 + 9 << int(Qt::Key_Down) << 10;
        // Index 724: one row down would be 756, beyond 745, so the highlight goes to the top of
        // column 21.
        QTest::newRow("Down past the partial last row") << 32 * 22 + 20 << int(Qt::Key_Down) << 21;
        // The reverse way: above column 5 comes the bottom of column 4, index 740.
        QTest::newRow("Up from the top of a column") << 5 << int(Qt::Key_Up) << 32 * 23 + 4;
        // Column 20 has no cell in row 23, so its bottom is row 22, index 724.
        QTest::newRow("Up into the partial last row") << 21 << int(Qt::Key_Up) << 32 * 22 + 20;
        // From cell 0, Up goes to the last cell of the list, not to the bottom of the last column
        // (735). Up and Down are no exact mirrors here.
        QTest::newRow("Up from the first cell") << 0 << int(Qt::Key_Up) << 745;
        QTest::newRow("Up inside a column") << 40 << int(Qt::Key_Up) << 8;
    }

    void keyboardWraps()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        moxColorGrid grid;
        // The start cell is hovered before the spy exists, so the single signal counted below is
        // the key's own.
        highlight(grid, start);
        QSignalSpy highlighted(&grid, &moxColorGrid::highlighted);
        QTest::keyClick(&grid, Qt::Key(key));
        QCOMPARE(grid.index(), expected);
        QCOMPARE(highlighted.count(), 1);
        QCOMPARE(highlighted.at(0).at(0).value<QColor>(), moxColorGrid::defaultColors()->at(expected));
        QCOMPARE(grid.lastHighlighted(), moxColorGrid::defaultColors()->at(expected));
    }

    void firstArrowGoesToTheFirstCell()
    {
        moxColorGrid grid;
        // Left is the telling key: from cell 0 it would wrap to 745, so landing on 0 shows that a
        // grid without a highlight starts at the first cell.
        QTest::keyClick(&grid, Qt::Key_Left);
        QCOMPARE(grid.index(), 0);
    }

    void returnPicksAndEscapeRejects()
    {
        moxColorGrid grid;
        QSignalSpy picked(&grid, &moxColorGrid::picked);
        QSignalSpy accepted(&grid, &moxColorGrid::accepted);
        QSignalSpy rejected(&grid, &moxColorGrid::rejected);
        // No cell is highlighted yet, so Return has nothing to pick.
        QTest::keyClick(&grid, Qt::Key_Return);
        QCOMPARE(picked.count(), 0);
        highlight(grid, 100);
        QTest::keyClick(&grid, Qt::Key_Return);
        QCOMPARE(picked.count(), 1);
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(grid.lastPicked(), moxColorGrid::defaultColors()->at(100));
        QTest::keyClick(&grid, Qt::Key_Escape);
        QCOMPARE(rejected.count(), 1);
    }

    void mouseHighlight()
    {
        moxColorGrid grid;
        QSignalSpy highlighted(&grid, &moxColorGrid::highlighted);
        sendMouse(&grid, QEvent::MouseMove, QPoint(2, 2));
        QCOMPARE(grid.index(), 0);
        QCOMPARE(highlighted.count(), 1);
        // Within one cell: nothing.
        sendMouse(&grid, QEvent::MouseMove, QPoint(12, 12));
        QCOMPARE(highlighted.count(), 1);
        // The next cell begins at step 13.
        sendMouse(&grid, QEvent::MouseMove, QPoint(13, 12));
        QCOMPARE(grid.index(), 1);
        QCOMPARE(highlighted.count(), 2);
        QCOMPARE(highlighted.last().at(0).value<QColor>(), moxColorGrid::defaultColors()->at(1));

        // Past the partial last row: the highlight goes, and nothing is emitted.
        sendMouse(&grid, QEvent::MouseMove, QPoint(20 * 13 + 5, 23 * 13 + 5));
        // Row 23, column 20 would be index 756, and the last one is 745.
        QCOMPARE(grid.index(), -1);
        QVERIFY(!grid.lastHighlighted().isValid());
        QCOMPARE(highlighted.count(), 2);
        // Left of the grid is outside it too.
        highlight(grid, 32);
        // In integer division -5 / 13 is 0, which would make this point column 0 of row 1 and
        // leave the highlight on 32. A negative x needs a check of its own.
        sendMouse(&grid, QEvent::MouseMove, QPoint(-5, 20));
        QCOMPARE(grid.index(), -1);

        // A press on no cell picks nothing.
        QSignalSpy picked(&grid, &moxColorGrid::picked);
        sendMouse(&grid, QEvent::MouseButtonPress, QPoint(-5, 20), Qt::LeftButton);
        QCOMPARE(picked.count(), 0);
        highlight(grid, 40);
        sendMouse(&grid, QEvent::MouseButtonPress, cellCentre(grid, 40), Qt::LeftButton);
        QCOMPARE(picked.count(), 1);
        QCOMPARE(grid.lastPicked(), moxColorGrid::defaultColors()->at(40));
    }

    void dragPicksWithTheLeftButtonHeld()
    {
        moxColorGrid grid;
        QSignalSpy picked(&grid, &moxColorGrid::picked);
        QSignalSpy accepted(&grid, &moxColorGrid::accepted);
        // Built by hand because sendMouse() reports no held button for a move. In a drag no button
        // causes the event, but the left one is down.
        QMouseEvent drag(QEvent::MouseMove, cellCentre(grid, 3), grid.mapToGlobal(cellCentre(grid, 3)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &drag);
        QCOMPARE(picked.count(), 1);
        // A drag picks as it goes without accepting, unlike Return, which does both.
        QCOMPARE(accepted.count(), 0);
        grid.setPickByDrag(false);
        QMouseEvent next(QEvent::MouseMove, cellCentre(grid, 4), grid.mapToGlobal(cellCentre(grid, 4)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &next);
        QCOMPARE(picked.count(), 1);
    }

    void leaveAndSchemeClearTheHighlight()
    {
        moxColorGrid grid;
        highlight(grid, 10);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&grid, &leave);
        QCOMPARE(grid.index(), -1);
        highlight(grid, 10);
        grid.setScheme(moxColorGrid::baseColors());
        QCOMPARE(grid.index(), -1);
        // The width stays at 32 columns although 17 colours fill only one row: 419 by 16 pixels.
        QCOMPARE(grid.minimumSizeHint(), QSize(13 * 32 + 3, 13 + 3));
    }

    void arrowKeysOnAnEmptyListDoNothing()
    {
        // setScheme() takes a pointer, so the list is declared before the grid and outlives it.
        QList<QColor> empty;
        moxColorGrid grid;
        grid.setScheme(&empty);
        QCOMPARE(grid.heightInCells(), 0);
        QSignalSpy highlighted(&grid, &moxColorGrid::highlighted);
        QSignalSpy picked(&grid, &moxColorGrid::picked);
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return})
            QTest::keyClick(&grid, key);
        QCOMPARE(grid.index(), -1);
        QCOMPARE(highlighted.count(), 0);
        QCOMPARE(picked.count(), 0);
        grid.setAutoSize(true);
        // Auto size keeps to the lower bound of one column, even with no colours to lay out.
        QCOMPARE(grid.widthInCells(), 1);
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(grid.index(), -1);
        sendMouse(&grid, QEvent::MouseMove, QPoint(5, 5));
        QCOMPARE(grid.index(), -1);
    }

    void popupGridPicksOnRelease()
    {
        moxColorButton button;
        button.resize(80, 24);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QColor colourSeenBySignal;
        QColor colourHeldByButton;
        // Reads the button during the signal, to show that it already holds the new colour when
        // colorChanged goes out and not only afterwards.
        connect(&button, &moxColorButton::colorChanged, [&](const QColor &colour) {
            colourSeenBySignal = colour;
            colourHeldByButton = button.color();
        });
        QSignalSpy changed(&button, &moxColorButton::colorChanged);

        QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        // The popup opens on the press, and the button must not stay sunken, as the release may go
        // to the popup instead.
        QVERIFY(!button.isDown());
        QPointer<moxPopup> popup = openPopup();
        QVERIFY(popup);
        QVERIFY(popup->isOwned());
        auto *grid = qobject_cast<moxColorGrid *>(popup->widget());
        QVERIFY(grid);
        QCOMPARE(grid->widthInCells(), 27);
        QCOMPARE(grid->size(), QSize(354, 367));
        QCOMPARE(popup->size(), QSize(354, 367));
        // A plain grid picks on the press and while dragging; the one in the popup waits for the
        // release.
        QVERIFY(!grid->pickByDrag());
        QCOMPARE(grid->clickMode(), moxColorGrid::PickOnRelease);

        QSignalSpy picked(grid, &moxColorGrid::picked);
        QSignalSpy accepted(grid, &moxColorGrid::accepted);
        // In 27 columns index 300 is row 11, column 3; cellCentre() takes the column count from
        // the grid.
        highlight(*grid, 300);
        sendMouse(grid, QEvent::MouseButtonPress, cellCentre(*grid, 300), Qt::LeftButton);
        QCOMPARE(picked.count(), 0);
        QVERIFY(popup->isVisible());
        sendMouse(grid, QEvent::MouseButtonRelease, cellCentre(*grid, 300), Qt::LeftButton);
        QCOMPARE(picked.count(), 1);
        QCOMPARE(accepted.count(), 1);
        QVERIFY(!popup->isVisible());
        // Closing hides the popup at once, but WA_DeleteOnClose deletes it through the event loop,
        // hence the wait. From here on grid must not be used.
        QTRY_VERIFY(popup.isNull());

        const QColor expected = moxColorGrid::defaultColors()->at(300);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(colourSeenBySignal, expected);
        QCOMPARE(colourHeldByButton, expected);
        QCOMPARE(button.color(), expected);
        QCOMPARE(button.text(), expected.name());
    }

    void popupUsesTheButtonsSchemeAndCellSize()
    {
        moxColorButton button;
        button.setScheme(moxColorGrid::baseColors());
        button.setCellSize(20);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QTest::mousePress(&button, Qt::LeftButton);
        QPointer<moxPopup> popup = openPopup();
        QVERIFY(popup);
        auto *grid = qobject_cast<moxColorGrid *>(popup->widget());
        QCOMPARE(grid->scheme(), moxColorGrid::baseColors());
        QCOMPARE(grid->cellSize(), 20);
        // The whole part of the square root of 17, the number of base colours.
        QCOMPARE(grid->widthInCells(), 4);
        // Escape rejects: the popup stays until a click outside closes it.
        QTest::keyClick(grid, Qt::Key_Escape);
        QVERIFY(popup->isVisible());
        // A popup left open would be found by openPopup() in the next test, which expects none.
        popup->close();
        QTRY_VERIFY(popup.isNull());
    }

    void otherButtonsOpenNothing()
    {
        moxColorButton button;
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QTest::mousePress(&button, Qt::RightButton);
        QTest::mousePress(&button, Qt::MiddleButton);
        QVERIFY(!openPopup());
        // NoPicker is the right button's default, as newButtonIsWhite() checks. Set for the left
        // button, it stops the grid there too.
        button.setPickModeLeft(moxColorButton::NoPicker);
        QTest::mousePress(&button, Qt::LeftButton);
        QVERIFY(!openPopup());
    }

    void popupLandsInsideTheAvailableArea_data()
    {
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("near the right edge") << QPoint(-10, 100);
        QTest::newRow("near the bottom edge") << QPoint(100, -10);
        QTest::newRow("near the bottom right corner") << QPoint(-1, -1);
        // Counted from the right and bottom edges, 5000 pixels pass the left and top ones on a
        // screen smaller than that.
        QTest::newRow("above and left of the area") << QPoint(-5000, -5000);
    }

    void popupLandsInsideTheAvailableArea()
    {
        QFETCH(QPoint, offset);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // A negative offset counts from the right or bottom edge, a positive one from the left or
        // top: (-10, 100) is 10 pixels in from the right and 100 down from the top.
        const QPoint base(offset.x() < 0 ? area.right() : area.left(),
                          offset.y() < 0 ? area.bottom() : area.top());
        // Made without a parent, the popup has WA_DeleteOnClose, so close() is what frees it.
        QPointer<moxPopup> popup = new moxPopup;
        QVERIFY(popup->testAttribute(Qt::WA_DeleteOnClose));
        auto *content = new QWidget;
        // More than the few pixels left at the edges, so a popup placed just at the asked point
        // would stick out.
        content->setFixedSize(120, 80);
        popup->setWidget(content, true);
        popup->show(base + offset);
        QCOMPARE(popup->size(), QSize(120, 80));
        QVERIFY2(area.contains(popup->frameGeometry()),
                 qPrintable(QString("%1,%2").arg(popup->x()).arg(popup->y())));
        popup->close();
        QTRY_VERIFY(popup.isNull());
    }

    void popupGivesBackAWidgetItDoesNotOwn()
    {
        QWidget home;
        auto *kept = new QWidget(&home);
        QPointer<QWidget> owned = new QWidget;
        // With a parent the popup does not delete itself on close, which an object on the stack
        // must not do. It is declared after home and so destroyed before it.
        moxPopup popup(&home);
        QVERIFY(!popup.testAttribute(Qt::WA_DeleteOnClose));
        popup.setWidget(owned, true);
        QCOMPARE(popup.widget(), owned.data());
        // Replacing an owned widget deletes it at once, with no wait for the event loop. The new
        // one only moves under the popup for the time being.
        popup.setWidget(kept, false);
        QVERIFY(owned.isNull());
        QCOMPARE(kept->parentWidget(), &popup);
        QVERIFY(!popup.isOwned());
        // Taking out a widget that is not owned returns it to its earlier parent instead of
        // deleting it.
        popup.setWidget(nullptr, true);
        QCOMPARE(kept->parentWidget(), &home);
        QCOMPARE(popup.widget(), nullptr);
    }
};

QTEST_MAIN(tst_moxColor)
#include "tst_moxColor.moc"
