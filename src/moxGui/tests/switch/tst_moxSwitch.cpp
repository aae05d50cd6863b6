/*
 * Drives a moxSwitch through direct calls and mouse events, then reads the outcome from two sides:
 * isOn and the toggled signal on the widget, and the knob's position inside the loaded QML scene.
 * The helpers find scene items by object name, so those names are part of what the tests depend
 * on. Because the knob's travel is animated, tests that measure or grab it first wait until it
 * rests. Those that send mouse input also show the window and wait until it is exposed.
 */
#include <moxGui/moxSwitch>

#include <QApplication>
#include <QEasingCurve>
#include <QMouseEvent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace {

// Gives null both when no scene is loaded and when no item carries that object name. The helpers
// below use the result directly, so they need a loaded scene.
QQuickItem *part(moxSwitch &widget, const char *name)
{
    return widget.rootObject() ? widget.rootObject()->findChild<QQuickItem *>(name) : nullptr;
}

qreal knobX(moxSwitch &widget)
{
    return part(widget, "knob")->x();
}

// Waits until the knob stands still at the end that matches the state.
bool atRest(moxSwitch &widget)
{
    QQuickItem *knob = part(widget, "knob");
    QQuickItem *groove = part(widget, "background");
    // With a groove of 39 px and a knob of 19 px, the "on" end is 39 - 19 = 20.
    const qreal end = widget.isOn() ? groove->width() - knob->width() : 0;
    // The wait keeps processing events, which lets the animation advance; after 2 seconds it gives
    // up and returns false.
    return QTest::qWaitFor([&]() { return knob->x() == end; }, 2000);
}

QPoint knobCentre(moxSwitch &widget)
{
    QQuickItem *knob = part(widget, "knob");
    // For a 19 px knob resting at x = 20 this is 20 + 9.5, cut to 29; at the "off" end it is 9.
    return QPoint(int(knob->x() + knob->width() / 2), int(knob->y() + knob->height() / 2));
}

void send(moxSwitch &widget, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    // No button causes a move, so the held button travels only in buttons. A press or release
    // names the left button as its cause.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget.mapToGlobal(pos), button, buttons, Qt::NoModifier);
    // sendEvent delivers at once, so the switch has handled the event when this returns.
    QApplication::sendEvent(&widget, &event);
}

// Presses at from, moves by the steps with the button held, and releases where the moves end; gives the
// knob's x just before the release.
qreal drag(moxSwitch &widget, QPoint from, const QList<int> &steps)
{
    send(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
    QPoint at = from;
    for (int dx : steps) {
        at += QPoint(dx, 0);
        // Lets pending events run between moves, so the scene can follow the pointer step by step.
        QTest::qWait(10);
        send(widget, QEvent::MouseMove, at, Qt::LeftButton);
    }
    // Read before the release, because the release may start the knob's travel to an end.
    const qreal x = knobX(widget);
    send(widget, QEvent::MouseButtonRelease, at, Qt::NoButton);
    return x;
}

QImage picture(moxSwitch &widget)
{
    return widget.grabFramebuffer();
}

} // namespace

class tst_moxSwitch : public QObject
{
    Q_OBJECT

private slots:
    void sceneLoadsAtGrooveSize()
    {
        moxSwitch widget;
        // No event loop has run yet, so the scene has to be ready as soon as the constructor
        // returns.
        QCOMPARE(widget.status(), QQuickWidget::Ready);
        QVERIFY(part(widget, "knob"));
        QCOMPARE(widget.size(), QSize(39, 21));
        QVERIFY(widget.testAttribute(Qt::WA_AlwaysStackOnTop));
    }

    void onAfterConstructionWithoutSignal()
    {
        moxSwitch widget;
        QSignalSpy spy(&widget, &moxSwitch::toggled);
        QVERIFY(widget.isOn());
        // The wait also runs the event loop, so a signal sent late, after construction, would
        // still be counted below.
        QVERIFY(atRest(widget));
        QCOMPARE(knobX(widget), 39.0 - 19.0);
        QCOMPARE(spy.count(), 0);
    }

    void toggleTwiceEmitsFalseThenTrue()
    {
        moxSwitch widget;
        QSignalSpy spy(&widget, &moxSwitch::toggled);
        widget.toggle();
        QVERIFY(!widget.isOn());
        widget.toggle();
        QVERIFY(widget.isOn());
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), false);
        QCOMPARE(spy.at(1).at(0).toBool(), true);
    }

    void knobTravelsWithInOutQuadOver200ms()
    {
        moxSwitch widget;
        QVERIFY(atRest(widget));
        const QList<QObject *> transitions = widget.rootObject()->findChildren<QObject *>();
        QObject *animation = nullptr;
        // The animation type is private to Qt Quick, so it is found by class name. A prefix is
        // compared because QML may append a suffix to the name of a type it extends.
        for (QObject *object : transitions)
            if (QByteArray(object->metaObject()->className()).startsWith("QQuickNumberAnimation"))
                animation = object;
        QVERIFY(animation);
        QCOMPARE(animation->property("duration").toInt(), 200);
        QCOMPARE(animation->property("easing").value<QEasingCurve>().type(), QEasingCurve::InOutQuad);
    }

    void clicksToggleOnce_data()
    {
        QTest::addColumn<bool>("onKnob");
        QTest::newRow("groove") << false;
        QTest::newRow("knob") << true;
    }

    void clicksToggleOnce()
    {
        QFETCH(bool, onKnob);
        moxSwitch widget;
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QVERIFY(atRest(widget));
        QSignalSpy spy(&widget, &moxSwitch::toggled);
        // While "on", the knob covers x from 20 to 39, so (8, 10) hits bare groove. Once "off" it
        // covers 0 to 19, and (30, 10) is bare in turn.
        const QPoint at = onKnob ? knobCentre(widget) : QPoint(8, 10);
        QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), false);
        QVERIFY(atRest(widget));
        QCOMPARE(knobX(widget), 0.0);

        // Back from "off" with a click on the same part.
        const QPoint again = onKnob ? knobCentre(widget) : QPoint(30, 10);
        QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, again);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toBool(), true);
    }

    void dragPartWayToggles()
    {
        moxSwitch widget;
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QVERIFY(atRest(widget));
        QSignalSpy spy(&widget, &moxSwitch::toggled);
        // The pointer moves 16 px left, less than the knob's full travel of 20, so the knob must
        // be caught between the ends. The release then has to carry it the rest of the way to 0.
        const qreal released = drag(widget, knobCentre(widget), {-4, -4, -4, -4});
        QVERIFY(released > 0 && released < 20);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), false);
        QVERIFY(atRest(widget));
        QCOMPARE(knobX(widget), 0.0);
    }

    void dragBackToOwnEndDoesNothing()
    {
        moxSwitch widget;
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QVERIFY(atRest(widget));
        QSignalSpy spy(&widget, &moxSwitch::toggled);
        // The moves add up to -16 + 20 = 4 px right of the start. The overshoot brings the knob
        // surely back to its own end, where it must stop at 20 instead of following the pointer
        // further.
        QCOMPARE(drag(widget, knobCentre(widget), {-4, -4, -4, -4, 4, 4, 4, 4, 4}), 20.0);
        QCOMPARE(spy.count(), 0);
        QVERIFY(widget.isOn());
        QCOMPARE(knobX(widget), 20.0);
    }

    void labelSetAfterConstructionShows()
    {
        moxSwitch widget;
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QVERIFY(atRest(widget));
        // Taken at rest, so that a moving knob cannot account for the difference found later.
        const QImage plain = picture(widget);
        widget.setLeftLabel("I");
        widget.setRightLabel("O");
        QCOMPARE(part(widget, "l_label")->property("text").toString(), QString("I"));
        QCOMPARE(part(widget, "r_label")->property("text").toString(), QString("O"));
        QTRY_VERIFY(picture(widget) != plain);
    }

    void picturesSetAfterConstructionShow()
    {
        moxSwitch widget;
        widget.setForeground("pixmaps/moxLedRed.png");
        widget.setBackground("pixmaps/mox-tag_bg.png");
        // Retried, since new pictures need not be in place when the setters return. The widget
        // takes the size of its new background, 200 by 24, instead of the groove's.
        QTRY_COMPARE(part(widget, "knob")->property("sourceSize").toSize(), QSize(16, 16));
        QTRY_COMPARE(widget.size(), QSize(200, 24));
    }

    void emptyLabelsShowOnlyGrooveAndKnob()
    {
        moxSwitch widget;
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QVERIFY(atRest(widget));
        const QImage image = picture(widget);
        // The groove's rounded corner is left transparent; the knob is drawn at the right end.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        // With the knob resting at x = 20, pixel 29 is its middle column.
        QVERIFY(qAlpha(image.pixel(29, 10)) > 0);
        QCOMPARE(part(widget, "l_label")->property("text").toString(), QString());
    }
};

// Supplies a main with a QApplication, which widgets need. The include that follows brings in the
// meta-object code for the test class declared in this source.
QTEST_MAIN(tst_moxSwitch)
#include "tst_moxSwitch.moc"
