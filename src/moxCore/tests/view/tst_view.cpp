/*
 * Checks what views and their animator, navigator and interactor plug-ins do by default: the state
 * they start with, how they count references, and which lines they log. Tests mostly attach
 * plug-ins made with new to a view on the stack, then read them back by identifier. A
 * moxCoreLogCapture gathers the log from the moment it is built, so its place in a test decides
 * which calls are checked. Released plug-ins are deleted through posted events, so a test must
 * flush those before it can see a QPointer turn null.
 */
#include "../moxCoreLogCapture.h"
#include "viewFixtures.h"

#include <moxCore/moxAbstractData>
#include <moxCore/moxSmartPointer>

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace {

// Test functions do not return to an event loop between steps, so a deleteLater() would stay
// queued. Naming the DeferredDelete type makes Qt deliver these events now, and the null receiver
// covers the objects of this thread.
void deletePending()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Gives the exact text to compare with. The class name is "testView" for a testView, but
// "moxAbstractViewInteractor" for a testInteractor, since the plug-in template has no meta-object
// of its own.
QString defaultLine(const QString &signature, const QString &className)
{
    return "DEBUG - Using default implementation of " + signature + " for " + className;
}

// Strips white space at the ends of each line only; padding inside a line, as in "WARN  - ", must
// still match.
QStringList trimmed(const QStringList &lines)
{
    QStringList result;
    for (const QString &line : lines)
        result << line.trimmed();
    return result;
}

} // namespace

// One row of defaultLines_data() holds such a call; the view is handed in later, when the row
// runs.
typedef std::function<void(moxAbstractView &)> viewCall;
// QtTest stores column values by meta-type, so addColumn() and QFETCH need this declaration.
Q_DECLARE_METATYPE(viewCall)

class tst_view : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void newPluginsAreBlank();
    void pluginDataIsRetained();
    void outputDefaults();
    void copiedInteractorKeepsState();

    void defaultLines_data();
    void defaultLines();
    void stereoAndClose();
    void widgetShortcuts();

    void enableSetsViewExceptForNavigators();
    void unknownNamesChangeNothing();
    void sameIdentifierReplaces();
    void emptyIdentifierRefused();
    void setDataReachesEnabledPlugins();
    void copyBetweenViews();
    void cloneSharesPlugins();
    void destructionReleasesPlugins();
    void streamWritesIdentifier();
};

// QtTest runs this after each test function and each data row, so deletions queued by one test do
// not happen in the middle of the next.
void tst_view::cleanup()
{
    deletePending();
}

void tst_view::newPluginsAreBlank()
{
    testAnimator animator;
    testNavigator navigator;
    testInteractor interactor;
    QVERIFY(!animator.enabled() && !animator.data() && !animator.view());
    QVERIFY(!navigator.enabled() && !navigator.data() && !navigator.view());
    QVERIFY(!interactor.enabled() && !interactor.data() && !interactor.view());
    QVERIFY(!animator.parent() && !navigator.parent() && !interactor.parent());
}

// Follows the reference count of the data: the local smart pointer holds one reference and the
// plug-in adds one while it keeps the data.
void tst_view::pluginDataIsRetained()
{
    moxSmartPointer<moxAbstractData> first(new moxAbstractData);
    moxSmartPointer<moxAbstractData> second(new moxAbstractData);
    {
        testInteractor interactor;
        interactor.setData(first);
        QCOMPARE(first->count(), 2);
        // Setting the same data again must leave the count at 2: one reference per plug-in,
        // however often it is set.
        interactor.setData(first);
        QCOMPARE(first->count(), 2);
        interactor.setData(second);
        QCOMPARE(first->count(), 1);
        QCOMPARE(second->count(), 2);
        QCOMPARE(interactor.data(), second.data());
    }
    // The interactor went out of scope above, and its destructor gave back its reference.
    QCOMPARE(second->count(), 1);

    testAnimator animator;
    animator.setData(first);
    QCOMPARE(first->count(), 2);
    // Null is a valid argument: it releases the held data and leaves the plug-in without any.
    animator.setData(nullptr);
    QCOMPARE(first->count(), 1);
    QVERIFY(!animator.data());
}

// The defaults differ by kind: the navigator's log nothing, while the interactor's and the
// animator's start() report themselves.
void tst_view::outputDefaults()
{
    moxCoreLogCapture log;
    testNavigator navigator;
    QVERIFY(!navigator.output());
    QVERIFY(!navigator.output(1));
    QVERIFY(!navigator.output(1, 2));
    navigator.predraw();
    navigator.draw();
    navigator.postdraw();
    // This also proves the log empty before the interactor is used, so the list compared below
    // holds its three lines alone, in call order.
    QVERIFY(log.messages().isEmpty());

    testInteractor interactor;
    QVERIFY(!interactor.output(1));
    interactor.setData(nullptr, 1, 2);
    interactor.draw();
    QCOMPARE(
        trimmed(log.messages()),
        QStringList()
            << defaultLine("virtual moxAbstractData* moxAbstractViewInteractor::output(int)",
                           "moxAbstractViewInteractor")
            << defaultLine("virtual void moxAbstractViewInteractor::setData(moxAbstractData*, int, int)",
                           "moxAbstractViewInteractor")
            << defaultLine("virtual void moxAbstractViewInteractor::draw()", "moxAbstractViewInteractor"));

    testAnimator animator;
    animator.start();
    // The capture still holds the interactor's lines, so just the last one is looked at.
    QVERIFY(trimmed(log.messages()).last().contains("virtual void moxAbstractViewAnimator::start()"));
}

// A copied interactor takes over the enabled flag, the data and the view, but not the reference
// count, which belongs to the object itself.
void tst_view::copiedInteractorKeepsState()
{
    moxSmartPointer<moxAbstractData> data(new moxAbstractData);
    testView view;
    testInteractor interactor;
    interactor.enable();
    interactor.setData(data);
    interactor.setView(&view);

    testInteractor copy(interactor);
    QVERIFY(copy.enabled());
    QCOMPARE(copy.data(), data.data());
    QCOMPARE(copy.view(), static_cast<moxAbstractView *>(&view));
    // Three holders: the local smart pointer, the original and the copy. A copy that took the bare
    // pointer without retaining it would leave 2 here and release once too often later.
    QCOMPARE(data->count(), 3);
    QCOMPARE(copy.count(), 0);
}

// Pairs a call on a view with the signature its base implementation must log. The text has to
// match the declaration to the letter, so a changed parameter type or const needs a change here
// too.
void tst_view::defaultLines_data()
{
    QTest::addColumn<viewCall>("call");
    QTest::addColumn<QString>("signature");

    QTest::newRow("content") << viewCall([](moxAbstractView &v) { v.content(); })
                             << "virtual QString moxAbstractView::content() const";
    QTest::newRow("link") << viewCall([](moxAbstractView &v) { v.link(nullptr); })
                          << "virtual void moxAbstractView::link(moxAbstractView*)";
    // QVERIFY in a lambda returns from the lambda alone; the failure is still recorded, and
    // defaultLines() goes on to compare the log.
    QTest::newRow("data(int)") << viewCall([](moxAbstractView &v) { QVERIFY(!v.data(2)); })
                               << "virtual void* moxAbstractView::data(int)";
    QTest::newRow("widget") << viewCall([](moxAbstractView &v) { QVERIFY(!v.widget()); })
                            << "virtual QWidget* moxAbstractView::widget()";
    QTest::newRow("setData with input") << viewCall([](moxAbstractView &v) { v.setData(nullptr, 3); })
                                        << "virtual void moxAbstractView::setData(moxAbstractData*, int)";
    QTest::newRow("background") << viewCall([](moxAbstractView &v) { v.setBackgroundColor(0.5, 0.5, 0.5); })
                                << "virtual void moxAbstractView::setBackgroundColor(double, double, double)";
    QTest::newRow("head orientation")
        << viewCall([](moxAbstractView &v) { v.setHeadOrientation(moxQuaternion<double>(0, 0, 0, 1)); })
        << "virtual void moxAbstractView::setHeadOrientation(moxQuaternion<double>)";
    QTest::newRow("lower right") << viewCall([](moxAbstractView &v) {
        v.setLowerRight(moxVector3D<double>(1, 2, 3));
    }) << "virtual void moxAbstractView::setLowerRight(moxVector3D<double>)";
}

// The capture is built after the view, so construction is left out of the comparison. The
// one-element list demands exactly one line per call.
void tst_view::defaultLines()
{
    QFETCH(viewCall, call);
    QFETCH(QString, signature);
    testView view;
    moxCoreLogCapture log;
    call(view);
    QCOMPARE(trimmed(log.messages()), QStringList{defaultLine(signature, "testView")});
}

void tst_view::stereoAndClose()
{
    // Built before the view, so that constructing it must be silent too, like the calls that
    // follow.
    moxCoreLogCapture log;
    testView view;
    QVERIFY(!view.stereo());
    view.setStereo(true);
    QVERIFY(view.stereo());
    QSignalSpy closed(&view, &moxAbstractView::closed);
    view.close();
    QCOMPARE(closed.count(), 1);
    view.initialize();
    view.uninitialize();
    QVERIFY(log.messages().isEmpty());
}

// Shows both cases of show() and resize(): a view without a widget survives them and logs two
// lines in all, and a view with one passes them on to it.
void tst_view::widgetShortcuts()
{
    {
        moxCoreLogCapture log;
        testView view;
        view.show();
        view.resize(10, 10);
        QCOMPARE(log.messages().size(), 2);
    }
    widgetView view;
    view.resize(123, 45);
    QCOMPARE(view.widget()->size(), QSize(123, 45));
    view.show();
    QVERIFY(view.widget()->isVisible());
}

void tst_view::enableSetsViewExceptForNavigators()
{
    testView view;
    view.addAnimator(new testAnimator("a"));
    view.addNavigator(new testNavigator("n"));
    view.addInteractor(new testInteractor("i"));
    // Adding a plug-in does not enable it.
    QVERIFY(!view.animator("a")->enabled());

    view.enableAnimator("a");
    view.enableNavigator("n");
    view.enableInteractor("i");
    QVERIFY(view.animator("a")->enabled());
    QVERIFY(view.navigator("n")->enabled());
    QVERIFY(view.interactor("i")->enabled());
    QCOMPARE(view.animator("a")->view(), static_cast<moxAbstractView *>(&view));
    QCOMPARE(view.interactor("i")->view(), static_cast<moxAbstractView *>(&view));
    // An enabled navigator still has no view, unlike the animator and the interactor; code that
    // reads view() on a navigator must expect null.
    QVERIFY(!view.navigator("n")->view());

    view.disableAnimator("a");
    view.disableNavigator("n");
    view.disableInteractor("i");
    QVERIFY(!view.animator("a")->enabled());
    QVERIFY(!view.navigator("n")->enabled());
    QVERIFY(!view.interactor("i")->enabled());
}

// Unknown names are harmless, but only enabling logs them: one line for the animator, none for the
// three disable calls, then one each for navigator and interactor, which makes 3.
void tst_view::unknownNamesChangeNothing()
{
    testView view;
    view.addAnimator(new testAnimator("a"));
    moxCoreLogCapture log;
    view.enableAnimator("b");
    QCOMPARE(log.messages().size(), 1);
    QVERIFY2(log.messages().first().contains("has no such animator:"), qPrintable(log.messages().first()));
    QVERIFY(log.messages().first().contains("testView"));
    view.disableAnimator("b");
    view.disableNavigator("b");
    view.disableInteractor("b");
    QCOMPARE(log.messages().size(), 1);
    view.enableNavigator("b");
    view.enableInteractor("b");
    QCOMPARE(log.messages().size(), 3);
    QVERIFY(!view.animator("a")->enabled());
    QVERIFY(!view.animator("b") && !view.navigator("b") && !view.interactor("b"));
}

// The view is the sole holder of the first animator, with a count of 1. Adding another under the
// same identifier releases it, and the QPointer shows its deletion once the queue is flushed.
void tst_view::sameIdentifierReplaces()
{
    testView view;
    QPointer<testAnimator> first = new testAnimator("a");
    testAnimator *second = new testAnimator("a");
    view.addAnimator(first);
    QCOMPARE(first->count(), 1);
    view.addAnimator(second);
    QCOMPARE(view.animators(), QList<moxAbstractViewAnimator *>{second});
    QCOMPARE(view.animator("a"), static_cast<moxAbstractViewAnimator *>(second));
    deletePending();
    QVERIFY(first.isNull());
}

// Plug-ins on the stack are usable here because a refused plug-in is not retained. Had the view
// taken a reference, its later release would schedule deletion of a stack object.
void tst_view::emptyIdentifierRefused()
{
    testView view;
    testAnimator animator("");
    testNavigator navigator("");
    testInteractor interactor("");
    moxCoreLogCapture log;
    view.addAnimator(&animator);
    view.addNavigator(&navigator);
    view.addInteractor(&interactor);
    // A null plug-in is refused as well and accounts for the fourth line, whose text is not
    // compared.
    view.addAnimator(nullptr);
    QVERIFY(view.animators().isEmpty() && view.navigators().isEmpty() && view.interactors().isEmpty());
    QCOMPARE(animator.count(), 0);
    const QStringList lines = trimmed(log.messages());
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), QString("DEBUG - No identifier specified for animator. Not add to \"testView\""));
    QCOMPARE(lines.at(1), QString("DEBUG - No identifier specified for navigator. Not add to \"testView\""));
    QCOMPARE(lines.at(2), QString("DEBUG - No identifier specified for interactor. Not add to \"testView\""));
}

// Gives six plug-ins the former data first, so that an untouched plug-in can be told from one that
// was set to null.
void tst_view::setDataReachesEnabledPlugins()
{
    moxSmartPointer<moxAbstractData> former(new moxAbstractData);
    moxSmartPointer<moxAbstractData> data(new moxAbstractData);
    testView view;
    for (const char *name : {"on", "off"}) {
        view.addAnimator(new testAnimator(name));
        view.addNavigator(new testNavigator(name));
        view.addInteractor(new testInteractor(name));
        view.animator(name)->setData(former);
        view.navigator(name)->setData(former);
        view.interactor(name)->setData(former);
    }
    view.enableAnimator("on");
    view.enableNavigator("on");
    view.enableInteractor("on");

    view.setData(data);
    QCOMPARE(view.animator("on")->data(), data.data());
    QCOMPARE(view.interactor("on")->data(), data.data());
    QCOMPARE(view.animator("off")->data(), former.data());
    QCOMPARE(view.interactor("off")->data(), former.data());
    // Navigators are left out of setData() even when enabled.
    QCOMPARE(view.navigator("on")->data(), former.data());
}

// Copying between views of one class replaces the target's plug-ins, "mine" included, with the
// source's own objects, not duplicates of them. Stereo is not carried over.
void tst_view::copyBetweenViews()
{
    testView source;
    source.addAnimator(new testAnimator("a"));
    source.addNavigator(new testNavigator("n"));
    source.setStereo(true);

    testView same;
    same.addAnimator(new testAnimator("mine"));
    same.copy(source);
    QCOMPARE(same.animators(), source.animators());
    QCOMPARE(same.navigators(), source.navigators());
    QVERIFY(!same.stereo());
    // Both views hold the same animator, hence 2.
    QCOMPARE(source.animator("a")->count(), 2);

    otherView other;
    other.addAnimator(new testAnimator("mine"));
    moxCoreLogCapture log(moxLog::Warn);
    other.copy(source);
    QCOMPARE(trimmed(log.messages()),
             QStringList{"WARN  - Other is not of same type than this, slicing is occuring."});
    // With another class the copy stops at the warning and the target keeps what it had.
    QCOMPARE(other.animators().size(), 1);
    QVERIFY(other.animator("mine"));
}

// A clone shares the plug-in objects as copy() does, but takes the stereo flag too.
void tst_view::cloneSharesPlugins()
{
    testView view;
    view.addAnimator(new testAnimator("b"));
    view.addAnimator(new testAnimator("a"));
    view.addInteractor(new testInteractor("i"));
    view.setStereo(true);
    moxAbstractView *clone = static_cast<moxAbstractView *>(view.clone());
    QCOMPARE(clone->animators(), view.animators());
    QCOMPARE(clone->interactors(), view.interactors());
    QCOMPARE(clone->navigators(), view.navigators());
    // Added as "b" then "a", yet "a" comes first: the list is ordered by identifier, not by
    // insertion.
    QCOMPARE(view.animators().first()->identifier(), QString("a"));
    QVERIFY(clone->stereo());
    // A new clone has no holder, so the caller owns it and may delete it directly.
    QCOMPARE(clone->count(), 0);
    delete clone;
    // Deleting the clone gave back its reference only; the original view still holds the animator.
    QCOMPARE(view.animator("a")->count(), 1);
}

// A view releases its plug-ins instead of deleting them. With the holder "kept" goes from 2 to 1
// and lives on; "dropped" goes from 1 to 0 and is deleted.
void tst_view::destructionReleasesPlugins()
{
    QPointer<testAnimator> kept = new testAnimator("kept");
    QPointer<testNavigator> dropped = new testNavigator("dropped");
    moxSmartPointer<moxAbstractViewAnimator> holder(kept.data());
    {
        testView view;
        view.addAnimator(kept);
        view.addNavigator(dropped);
    }
    deletePending();
    QVERIFY(dropped.isNull());
    QVERIFY(!kept.isNull());
    QCOMPARE(kept->count(), 1);
}

void tst_view::streamWritesIdentifier()
{
    testView view;
    QString text;
    // The temporary QDebug writes its buffer to the string when it is destroyed at the end of the
    // statement, so the text can be read on the next line.
    QDebug(&text) << view << "next";
    QVERIFY2(text.startsWith("\"testView\" next"), qPrintable(text));
    text.clear();
    // A pointer to a view prints the identifier as well, not an address.
    QDebug(&text) << &view;
    QVERIFY2(text.startsWith("\"testView\" "), qPrintable(text));
}

QTEST_MAIN(tst_view)
#include "tst_view.moc"
