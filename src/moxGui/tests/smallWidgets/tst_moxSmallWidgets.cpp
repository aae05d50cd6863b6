/*
 * Checks a set of small widgets: a spacer, a pie chart, a progress indicator, an anchored bar with
 * a resize grip and a splitter with its handles. Sizes, policies and geometry are compared as
 * numbers, mostly from data tables. Painting is checked by drawing a widget into an image and
 * reading pixels, and dragging by sending mouse events straight to the bar. Each test creates its
 * own widgets, so the tests share no state and can run in any order.
 */
#include <moxGui/moxAnchoredBar>
#include <moxGui/moxPieChart>
#include <moxGui/moxPieChart_p.h>
#include <moxGui/moxProgressIndicator>
#include <moxGui/moxProgressIndicator_p.h>
#include <moxGui/moxSpacer>
#include <moxGui/moxSplitter>
#include <moxGui/moxSplitterHandle>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

// Makes the enum usable as a column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(QSizePolicy::Policy)

namespace {

// The widget painted alone on a transparent image.
QImage rendered(QWidget *widget)
{
    // DrawChildren replaces the default flags and so leaves out the window background. Pixels the
    // widget doesn't paint keep alpha 0, which isBlank and the pixel checks depend on. The widget
    // needn't be shown.
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Blank means that no pixel has any alpha; the colour doesn't count. An image without pixels is
// blank too.
bool isBlank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

// The buttons argument is the state after the event, so a press passes the left button and a
// release passes none. sendEvent delivers at once, which lets the event live on the stack and the
// caller check the result directly.
void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    // A move isn't caused by a button, so Qt expects NoButton here; a button held during the drag
    // is given in buttons.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class tst_moxSmallWidgets : public QObject
{
    Q_OBJECT

private slots:
    // A direction is fixed only when it alone has a size: 0 and 20 fix the height and let the
    // width expand. With both sizes zero or both set, the two directions expand.
    void spacerPoliciesAndHints_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<QSizePolicy::Policy>("horizontal");
        QTest::addColumn<QSizePolicy::Policy>("vertical");
        QTest::addColumn<QSize>("hint");
        QTest::newRow("stretch") << 0 << 0 << QSizePolicy::Expanding << QSizePolicy::Expanding << QSize(1, 1);
        QTest::newRow("vertical gap")
            << 0 << 20 << QSizePolicy::Expanding << QSizePolicy::Fixed << QSize(1, 1);
        QTest::newRow("horizontal gap")
            << 20 << 0 << QSizePolicy::Fixed << QSizePolicy::Expanding << QSize(1, 1);
        QTest::newRow("box") << 20 << 30 << QSizePolicy::Expanding << QSizePolicy::Expanding << QSize(1, 1);
    }

    void spacerPoliciesAndHints()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(QSizePolicy::Policy, horizontal);
        QFETCH(QSizePolicy::Policy, vertical);
        QFETCH(QSize, hint);
        moxSpacer spacer(nullptr, w, h);
        QCOMPARE(spacer.sizePolicy().horizontalPolicy(), horizontal);
        QCOMPARE(spacer.sizePolicy().verticalPolicy(), vertical);
        QCOMPARE(spacer.minimumSize(), QSize(w, h));
        // The hint stays at 1 x 1 even for a 20 x 30 box, so it is the minimum size that keeps the
        // gap open.
        QCOMPARE(spacer.sizeHint(), hint);
        QVERIFY(spacer.testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    // As with the spacer, a single given size fixes its direction. With none or both given, the
    // pie expands in width and merely prefers its height.
    void piePolicies_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<QSizePolicy::Policy>("horizontal");
        QTest::addColumn<QSizePolicy::Policy>("vertical");
        QTest::newRow("free") << 0 << 0 << QSizePolicy::Expanding << QSizePolicy::Preferred;
        QTest::newRow("fixed width") << 50 << 0 << QSizePolicy::Fixed << QSizePolicy::Expanding;
        QTest::newRow("fixed height") << 0 << 50 << QSizePolicy::Expanding << QSizePolicy::Fixed;
        QTest::newRow("both") << 50 << 50 << QSizePolicy::Expanding << QSizePolicy::Preferred;
    }

    void piePolicies()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(QSizePolicy::Policy, horizontal);
        QFETCH(QSizePolicy::Policy, vertical);
        moxPieChart pie(nullptr, w, h);
        QCOMPARE(pie.sizePolicy().horizontalPolicy(), horizontal);
        QCOMPARE(pie.sizePolicy().verticalPolicy(), vertical);
        QCOMPARE(pie.minimumSize(), QSize(w, h));
        QCOMPARE(pie.sizeHint(), QSize(320, 80));
    }

    // Spans are in sixteenths of a degree, as QPainter takes them, so a full circle is 360 * 16 =
    // 5760 and the piece 1 of 1 + 3 gets 5760 / 4 = 1440.
    void pieSpans_data()
    {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QVector<int>>("spans");
        QTest::newRow("1, 3") << QList<int>{1, 3} << QVector<int>{1440, 4320};
        QTest::newRow("1, 1, 2") << QList<int>{1, 1, 2} << QVector<int>{1440, 1440, 2880};
        QTest::newRow("thirds are truncated") << QList<int>{1, 1, 1} << QVector<int>{1920, 1920, 1920};
        // 5760 / 7 is not whole: 822.86, 1645.71 and 3291.43 are each cut down. The spans add up
        // to 5758, two short of the circle.
        QTest::newRow("1, 2, 4") << QList<int>{1, 2, 4} << QVector<int>{822, 1645, 3291};
    }

    void pieSpans()
    {
        QFETCH(QList<int>, values);
        QFETCH(QVector<int>, spans);
        moxPieChart pie;
        for (int i = 0; i < values.size(); ++i)
            pie.addPiece(QString("piece %1").arg(i), values.at(i), Qt::red);
        QCOMPARE(pie.spans(), spans);
    }

    void pieIgnoresNonPositiveAndReplacesByName()
    {
        moxPieChart pie;
        pie.addPiece("coal", 3, Qt::black);
        pie.addPiece("gas", 1, Qt::blue);
        pie.addPiece("zero", 0, Qt::red);
        pie.addPiece("negative", -5, Qt::red);
        // A value that isn't positive is ignored even for a known name: gas keeps its value 1 and
        // isn't removed.
        pie.addPiece("gas", -5, Qt::red);
        QCOMPARE(pie.names(), (QStringList{"coal", "gas"}));
        QCOMPARE(pie.value("gas"), 1);
        // Adding a known name replaces value and colour but keeps the place in the order. With 1
        // and 1 the two pieces then take 2880 each.
        pie.addPiece("coal", 1, Qt::green);
        QCOMPARE(pie.names(), (QStringList{"coal", "gas"}));
        QCOMPARE(pie.value("coal"), 1);
        QCOMPARE(pie.color("coal"), QColor(Qt::green));
        QCOMPARE(pie.spans(), (QVector<int>{2880, 2880}));
        pie.clear();
        QVERIFY(pie.names().isEmpty());
        QVERIFY(isBlank(rendered(&pie)));
    }

    void pieLegendSquares()
    {
        moxPieChart pie;
        pie.resize(320, 100);
        const QColor colours[] = {QColor(200, 0, 0), QColor(0, 150, 0), QColor(0, 0, 200)};
        pie.addPiece("a", 1, colours[0]);
        pie.addPiece("b", 1, colours[1]);
        pie.addPiece("c", 2, colours[2]);
        const int f = pie.fontMetrics().height();
        const QImage image = rendered(&pie);
        // Rows are one and a half font heights apart, cut to whole pixels. With f = 16 the squares
        // start at 10, 34 and 58, leaving 8 empty pixels between them.
        const int offsets[] = {10, 10 + int(1.5 * f), 10 + int(3.0 * f)};
        for (int row = 0; row < 3; ++row) {
            // The pie takes a square of the widget's height, 100, and the legend starts 10 pixels
            // to its right, hence x = 110.
            const QRect square = moxPieChartPrivate::legendSquare(pie.rect(), row, f);
            QCOMPARE(square, QRect(110, offsets[row], f, f));
            // The square's top-left pixel holds its colour; the pixels left of and above it are empty.
            const QColor corner = QColor(image.pixel(110, offsets[row]));
            // The tolerance of 24 per channel allows for a corner pixel that is slightly blended
            // and is still far too small to confuse the three colours.
            QVERIFY2(qAbs(corner.red() - colours[row].red()) < 24 &&
                         qAbs(corner.green() - colours[row].green()) < 24 &&
                         qAbs(corner.blue() - colours[row].blue()) < 24,
                     qPrintable(corner.name()));
            QCOMPARE(qAlpha(image.pixel(109, offsets[row] + f / 2)), 0);
            QCOMPARE(qAlpha(image.pixel(110 + f / 2, offsets[row] - 1)), 0);
        }
        // The pie fills the square (0, 0, 100, 100): its centre is painted, the point right of it is not.
        QVERIFY(qAlpha(image.pixel(50, 50)) > 0);
        // x = 104 lies in the gap between the pie, which ends at 100, and the legend at 110.
        QCOMPARE(qAlpha(image.pixel(104, 50)), 0);
    }

    // The numbers are outer radius, inner radius, capsule height, capsule width and corner radius.
    // The height is the difference of the radii, 9 - 3 = 6 in the first row, and the corner is
    // half the width, cut down.
    void progressGeometry_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("20 x 20") << QSize(20, 20) << QList<int>{9, 3, 6, 2, 1};
        // The shorter side counts: 40 gives the outer radius 19, and the 64 has no effect.
        QTest::newRow("64 x 40") << QSize(64, 40) << QList<int>{19, 7, 12, 2, 1};
        // The factor changes between 32 and 33. Both sizes have a capsule height of 10, but 10 *
        // 0.35 gives a width of 3 and 10 * 0.23 a width of 2.
        QTest::newRow("32 x 32 uses 0.35") << QSize(32, 32) << QList<int>{15, 5, 10, 3, 1};
        QTest::newRow("33 x 33 uses 0.23") << QSize(33, 33) << QList<int>{16, 6, 10, 2, 1};
        QTest::newRow("100 x 100") << QSize(100, 100) << QList<int>{49, 18, 31, 7, 3};
    }

    void progressGeometry()
    {
        QFETCH(QSize, size);
        QFETCH(QList<int>, numbers);
        const auto g = moxProgressIndicatorPrivate::geometry(size);
        QCOMPARE((QList<int>{g.outerRadius, g.innerRadius, g.capsuleHeight, g.capsuleWidth, g.cornerRadius}),
                 numbers);
    }

    void progressIndicatorDefaults()
    {
        moxProgressIndicator indicator;
        QCOMPARE(indicator.animationDelay(), 40);
        QVERIFY(!indicator.isAnimated());
        QVERIFY(!indicator.isDisplayedWhenStopped());
        QCOMPARE(indicator.color(), QColor(Qt::black));
        QCOMPARE(indicator.sizeHint(), QSize(20, 20));
        QCOMPARE(indicator.heightForWidth(37), 37);
        QCOMPARE(indicator.focusPolicy(), Qt::NoFocus);
        QCOMPARE(indicator.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(indicator.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    }

    void stoppedIndicatorDrawsOnlyWhenDisplayed()
    {
        moxProgressIndicator indicator;
        indicator.resize(40, 40);
        QVERIFY(isBlank(rendered(&indicator)));
        // Setting the delay on a stopped indicator must store it without starting the animation.
        // Further down the same call on a running one must not stop it.
        indicator.setAnimationDelay(10);
        QVERIFY(!indicator.isAnimated());
        QCOMPARE(indicator.animationDelay(), 10);
        QVERIFY(isBlank(rendered(&indicator)));

        indicator.setDisplayedWhenStopped(true);
        const QImage stopped = rendered(&indicator);
        QVERIFY(!isBlank(stopped));
        // The first capsule is opaque, straight above the centre.
        QCOMPARE(qAlpha(stopped.pixel(18, 9)), 255);

        indicator.setDisplayedWhenStopped(false);
        indicator.startAnimation();
        QVERIFY(indicator.isAnimated());
        QVERIFY(!isBlank(rendered(&indicator)));
        indicator.setAnimationDelay(20);
        QVERIFY(indicator.isAnimated());
        indicator.stopAnimation();
        QVERIFY(!indicator.isAnimated());
        QVERIFY(isBlank(rendered(&indicator)));
    }

    void indicatorTurnsByThirtyDegreesPerTick()
    {
        moxProgressIndicator indicator;
        indicator.resize(40, 40);
        indicator.setColor(Qt::blue);
        indicator.setAnimationDelay(5);
        indicator.startAnimation();
        const QImage first = rendered(&indicator);
        // The timer can fire only while events are processed. QTRY_VERIFY does that and repeats
        // the comparison until the picture differs or its time runs out.
        QTRY_VERIFY(rendered(&indicator) != first);
        indicator.stopAnimation();
    }

    void anchoredBarGrip()
    {
        QWidget parent;
        parent.resize(300, 100);
        auto *bar = new moxAnchoredBar(&parent);
        bar->setGeometry(0, 0, 200, 23);
        QCOMPARE(bar->height(), 23);
        QCOMPARE(bar->sizeHint(), QSize(100, 23));
        // Without mouse tracking a widget gets no moves while no button is down, and the cursor
        // couldn't change when the pointer merely passes over the grip.
        QVERIFY(bar->hasMouseTracking());
        QVERIFY(bar->styleSheet().contains("moxAnchoredBar"));

        // 30 pixels left of the right end: no resize.
        sendMouse(bar, QEvent::MouseButtonPress, QPoint(170, 10), Qt::LeftButton);
        sendMouse(bar, QEvent::MouseMove, QPoint(210, 10), Qt::LeftButton);
        // QWIDGETSIZE_MAX is Qt's value for no limit, so the parent is untouched.
        QCOMPARE(parent.maximumWidth(), QWIDGETSIZE_MAX);
        sendMouse(bar, QEvent::MouseButtonRelease, QPoint(210, 10), Qt::NoButton);

        // In the grip: the maximum width follows the move.
        sendMouse(bar, QEvent::MouseButtonPress, QPoint(190, 10), Qt::LeftButton);
        sendMouse(bar, QEvent::MouseMove, QPoint(230, 10), Qt::LeftButton);
        // The parent is 300 wide and the pointer went from 190 to 230, so the limit is 300 + 40 =
        // 340. The move back to 150 gives 300 - 40 = 260.
        QCOMPARE(parent.maximumWidth(), 340);
        QCOMPARE(bar->cursor().shape(), Qt::SplitHCursor);
        sendMouse(bar, QEvent::MouseMove, QPoint(150, 10), Qt::LeftButton);
        QCOMPARE(parent.maximumWidth(), 260);
        // The cursor depends on where the pointer is, not on the drag: 150 is outside the grip, so
        // the arrow returns although the width still follows.
        QCOMPARE(bar->cursor().shape(), Qt::ArrowCursor);
        sendMouse(bar, QEvent::MouseButtonRelease, QPoint(150, 10), Qt::NoButton);

        // After the release a move changes nothing.
        sendMouse(bar, QEvent::MouseMove, QPoint(199, 10), Qt::NoButton);
        QCOMPARE(parent.maximumWidth(), 260);
        QCOMPARE(bar->cursor().shape(), Qt::SplitHCursor);
    }

    void anchoredBarDragDisabled()
    {
        QWidget parent;
        parent.resize(300, 100);
        auto *bar = new moxAnchoredBar(&parent);
        bar->setGeometry(0, 0, 200, 23);
        bar->setDragEnabled(false);
        // The press counts even while dragging is disabled; only the moves have no effect. Once
        // dragging is enabled, the next move is measured from this press: 300 + (220 - 190) = 330.
        sendMouse(bar, QEvent::MouseButtonPress, QPoint(190, 10), Qt::LeftButton);
        sendMouse(bar, QEvent::MouseMove, QPoint(230, 10), Qt::LeftButton);
        QCOMPARE(parent.maximumWidth(), QWIDGETSIZE_MAX);
        bar->setDragEnabled(true);
        sendMouse(bar, QEvent::MouseMove, QPoint(220, 10), Qt::LeftButton);
        QCOMPARE(parent.maximumWidth(), 330);
    }

    void anchoredBarWithoutParentIgnoresTheGrip()
    {
        moxAnchoredBar bar;
        bar.resize(200, 23);
        sendMouse(&bar, QEvent::MouseButtonPress, QPoint(190, 10), Qt::LeftButton);
        sendMouse(&bar, QEvent::MouseMove, QPoint(230, 10), Qt::LeftButton);
        // The grip resizes the parent. Without one there is nothing to resize, and the bar must
        // not limit itself instead.
        QCOMPARE(bar.maximumWidth(), QWIDGETSIZE_MAX);
    }

    void slimVerticalSplitterDrawsOneGreyLine()
    {
        moxSplitter splitter(nullptr, true);
        QVERIFY(splitter.isSlim());
        splitter.addWidget(new QWidget);
        splitter.addWidget(new QWidget);
        splitter.addWidget(new QWidget);
        // The orientation changes after the widgets were added, so the handles that exist by then
        // have to follow it.
        splitter.setOrientation(Qt::Vertical);
        splitter.resize(120, 300);
        splitter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splitter));
        const QImage image = splitter.grab().toImage();
        const QRgb grey = qRgb(145, 145, 145);
        QList<int> greyRows;
        for (int y = 0; y < image.height(); ++y) {
            int count = 0;
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == grey;
            // A row has to be grey over its full width or not at all; a partly grey row fails the
            // test at once.
            if (count == image.width())
                greyRows << y;
            else
                QCOMPARE(count, 0);
        }
        // Three widgets have two gaps between them, so two lines are expected.
        QCOMPARE(greyRows.size(), 2);
        // Handle 0 lies before the first widget and is hidden by QSplitter, so the loop starts at
        // 1 and handle i matches line i - 1.
        for (int i = 1; i < splitter.count(); ++i) {
            QSplitterHandle *handle = splitter.handle(i);
            QVERIFY(qobject_cast<moxSplitterHandle *>(handle));
            QCOMPARE(handle->height(), 1);
            QCOMPARE(greyRows.at(i - 1), handle->y());
        }
    }

    void handleSizeHints()
    {
        moxSplitter slim(nullptr, true);
        moxSplitter wide(nullptr, false);
        for (moxSplitter *splitter : {&slim, &wide}) {
            splitter->addWidget(new QWidget);
            splitter->addWidget(new QWidget);
        }
        // A plain Qt handle on the same splitter gives the size to compare with, so the test
        // doesn't depend on the style's handle width. It is a temporary and is gone after this
        // line.
        const QSize base = QSplitterHandle(Qt::Vertical, &wide).sizeHint();
        QCOMPARE(slim.handle(1)->sizeHint().width(), 1);
        slim.setOrientation(Qt::Vertical);
        wide.setOrientation(Qt::Vertical);
        QCOMPARE(slim.handle(1)->sizeHint().height(), 1);
        // The handle that isn't slim adds 3 pixels in height to the plain one, while the slim one
        // is 1 pixel thick in either orientation.
        QCOMPARE(wide.handle(1)->sizeHint(), base + QSize(0, 3));
    }
};

QTEST_MAIN(tst_moxSmallWidgets)
#include "tst_moxSmallWidgets.moc"
