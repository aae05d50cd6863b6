/*
 * Pins down what subclasses can expect of the process base class: run() turns the return code of
 * update() into a success or failure signal, cancel() calls a hook and then signals, and the
 * default implementations log their own signature. fixedProcess plays the subclass, with a chosen
 * return code and records that the tests read back. Spies and log captures are opened before the
 * call under test, because they see only what happens while they exist. Each test builds its own
 * process, so the functions do not depend on their order.
 */
#include "../moxCoreLogCapture.h"

#include <moxCore/moxAbstractProcess>

#include <QSignalSpy>
#include <QTest>

#include <functional>

typedef std::function<void(moxAbstractProcess &)> processCall;
// A data column can only hold a type known to the meta-type system, and the alias gives the macro
// a simple name for it.
Q_DECLARE_METATYPE(processCall)

// A process whose update returns a chosen code and records its cancel hook.
class fixedProcess : public moxAbstractProcess
{
    Q_OBJECT

public:
    explicit fixedProcess(int code) : code(code) {}
    int update() override
    {
        ++updates;
        return code;
    }
    // Appends to the same list as the slot in cancelCallsTheHookBeforeTheSignal(), so the order of
    // hook and signal can be read from it.
    void onCanceled() override { events << "hook"; }
    // This name appears in the default log lines and in the debug stream output that the tests
    // compare.
    QString identifier() const override { return QStringLiteral("fixedProcess"); }

    int code;
    // Lets a test see that run() calls update() once and no more.
    int updates = 0;
    QStringList events;
};

class tst_moxAbstractProcess : public QObject
{
    Q_OBJECT

private slots:
    // Only 0 is success: 3 and -1 both give one failure signal, so the sign carries no meaning.
    // run() still hands the code back unchanged.
    void runReportsTheResultOfUpdate_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("successes");
        QTest::addColumn<int>("failures");
        QTest::newRow("zero is success") << 0 << 1 << 0;
        QTest::newRow("positive is failure") << 3 << 0 << 1;
        QTest::newRow("negative is failure") << -1 << 0 << 1;
    }
    void runReportsTheResultOfUpdate()
    {
        QFETCH(int, code);
        QFETCH(int, successes);
        QFETCH(int, failures);
        fixedProcess process(code);
        QSignalSpy success(&process, &moxAbstractProcess::success);
        QSignalSpy failure(&process, &moxAbstractProcess::failure);
        QCOMPARE(process.run(), code);
        QCOMPARE(success.count(), successes);
        QCOMPARE(failure.count(), failures);
        QCOMPARE(process.updates, 1);
    }

    // The base class can be created and run as it is. Its update() logs a Debug line and run()
    // reports failure, so a subclass that forgets to override update() does not pass as
    // successful.
    void runWithoutUpdateFails()
    {
        moxAbstractProcess process;
        QSignalSpy failure(&process, &moxAbstractProcess::failure);
        moxCoreLogCapture capture;
        QCOMPARE(process.run(), 1);
        QCOMPARE(failure.count(), 1);
        // The captured line keeps the blank that the log stream puts after its last item, hence
        // the space at the end of the expected text.
        QCOMPARE(capture.messages(), QStringList{"DEBUG - Using default implementation of virtual int "
                                                 "moxAbstractProcess::update() for moxAbstractProcess "});
    }

    // Checks the order in two ways: with an overridden hook through a shared list, and with the
    // default hook through the log line it leaves behind.
    void cancelCallsTheHookBeforeTheSignal()
    {
        fixedProcess process(0);
        // Sender and receiver live in one thread, so the slot runs inside cancel() and the list is
        // complete when that returns.
        connect(&process, &moxAbstractProcess::canceled, this, [&process] { process.events << "signal"; });
        process.cancel();
        QCOMPARE(process.events, (QStringList{"hook", "signal"}));

        moxAbstractProcess base;
        moxCoreLogCapture capture;
        QStringList order;
        // Stores how many lines are logged when the signal arrives: 1 means the default
        // onCanceled() has already run, 0 would mean the signal came first.
        connect(&base, &moxAbstractProcess::canceled, this,
                [&order, &capture] { order << QString::number(capture.messages().size()); });
        base.cancel();
        QCOMPARE(order, QStringList{"1"});
        QCOMPARE(capture.messages(), QStringList{"DEBUG - Using default implementation of virtual void "
                                                 "moxAbstractProcess::onCanceled() for moxAbstractProcess "});
    }

    // Each row pairs a signature, used as the row name, with a call meant to reach exactly that
    // overload. The name must match the logged signature to the character, blanks included,
    // because the expected line is built from it.
    void defaultsLogTheirSignature_data()
    {
        QTest::addColumn<processCall>("call");
        int i = 0;
        qlonglong l = 0;
        double x = 0;
        // The processCall parameter converts each lambda to the column's type; a lambda streamed
        // directly would have a type of its own and not fit the column.
        auto row = [](const char *signature, processCall call) { QTest::newRow(signature) << call; };
        row("virtual bool moxAbstractProcess::read(const QString&)", [](moxAbstractProcess &p) { p.read(QString()); });
        row("virtual bool moxAbstractProcess::read(const QStringList&)",
            [](moxAbstractProcess &p) { p.read(QStringList()); });
        row("virtual bool moxAbstractProcess::write(const QString&)", [](moxAbstractProcess &p) { p.write(QString()); });
        row("virtual bool moxAbstractProcess::write(const QStringList&)",
            [](moxAbstractProcess &p) { p.write(QStringList()); });
        row("virtual void moxAbstractProcess::setParameter(int)", [](moxAbstractProcess &p) { p.setParameter(1); });
        row("virtual void moxAbstractProcess::setParameter(int, int)",
            [](moxAbstractProcess &p) { p.setParameter(1, 2); });
        row("virtual void moxAbstractProcess::setParameter(int, int, int)",
            [](moxAbstractProcess &p) { p.setParameter(1, 2, 3); });
        row("virtual void moxAbstractProcess::setParameter(int*)", [&i](moxAbstractProcess &p) { p.setParameter(&i); });
        row("virtual void moxAbstractProcess::setParameter(int*, int)",
            [&i](moxAbstractProcess &p) { p.setParameter(&i, 1); });
        row("virtual void moxAbstractProcess::setParameter(int*, int, int)",
            [&i](moxAbstractProcess &p) { p.setParameter(&i, 1, 2); });
        // The cast selects the qlonglong overload; a plain 1 would go to the int one.
        row("virtual void moxAbstractProcess::setParameter(qlonglong)",
            [](moxAbstractProcess &p) { p.setParameter(qlonglong(1)); });
        row("virtual void moxAbstractProcess::setParameter(qlonglong, int)",
            [](moxAbstractProcess &p) { p.setParameter(qlonglong(1), 2); });
        row("virtual void moxAbstractProcess::setParameter(qlonglong, int, int)",
            [](moxAbstractProcess &p) { p.setParameter(qlonglong(1), 2, 3); });
        row("virtual void moxAbstractProcess::setParameter(qlonglong*)",
            [&l](moxAbstractProcess &p) { p.setParameter(&l); });
        row("virtual void moxAbstractProcess::setParameter(qlonglong*, int)",
            [&l](moxAbstractProcess &p) { p.setParameter(&l, 1); });
        row("virtual void moxAbstractProcess::setParameter(qlonglong*, int, int)",
            [&l](moxAbstractProcess &p) { p.setParameter(&l, 1, 2); });
        row("virtual void moxAbstractProcess::setParameter(double)", [](moxAbstractProcess &p) { p.setParameter(1.5); });
        row("virtual void moxAbstractProcess::setParameter(double, int)",
            [](moxAbstractProcess &p) { p.setParameter(1.5, 2); });
        row("virtual void moxAbstractProcess::setParameter(double, int, int)",
            [](moxAbstractProcess &p) { p.setParameter(1.5, 2, 3); });
        row("virtual void moxAbstractProcess::setParameter(double*, int)",
            [&x](moxAbstractProcess &p) { p.setParameter(&x, 1); });
        row("virtual void moxAbstractProcess::setParameter(double*, int, int)",
            [&x](moxAbstractProcess &p) { p.setParameter(&x, 1, 2); });
        row("virtual void moxAbstractProcess::setParameter(double*, int, int, int)",
            [&x](moxAbstractProcess &p) { p.setParameter(&x, 1, 2, 3); });
        // A bare nullptr would fit several pointer overloads and be ambiguous, so the cast names
        // the one that is meant.
        row("virtual void moxAbstractProcess::setParameter(moxAbstractObject*)",
            [](moxAbstractProcess &p) { p.setParameter(static_cast<moxAbstractObject *>(nullptr)); });
        row("virtual void moxAbstractProcess::setParameter(moxAbstractObject*, int)",
            [](moxAbstractProcess &p) { p.setParameter(static_cast<moxAbstractObject *>(nullptr), 1); });
        row("virtual void moxAbstractProcess::setParameter(moxAbstractObject*, int, int)",
            [](moxAbstractProcess &p) { p.setParameter(static_cast<moxAbstractObject *>(nullptr), 1, 2); });
        row("virtual void moxAbstractProcess::setInput(moxAbstractData*)",
            [](moxAbstractProcess &p) { p.setInput(nullptr); });
        row("virtual void moxAbstractProcess::setInput(moxAbstractData*, int)",
            [](moxAbstractProcess &p) { p.setInput(nullptr, 1); });
        row("virtual void moxAbstractProcess::setInput(moxAbstractData*, int, int)",
            [](moxAbstractProcess &p) { p.setInput(nullptr, 1, 2); });
        row("virtual void moxAbstractProcess::setData(void*)", [](moxAbstractProcess &p) { p.setData(nullptr); });
        row("virtual void moxAbstractProcess::setData(void*, int)", [](moxAbstractProcess &p) { p.setData(nullptr, 1); });
        row("virtual void moxAbstractProcess::setData(void*, int, int)",
            [](moxAbstractProcess &p) { p.setData(nullptr, 1, 2); });
        // From here on the rows also check that the default returns null. A failing QVERIFY leaves
        // only the lambda, but still marks the test as failed.
        row("virtual moxAbstractData* moxAbstractProcess::output()",
            [](moxAbstractProcess &p) { QVERIFY(!p.output()); });
        row("virtual moxAbstractData* moxAbstractProcess::output(int)",
            [](moxAbstractProcess &p) { QVERIFY(!p.output(1)); });
        row("virtual moxAbstractData* moxAbstractProcess::output(int, int)",
            [](moxAbstractProcess &p) { QVERIFY(!p.output(1, 2)); });
        row("virtual void* moxAbstractProcess::data()", [](moxAbstractProcess &p) { QVERIFY(!p.data()); });
        row("virtual void* moxAbstractProcess::data(int)", [](moxAbstractProcess &p) { QVERIFY(!p.data(1)); });
        row("virtual void* moxAbstractProcess::data(int, int)", [](moxAbstractProcess &p) { QVERIFY(!p.data(1, 2)); });
    }
    void defaultsLogTheirSignature()
    {
        QFETCH(processCall, call);
        fixedProcess process(0);
        moxCoreLogCapture capture;
        call(process);
        // The row name takes the place of %1. The list must hold this one line, so a default that
        // passed the call on to another logging default would fail.
        QCOMPARE(capture.messages(), QStringList(QStringLiteral("DEBUG - Using default implementation of %1 for "
                                                                "fixedProcess ")
                                                     .arg(QLatin1String(QTest::currentDataTag()))));
    }

    // Unlike the defaults above, channelCount() answers 0 without a log line.
    void channelCountIsSilent()
    {
        moxAbstractProcess process;
        moxCoreLogCapture capture;
        QCOMPARE(process.channelCount(), 0);
        QVERIFY(capture.messages().isEmpty());
    }

    // Calls by name go through the meta-object, and fixedProcess does not declare update() as a
    // slot itself. The lookup therefore finds the base class entry, and the virtual call lands in
    // the override that returns 7.
    void updateByNameReachesTheOverride()
    {
        fixedProcess process(7);
        // A value that update() does not return here, so a call that leaves result untouched is
        // noticed.
        int result = -100;
        QVERIFY(QMetaObject::invokeMethod(&process, "update", Q_RETURN_ARG(int, result)));
        QCOMPARE(result, 7);
        QVERIFY(QMetaObject::invokeMethod(&process, "run", Q_RETURN_ARG(int, result)));
        // One call made directly and one made through run().
        QCOMPARE(process.updates, 2);
    }

    // The clone takes over the type and the property values but not the reference count: process
    // holds a reference from retain(), while the clone starts at 0.
    void cloneCopiesTheObjectPart()
    {
        moxAbstractProcess process;
        process.addProperty("mode", QStringList{"a", "b"});
        process.setProperty("mode", "b");
        process.retain();
        moxAbstractObject *clone = process.clone();
        QVERIFY(qobject_cast<moxAbstractProcess *>(clone));
        QCOMPARE(clone->count(), 0);
        QCOMPARE(clone->property("mode"), QString("b"));
        moxAbstractProcess other;
        other = process;
        QVERIFY(other == process);
        // Nothing else holds the clone, so the test deletes it; the release() after it balances
        // the retain() above.
        delete clone;
        process.release();
    }

    void debugStreamWritesTheIdentifier()
    {
        fixedProcess process(0);
        QString text;
        QDebug(&text) << "before" << process << "after";
        // The process operator puts no blank after the identifier, so the next word follows the
        // quote directly, while the plain strings are each followed by one.
        QCOMPARE(text, QString("before \"fixedProcess\"after "));
        text.clear();
        // Streaming a pointer gives the quoted identifier too, not an address.
        QDebug(&text) << &process;
        QCOMPARE(text, QString("\"fixedProcess\""));
    }
};

QTEST_GUILESS_MAIN(tst_moxAbstractProcess)
#include "tst_moxAbstractProcess.moc"
