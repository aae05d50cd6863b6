/*
 * Tests the bar against the live queue. A test builds a display, which registers itself, then
 * either calls its setters directly or posts messages, and reads the child widgets back by object
 * name. The queue outlives the tests, so it is reset before and after each one; otherwise messages
 * and timers of one test would show up in the next. In most places post() and expire() take the
 * place of waiting, so results do not hang on real delays.
 */
#include "queueReset.h"

#include <moxNotification/moxNotificationDisplay>
#include <moxNotification/moxNotify>

#include <QLabel>
#include <QPixmap>
#include <QResource>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

class DisplayTest : public QObject
{
    Q_OBJECT

private:
    // findChild() returns null for an unknown name, which the first test checks before it uses the
    // result.
    static QLabel *label(moxNotificationDisplay &display, const char *name)
    {
        return display.findChild<QLabel *>(QLatin1String(name));
    }
    static QToolButton *button(moxNotificationDisplay &display, const char *name)
    {
        return display.findChild<QToolButton *>(QLatin1String(name));
    }
    static void post(const QString &message)
    {
        // moxNotify() only posts; sending the queue's events right after it brings the display up
        // to date before post() returns.
        moxNotify(message);
        QCoreApplication::sendPostedEvents(queue());
    }
    static void post(const QString &message, int duration)
    {
        moxNotify(message, duration);
        QCoreApplication::sendPostedEvents(queue());
    }

private slots:
    void init() { resetQueue(); }
    void cleanup() { resetQueue(); }

    // Registering sends no state to the display, so the checks see what the constructor alone
    // sets.
    void buildsItsChildrenHidden()
    {
        moxNotificationDisplay display(nullptr);
        QLabel *message = label(display, "moxNotificationDisplayMessage");
        QVERIFY(message);
        QVERIFY(message->text().isEmpty());
        QCOMPARE(message->alignment(), Qt::AlignCenter);
        for (const char *name :
             {"moxNotificationDisplayPersistentCount", "moxNotificationDisplayNonPersistentCount"}) {
            QLabel *count = label(display, name);
            QVERIFY2(count, name);
            QCOMPARE(count->text(), QStringLiteral("0"));
            // isHidden() tells the child's own state; isVisible() would be false for all children
            // of a bar that is not shown.
            QVERIFY(count->isHidden());
            QCOMPARE(count->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
            QCOMPARE(count->sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
        }
        for (const char *name : {"moxNotifiable-next", "moxNotifiable-prev", "moxNotifiable-clse"}) {
            QVERIFY2(button(display, name), name);
            QVERIFY(button(display, name)->isHidden());
        }
        QCOMPARE(display.sizeHint(), QSize(350, 46));
        QCOMPARE(display.minimumHeight(), 46);
        QCOMPARE(display.maximumHeight(), 46);
        QCOMPARE(display.sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
        QCOMPARE(display.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    }

    void styleSheetAndImagesComeFromTheResources()
    {
        moxNotificationDisplay display(nullptr);
        // A sheet that could not be read would be empty, and these two searches would fail.
        QVERIFY(display.styleSheet().contains(QLatin1String("moxNotificationDisplay_active.png")));
        QVERIFY(display.styleSheet().contains(QLatin1String("border-radius: 7px")));
        // The sheet names the button images without their suffix.
        for (const char *image :
             {"moxNotifiable-next", "moxNotifiable-next-pressed", "moxNotifiable-prev",
              "moxNotifiable-prev-pressed", "moxNotifiable-clse", "moxNotifiable-clse-pressed"}) {
            const QPixmap pixmap(QStringLiteral(":moxNotification/pixmaps/") + QLatin1String(image));
            QVERIFY2(!pixmap.isNull(), image);
        }
        QCOMPARE(QPixmap(QStringLiteral(":moxNotification/pixmaps/moxNotificationDisplay_active.png")).size(),
                 QSize(164, 46));
        // The sheet is stored compressed with zlib.
        const QResource sheet(QStringLiteral(":/moxNotification/moxNotificationDisplay.qss"));
        // A path that matched nothing would make the compression check meaningless, so validity
        // comes first.
        QVERIFY(sheet.isValid());
        QCOMPARE(sheet.compressionAlgorithm(), QResource::ZlibCompression);
    }

    // The rows sit on both sides of the limit: 1 is the last hidden count and 2 the first visible
    // one.
    void persistentBadgeAndButtonsNeedTwoMessages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("visible");
        QTest::newRow("none") << 0 << false;
        QTest::newRow("one") << 1 << false;
        QTest::newRow("two") << 2 << true;
        QTest::newRow("many") << 12 << true;
    }

    void persistentBadgeAndButtonsNeedTwoMessages()
    {
        QFETCH(int, count);
        QFETCH(bool, visible);
        moxNotificationDisplay display(nullptr);
        display.setPersistentCount(count);
        QCOMPARE(label(display, "moxNotificationDisplayPersistentCount")->text(), QString::number(count));
        QCOMPARE(!label(display, "moxNotificationDisplayPersistentCount")->isHidden(), visible);
        QCOMPARE(!button(display, "moxNotifiable-next")->isHidden(), visible);
        QCOMPARE(!button(display, "moxNotifiable-prev")->isHidden(), visible);
    }

    // Unlike the persistent badge, this one shows from a count of 1, because the message on
    // display is not part of the count.
    void nonPersistentBadgeShowsWaitingMessages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("visible");
        QTest::newRow("none") << 0 << false;
        QTest::newRow("one") << 1 << true;
        QTest::newRow("three") << 3 << true;
    }

    void nonPersistentBadgeShowsWaitingMessages()
    {
        QFETCH(int, count);
        QFETCH(bool, visible);
        moxNotificationDisplay display(nullptr);
        display.setNonPersistentCount(count);
        QCOMPARE(label(display, "moxNotificationDisplayNonPersistentCount")->text(), QString::number(count));
        QCOMPARE(!label(display, "moxNotificationDisplayNonPersistentCount")->isHidden(), visible);
    }

    void followsTheQueue()
    {
        moxNotificationDisplay display(nullptr);
        post(QStringLiteral("only"));
        QCOMPARE(label(display, "moxNotificationDisplayMessage")->text(), QStringLiteral("only"));
        QVERIFY(button(display, "moxNotifiable-next")->isHidden());
        QVERIFY(label(display, "moxNotificationDisplayPersistentCount")->isHidden());

        // The rotation timer still runs for "only", so this post changes the count and the buttons
        // but leaves the text alone.
        post(QStringLiteral("second"));
        QCOMPARE(label(display, "moxNotificationDisplayPersistentCount")->text(), QStringLiteral("2"));
        QVERIFY(!label(display, "moxNotificationDisplayPersistentCount")->isHidden());
        QVERIFY(!button(display, "moxNotifiable-next")->isHidden());
        QVERIFY(!button(display, "moxNotifiable-prev")->isHidden());
        QVERIFY(button(display, "moxNotifiable-clse")->isHidden());

        // The first one replaces the rotating message at once and leaves the count; the second
        // must wait, so the badge reads 1. The long duration keeps the display timer from expiring
        // during the test.
        post(QStringLiteral("transient one"), 30000);
        post(QStringLiteral("transient two"), 30000);
        QCOMPARE(label(display, "moxNotificationDisplayMessage")->text(), QStringLiteral("transient one"));
        QVERIFY(!button(display, "moxNotifiable-clse")->isHidden());
        QCOMPARE(label(display, "moxNotificationDisplayNonPersistentCount")->text(), QStringLiteral("1"));
        QVERIFY(!label(display, "moxNotificationDisplayNonPersistentCount")->isHidden());
    }

    void buttonsForwardToTheQueue()
    {
        moxNotificationDisplay display(nullptr);
        // Simulated clicks need a window on screen with its buttons laid out.
        display.show();
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        post(QStringLiteral("first"));
        post(QStringLiteral("second"));
        post(QStringLiteral("third"));
        expire(rotationTimer());           // rotating: "first" on display and last in the queue
        QCoreApplication::processEvents(); // lays out the buttons that just appeared
        QLabel *message = label(display, "moxNotificationDisplayMessage");
        QCOMPARE(message->text(), QStringLiteral("first"));

        // The queue now holds second, third, first. The click shows "second" and leaves third,
        // first, second.
        QTest::mouseClick(button(display, "moxNotifiable-next"), Qt::LeftButton);
        QCOMPARE(message->text(), QStringLiteral("second"));
        // One message is moved to the back, giving first, second, third, and "first" comes up
        // again.
        QTest::mouseClick(button(display, "moxNotifiable-prev"), Qt::LeftButton);
        QCOMPARE(message->text(), QStringLiteral("first"));

        post(QStringLiteral("transient one"), 30000);
        post(QStringLiteral("transient two"), 30000);
        QCoreApplication::processEvents();
        QToolButton *close = button(display, "moxNotifiable-clse");
        QVERIFY(close->isVisible());
        // dismiss() stops the running display timer, so the waiting message comes up at once and
        // the waiting count falls to 0.
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(message->text(), QStringLiteral("transient two"));
        QVERIFY(label(display, "moxNotificationDisplayNonPersistentCount")->isHidden());
        // Nothing non-persistent is left, so the rotation goes on with "second", which was at the
        // front when the first transient message came in.
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(message->text(), QStringLiteral("second"));
        QVERIFY(close->isHidden());
    }

    // The window is far taller than the bar, so a bar that could stretch would fail the height
    // check; the width must fill the window less the layout's margins.
    void keepsItsHeightInATallLayout()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *display = new moxNotificationDisplay(&window);
        layout->addWidget(display);
        window.resize(500, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(display->height(), 46);
        QCOMPARE(display->width(),
                 500 - layout->contentsMargins().left() - layout->contentsMargins().right());
    }

    // The queue goes on driving the displays that remain, and never the destroyed one.
    void destroyedDisplayLeavesTheQueue()
    {
        auto *gone = new moxNotificationDisplay(nullptr);
        moxNotificationDisplay kept(nullptr);
        delete gone;
        QLabel *message = label(kept, "moxNotificationDisplayMessage");
        post(QStringLiteral("persistent"));
        QCOMPARE(message->text(), QStringLiteral("persistent"));
        // No event loop runs between this line and dismiss(), so the 10 ms timer does not fire in
        // between.
        post(QStringLiteral("transient"), 10);
        QCOMPARE(message->text(), QStringLiteral("transient"));
        QVERIFY(!button(kept, "moxNotifiable-clse")->isHidden());
        // next() does not push the non-persistent message aside, as idle() returns while the
        // display timer runs; dismiss() stops that timer and brings the rotation back.
        queue()->next();
        queue()->dismiss();
        QCOMPARE(message->text(), QStringLiteral("persistent"));
        QVERIFY(button(kept, "moxNotifiable-clse")->isHidden());
    }
};

// The widgets need a QApplication, which this macro creates; the moc include below it is needed
// because the class is declared in a source file.
QTEST_MAIN(DisplayTest)
#include "tst_display.moc"
