// The tab container: its tabs, links and run connections, its mouse handling, failed opens.

#include <kelvaraGui/kelvaraComposerTab>
#include <kelvaraGui/kelvaraDateEdit>
#include <kelvaraGui/kelvaraHJBTab>
#include <kelvaraGui/kelvaraPDFTab>
#include <kelvaraGui/kelvaraPortfolioTab>
#include <kelvaraGui/kelvaraReferencePeriodMirror>
#include <kelvaraGui/kelvaraSpotTab>
#include <kelvaraGui/kelvaraTab>

#include <QFile>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window that counts the mouse events reaching it, as the main window's drag would see them.
class DragWindow : public QWidget
{
public:
    // Qt hands a mouse event that a child ignores on to its parent widget, so a nonzero count here
    // means that a widget inside the window let a press through.
    int presses = 0;
    int moves = 0;

protected:
    // The base class is not called, since QWidget's own handler would mark the event as ignored.
    // Here it stays accepted and ends at the window.
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void mouseMoveEvent(QMouseEvent *) override { ++moves; }
};

} // namespace

// Each test builds its own container, so no state passes from one slot to the next. That matters
// because runConnections takes its container's connections apart.
class tst_kelvaraTab : public QObject
{
    Q_OBJECT

private slots:
    void tabsAndLinks()
    {
        kelvaraTab container;
        // The tab widget belongs to the container, and the test only borrows the pointer. The
        // order of the tabs counts as well as their titles, since pages are fetched by index
        // below.
        QTabWidget *tabs = container.tabWidget();
        QCOMPARE(tabs->count(), 4);
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
        QCOMPARE(titles,
                 QStringList({"Electricity market", "Producer portfolio",
                              "Probability density function analyse", "Hamilton-Jacobi-Bellman analyse"}));
        // The casts bring both sides to QWidget *, because QCOMPARE takes two arguments of the
        // same type.
        QCOMPARE(tabs->widget(0), (QWidget *)container.spotTab());
        QCOMPARE(tabs->widget(3), (QWidget *)container.hjbTab());
        QCOMPARE(tabs->focusPolicy(), Qt::NoFocus);
        QCOMPARE(tabs->iconSize(), QSize(20, 20));
        QCOMPARE(tabs->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(tabs->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(container.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(container.layout()->contentsMargins(), QMargins(0, 0, 0, 0));

        kelvaraComposerTab *generator = container.composerTab();
        QVERIFY(generator);
        // Without a parent the generator is outside the container's widget tree: showing the
        // container does not show it, and Qt's deletion of children does not reach it.
        QVERIFY(!generator->parent());
        QVERIFY(!container.isAncestorOf(generator));
        for (int i = 0; i < tabs->count(); ++i)
            QVERIFY(tabs->widget(i) != generator);
        // No widget is visible before its window is shown, so the check on the generator means
        // something only once the container is on the screen.
        container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&container));
        QVERIFY(!generator->isVisible());

        // The links are checked in both directions: from the tabs to the generator, from the
        // generator back to the four tabs, and between the tabs themselves.
        QCOMPARE(container.spotTab()->composerTab(), generator);
        QCOMPARE(container.hjbTab()->composerTab(), generator);
        QCOMPARE(generator->spotTab(), container.spotTab());
        QCOMPARE(generator->portfolioTab(), container.portfolioTab());
        QCOMPARE(generator->pdfTab(), container.pdfTab());
        QCOMPARE(generator->hjbTab(), container.hjbTab());
        QCOMPARE(container.portfolioTab()->spotTab(), container.spotTab());
        QCOMPARE(container.pdfTab()->portfolioTab(), container.portfolioTab());

        // The mirrors follow the market tab.
        container.spotTab()->setStartDate("Tue Mar 1 2011");
        // The date goes in as text on the market tab and is read back as a QDate from the mirrors,
        // so the test covers both the parsing and the passing on.
        QCOMPARE(container.hjbTab()->referencePeriod()->startDate()->date(), QDate(2011, 3, 1));
        QCOMPARE(container.pdfTab()->referencePeriod()->startDate()->date(), QDate(2011, 3, 1));
        QCOMPARE(container.portfolioTab()->referencePeriod()->startDate()->date(), QDate(2011, 3, 1));
    }

    // Each run request reaches its generator slot: disconnecting finds the connection.
    void runConnections()
    {
        kelvaraTab container;
        kelvaraComposerTab *generator = container.composerTab();
        kelvaraSpotTab *spot = container.spotTab();
        // QObject::disconnect returns true only when it removed a connection, so it proves the
        // wiring without emitting the signal and starting a run. The price for this is that the
        // connection is gone afterwards.
        QVERIFY(QObject::disconnect(spot, &kelvaraSpotTab::spotClicked, generator,
                                    &kelvaraComposerTab::onSpotClicked));
        QVERIFY(QObject::disconnect(spot, &kelvaraSpotTab::spotDayNightClicked, generator,
                                    &kelvaraComposerTab::onSpotDayNightClicked));
        QVERIFY(QObject::disconnect(spot, &kelvaraSpotTab::calibrationClicked, generator,
                                    &kelvaraComposerTab::onCalibrationClicked));
        QVERIFY(QObject::disconnect(spot, &kelvaraSpotTab::calibrationDayNightClicked, generator,
                                    &kelvaraComposerTab::onCalibrationDayNightClicked));
        QVERIFY(QObject::disconnect(container.portfolioTab(), &kelvaraPortfolioTab::controlPathClicked,
                                    generator, &kelvaraComposerTab::onControlPathClicked));
        QVERIFY(QObject::disconnect(container.pdfTab(), &kelvaraPDFTab::pdfClicked, generator,
                                    &kelvaraComposerTab::onPDFClicked));
        QVERIFY(QObject::disconnect(container.hjbTab(), &kelvaraHJBTab::hjbClicked, generator,
                                    &kelvaraComposerTab::onHJBClicked));
        QVERIFY(QObject::disconnect(container.hjbTab(), &kelvaraHJBTab::hjbIndifferencePriceClicked,
                                    generator, &kelvaraComposerTab::onHJBIndifferencePriceClicked));
        QVERIFY(QObject::disconnect(container.hjbTab(), &kelvaraHJBTab::hjbIsolinesClicked, generator,
                                    &kelvaraComposerTab::onHJBIsolinesClicked));
        // Once each.
        QVERIFY(!QObject::disconnect(spot, &kelvaraSpotTab::spotClicked, generator,
                                     &kelvaraComposerTab::onSpotClicked));
    }

    // Presses, drags and releases on empty parts of the container inside a counting window. The
    // window must see none of it, or dragging there would look to it like dragging the window
    // itself.
    void dragOnAnEmptyPartMovesNothing()
    {
        DragWindow window;
        QVBoxLayout *layout = new QVBoxLayout(&window);
        kelvaraTab *container = new kelvaraTab;
        // Adding to the layout makes the window the container's parent, so the container is
        // deleted together with the window on the stack.
        layout->addWidget(container);
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The tab page's own empty area, and the container itself.
        for (QWidget *target : {(QWidget *)container->spotTab(), (QWidget *)container}) {
            // The point lies 5 pixels in from the lower right corner. On a target of 900 by 600
            // the press is at (895, 595) and the move goes to (875, 575).
            const QPoint at(target->width() - 5, target->height() - 5);
            QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at);
            // The last button argument says that the left button is held during the move, which
            // makes it a drag and not a hover.
            QMouseEvent move(QEvent::MouseMove, at + QPoint(-20, -20), Qt::LeftButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(target, &move);
            QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at + QPoint(-20, -20));
        }
        QCOMPARE(window.presses, 0);
        QCOMPARE(window.moves, 0);
        // A press on the window outside the container still arrives.
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        // Going from 0 to 1 also shows that the counter works, so the zeros above are a real
        // result.
        QCOMPARE(window.presses, 1);
    }

    // Sets known values, then tries three paths that cannot be opened and checks after each one
    // that the values still stand.
    void failedOpensChangeNothing()
    {
        QTemporaryDir dir;
        const QString malformed = dir.filePath("broken.kvr");
        QFile file(malformed);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The text ends inside the node element, so the file exists and can be read but is not
        // well-formed XML.
        file.write("<!DOCTYPE mox><mox><node type=\"real\" title=\"volatility\">");
        file.close();

        kelvaraTab container;
        container.spotTab()->setVolatility(0.25);
        container.spotTab()->setUnitOfTime("Day");
        container.pdfTab()->setNumberOfBins(40);
        // The setup above goes through setters too, so their record is emptied here. A call
        // recorded later can then come only from an open.
        container.spotTab()->clearSetterCalls();
        // In turn: a name with no file behind it, the malformed file, and a directory in place of
        // a file.
        for (const QString &path : {dir.filePath("missing.kvr"), malformed, dir.path()}) {
            QVERIFY(!container.compositionOpen(path));
            QCOMPARE(container.spotTab()->volatility(), 0.25);
            QCOMPARE(container.spotTab()->unitOfTime(), QString("Day"));
            QCOMPARE(container.pdfTab()->numberOfBins(), 40);
            // Not even cleaned.
            QVERIFY(container.spotTab()->setterCalls().isEmpty());
        }
    }

    void failedSaveKeepsTheFile()
    {
        QTemporaryDir dir;
        kelvaraTab container;
        // The new tab's one plant has no name, which a save refuses.
        QVERIFY(!container.compositionSave(dir.filePath("unnamed.kvr"), moxComposerWriter::PlainText));
        QVERIFY(!QFile::exists(dir.filePath("unnamed.kvr")));
        // With the name set, the next failure can come only from the missing folder.
        container.portfolioTab()->setPowerPlantName(0, "coal");
        QVERIFY(
            !container.compositionSave(dir.filePath("no/such/folder/p.kvr"), moxComposerWriter::PlainText));
        const QString path = dir.filePath("p.kvr");
        // The same container now saves, so the two failed attempts left nothing behind that blocks
        // a later save.
        QVERIFY(container.compositionSave(path, moxComposerWriter::PlainText));
        QVERIFY(QFile::exists(path));
    }
};

// Widgets need the QApplication that this macro creates. The include below it is needed because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_kelvaraTab)
#include "tst_kelvaraTab.moc"
