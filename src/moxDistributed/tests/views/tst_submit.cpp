// The job submission form: widgets and defaults, the job document, and submissions that reach the
// fake oarsub of an OAR server on loopback.

#include "moxDistributedClusterFixture.h"

#include <moxDistributed/moxDistributedControllerSubmitView>

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>

// Checks the submission form at two levels. The form slots build a view, set its fields and read
// the JSON from job(), without any server taking part. The click slots press the submit button and
// use oarsubCalls to see which commands reached the OAR server that initTestCase brings up. The
// record of tool calls is shared by the whole run, so a slot that counts calls must clear it
// first.
class tst_moxDistributedSubmitView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void widgetsAndDefaults();
    void disabledUntilCluster();
    void untouchedJob();
    void countsAsStrings();
    void durationLimits_data();
    void durationLimits();
    void application();
    void emptyClusterSubmitsNothing();
    void twoClicksTwoJobs();

private:
    // The oarsub calls so far, after waiting for the expected number.
    QList<QStringList> oarsubCalls(int expected);

    // The one OAR server used by all slots; released in cleanupTestCase.
    std::unique_ptr<moxDistributedClusterFixture> cluster;
};

void tst_moxDistributedSubmitView::initTestCase()
{
    cluster.reset(new moxDistributedClusterFixture);
    QVERIFY(cluster->bringUp(cluster->oar));
}

void tst_moxDistributedSubmitView::cleanupTestCase()
{
    cluster.reset();
}

// Waits in two steps: up to ten seconds for the expected number of calls, then one more second for
// surplus ones. The caller compares the size, so both too few and too many calls are noticed. With
// expected 0 the loop ends at once and the extra second is the whole wait. qWait keeps the event
// loop running, so submissions can proceed meanwhile.
QList<QStringList> tst_moxDistributedSubmitView::oarsubCalls(int expected)
{
    QDeadlineTimer deadline(10000);
    while (cluster->fakes.calls("oarsub").size() < expected && !deadline.hasExpired())
        QTest::qWait(50);
    // Nothing more arrives.
    QTest::qWait(1000);
    return cluster->fakes.calls("oarsub");
}

void tst_moxDistributedSubmitView::widgetsAndDefaults()
{
    moxDistributedControllerSubmitView view;
    QCOMPARE(view.application(), QStringLiteral("moxComposerEvaluatorSlave"));
    // Both counts share the same limits and look, and neither can go below 1, so a job asks for at
    // least one node and one core.
    for (QSpinBox *box : {view.nodes(), view.cores()}) {
        QCOMPARE(box->minimum(), 1);
        QCOMPARE(box->maximum(), 500);
        QCOMPARE(box->singleStep(), 1);
        QCOMPARE(box->value(), 1);
        QVERIFY(box->prefix().isEmpty() && box->suffix().isEmpty());
        QCOMPARE(box->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(box->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    }
    QCOMPARE(view.duration()->displayFormat(), QStringLiteral("hh:mm:ss"));
    QCOMPARE(view.duration()->time(), QTime(0, 15, 0));
    QCOMPARE(view.submitButton()->text(), QStringLiteral("Submit"));
    auto *header = view.findChild<QLabel *>(QStringLiteral("moxDistributedControllerSubmitViewHeader"));
    QVERIFY(header);
    QCOMPARE(header->text(), QStringLiteral("Submission"));
    // A layout is a QObject child of its widget, so findChild reaches it without an accessor.
    auto *form = view.findChild<QFormLayout *>();
    QVERIFY(form);
    QCOMPARE(form->fieldGrowthPolicy(), QFormLayout::ExpandingFieldsGrow);
    // Three labelled fields and the button, which spans both columns of row 3 and so has no label
    // to read in the loop below.
    QCOMPARE(form->rowCount(), 4);
    QStringList labels;
    for (int row = 0; row < 3; ++row)
        labels << qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget())->text();
    QCOMPARE(labels, QStringList({"Nodes", "Process per node", "Duration"}));
    QCOMPARE(form->itemAt(3, QFormLayout::SpanningRole)->widget(), view.submitButton());
}

void tst_moxDistributedSubmitView::disabledUntilCluster()
{
    moxDistributedControllerSubmitView view;
    QVERIFY(!view.isEnabled());
    view.setController(moxDistributedController::instance());
    // A controller alone does not enable the form; the first setCluster call does.
    QVERIFY(!view.isEnabled());
    view.setCluster(cluster->oar.toString());
    QVERIFY(view.isEnabled());
    view.setCluster(QString());
    // Enabling is one-way: clearing the cluster leaves the form usable, and the submit step has to
    // cope with an empty URL.
    QVERIFY(view.isEnabled());
}

void tst_moxDistributedSubmitView::untouchedJob()
{
    moxDistributedControllerSubmitView view;
    // No controller is set, so this URL is mere text that ends up in the document.
    view.setCluster(QStringLiteral("mox://front.example:4242"));
    // The bytes can be compared exactly because QJsonObject keeps its keys sorted and the document
    // is written compactly. The application value is the program name, a space and the cluster
    // URL.
    QCOMPARE(view.job(), QByteArray("{\"application\":\"moxComposerEvaluatorSlave mox://front.example:4242\","
                                    "\"properties\":{},\"resources\":{\"cores\":\"1\",\"nodes\":\"1\"},"
                                    "\"walltime\":\"00:15:00\"}"));
    // Parsed again to check the types: the counts are the strings "1", not numbers, and properties
    // is an object even when it has no entries.
    const QJsonObject job = QJsonDocument::fromJson(view.job()).object();
    QVERIFY(job.value("properties").isObject());
    QVERIFY(job.value("properties").toObject().isEmpty());
    QVERIFY(job.value("resources").toObject().value("cores").isString());
    QVERIFY(job.value("resources").toObject().value("nodes").isString());
    QVERIFY(job.value("walltime").isString());
    QCOMPARE(job.keys(), QStringList({"application", "properties", "resources", "walltime"}));
}

void tst_moxDistributedSubmitView::countsAsStrings()
{
    moxDistributedControllerSubmitView view;
    view.setCluster(QStringLiteral("mox://front.example:4242"));
    view.nodes()->setValue(500);
    view.cores()->setValue(12);
    const QJsonObject resources = QJsonDocument::fromJson(view.job()).object().value("resources").toObject();
    // QJsonValue equality includes the type, so a number 500 would fail here.
    QCOMPARE(resources.value("nodes"), QJsonValue("500"));
    QCOMPARE(resources.value("cores"), QJsonValue("12"));
    view.nodes()->setValue(501);
    // 501 lies above the maximum, and QSpinBox clamps it to 500.
    QCOMPARE(view.nodes()->value(), 500);
}

void tst_moxDistributedSubmitView::durationLimits_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("walltime");
    // The duration is held as a time of day, so this is the longest walltime in whole seconds; 24
    // hours cannot be entered.
    QTest::newRow("largest") << QTime(23, 59, 59) << "23:59:59";
    // Zero is accepted and passed on as it is.
    QTest::newRow("zero") << QTime(0, 0, 0) << "00:00:00";
    QTest::newRow("one hour") << QTime(1, 0, 0) << "01:00:00";
}

void tst_moxDistributedSubmitView::durationLimits()
{
    QFETCH(QTime, time);
    QFETCH(QString, walltime);
    moxDistributedControllerSubmitView view;
    view.duration()->setTime(time);
    // Reading the value back shows that the editor has no narrower limits of its own.
    QCOMPARE(view.duration()->time(), time);
    QCOMPARE(QJsonDocument::fromJson(view.job()).object().value("walltime").toString(), walltime);
}

void tst_moxDistributedSubmitView::application()
{
    moxDistributedControllerSubmitView view;
    view.setCluster(QStringLiteral("mox://front.example:4242"));
    // Only the program name is replaced; the cluster URL is still appended after it.
    view.setApplication(QStringLiteral("otherSlave"));
    QCOMPARE(QJsonDocument::fromJson(view.job()).object().value("application").toString(),
             QStringLiteral("otherSlave mox://front.example:4242"));
}

void tst_moxDistributedSubmitView::emptyClusterSubmitsNothing()
{
    cluster->fakes.clearLog();
    moxDistributedControllerSubmitView view;
    view.setController(moxDistributedController::instance());
    view.setCluster(QString());
    // Needed for the next step to mean anything: click() does nothing on a disabled button, so an
    // empty log would otherwise prove little.
    QVERIFY(view.isEnabled());
    view.submitButton()->click();
    QVERIFY(oarsubCalls(0).isEmpty());
    // No controller: nothing either.
    moxDistributedControllerSubmitView lone;
    lone.setCluster(cluster->oar.toString());
    // The form is enabled by its cluster here, so it is the absent controller that stops the
    // submission.
    lone.submitButton()->click();
    QVERIFY(oarsubCalls(0).isEmpty());
}

void tst_moxDistributedSubmitView::twoClicksTwoJobs()
{
    cluster->fakes.clearLog();
    moxDistributedController *controller = moxDistributedController::instance();
    // Attached before the clicks so that no early signal is lost.
    QSignalSpy queued(controller, &moxDistributedController::jobQueued);
    moxDistributedControllerSubmitView view;
    view.setController(controller);
    view.setCluster(cluster->oar.toString());
    view.nodes()->setValue(2);
    view.cores()->setValue(3);
    view.setApplication(QStringLiteral("slaveProgram"));
    view.submitButton()->click();
    // The second click follows without returning to the event loop, so a submission still under
    // way must neither block nor merge with it.
    view.submitButton()->click();
    const QList<QStringList> calls = oarsubCalls(2);
    QCOMPARE(calls.size(), 2);
    for (const QStringList &call : calls) {
        // 2 nodes, 3 cores and the untouched duration of 15 minutes combine into this one resource
        // argument.
        QVERIFY2(call.contains("/nodes=2/core=3,walltime=00:15:00"), qPrintable(call.join(' ')));
        // The job's command line runs the form's application with the server's URL.
        const QString command = call.last();
        QVERIFY2(command.startsWith("mpirun '") && command.contains("slaveProgram'") &&
                     command.contains(cluster->oar.toString()),
                 qPrintable(command));
    }
    // The controller reports queued jobs asynchronously, possibly after the oarsub calls were
    // logged, so the check keeps polling.
    QTRY_COMPARE(queued.count(), 2);
    QCOMPARE(queued.at(0).at(0).toString(), QStringLiteral("812"));
    // The form keeps its values.
    QCOMPARE(view.nodes()->value(), 2);
    QCOMPARE(view.cores()->value(), 3);
}

QTEST_MAIN(tst_moxDistributedSubmitView)
#include "tst_submit.moc"
