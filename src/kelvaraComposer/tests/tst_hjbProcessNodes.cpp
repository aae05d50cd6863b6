// The time-step and indifference-price process nodes with recording processes: setter sequences,
// optional setters skipped, the inputs they need, the getters' objects emitted without copy, the
// Warn line of a failed update.

#include "nodeTestFixtures.h"

#include <kelvaraComposer/kelvaraComposerMetaTypes.h>
#include <kelvaraComposer/kelvaraComposerNodeHJBIndifferencePrice>
#include <kelvaraComposer/kelvaraComposerNodeHJBTimeStepCalculation>
#include <kelvaraHJB/kelvaraHJBAbstractIndifferencePrice>
#include <kelvaraHJB/kelvaraHJBAbstractTimeStepCalculation>
#include <moxCore/moxAbstractProcessFactory>

#include <QtTest>

namespace {

// One list shared by both recording processes, so the order of calls can be compared as a whole.
// It outlives a test and its rows, hence the tests clear it before the runs they compare.
QStringList &calls()
{
    static QStringList list;
    return list;
}

// Stands in for a real time-step process: the setters only append their name, and their value
// where it is a number, and nothing is computed. Q_OBJECT is needed for the qobject_cast that gets
// it back from the node.
class tstRecordTimeStep : public kelvaraHJBAbstractTimeStepCalculation
{
    Q_OBJECT

public:
    QString identifier() const override { return QStringLiteral("tstRecordTimeStep"); }
    void setSpot(Spot *) override { calls() << QStringLiteral("setSpot"); }
    // Null is recorded as a call of its own, because the node passes a missing power array on as
    // null instead of leaving the setter out.
    void setPowerArray(PowerArray *p) override
    {
        calls() << (p ? QStringLiteral("setPowerArray") : QStringLiteral("setPowerArray null"));
    }
    void setEmission(Emission *) override { calls() << QStringLiteral("setEmission"); }
    void setWealth(Wealth *) override { calls() << QStringLiteral("setWealth"); }
    void setStructuredGrid(const kelvaraStructuredGrid *) override
    {
        calls() << QStringLiteral("setStructuredGrid");
    }
    void setReferencePeriod(const kelvaraReferencePeriod *) override
    {
        calls() << QStringLiteral("setReferencePeriod");
    }
    void setTimeStepUser(const double &v) override { calls() << QStringLiteral("setTimeStepUser %1").arg(v); }
    void setMaximumNumberOfTimeSteps(const long long &v) override
    {
        calls() << QStringLiteral("setMaximumNumberOfTimeSteps %1").arg(v);
    }
    void setTheta(const double &v) override { calls() << QStringLiteral("setTheta %1").arg(v); }
    void setCFL(const double &v) override { calls() << QStringLiteral("setCFL %1").arg(v); }
    void setElasticityOfTheUtilityFunction(const double &v) override
    {
        calls() << QStringLiteral("setElasticity %1").arg(v);
    }
    // The return value is the status: 0 lets the node go on quietly, another value makes it log a
    // failure with that number.
    int update() override
    {
        calls() << QStringLiteral("update");
        return result;
    }
    // Returns a reference to the member, so the node can emit its address and the test can compare
    // that address with the one of step.
    const double &timeStepRun() const override { return step; }
    const long long &numberOfTimeSteps() const override { return steps; }
    int result = 0;
    double step = 0.25;
    long long steps = 12;
};

// Records only the setters; the three result vectors stay empty because the test looks at their
// addresses and not at their values.
class tstRecordIndifference : public kelvaraHJBAbstractIndifferencePrice
{
    Q_OBJECT

public:
    QString identifier() const override { return QStringLiteral("tstRecordIndifference"); }
    void setView(const moxAbstractView *) override { calls() << QStringLiteral("setView"); }
    void setQuota(const double &v) override { calls() << QStringLiteral("setQuota %1").arg(v); }
    void setElasticityOfTheUtilityFunction(const double &v) override
    {
        calls() << QStringLiteral("setElasticity %1").arg(v);
    }
    int update() override
    {
        calls() << QStringLiteral("update");
        return 0;
    }
    moxContainerVector<double> *emissionVector() const override { return &e; }
    moxContainerVector<double> *spotVector() const override { return &s; }
    moxContainerVector<double> *indifferencePrice() const override { return &p; }
    // Mutable because the const getters return pointers through which the vectors can be changed.
    mutable moxContainerVector<double> e, s, p;
};

} // namespace

class tst_hjbProcessNodes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void timeStepSetters_data();
    void timeStepSetters();
    void indifferencePrice();
};

// Qt Test calls this slot once before the tests. The names must be registered by then, since
// createProcess() in the tests asks for them.
void tst_hjbProcessNodes::initTestCase()
{
    auto *factory = moxAbstractProcessFactory::instance();
    // The registration takes the name, a function creating a new object, and the abstract type the
    // process implements.
    QVERIFY(factory->registerProcessType(
        QStringLiteral("tstRecordTimeStep"), []() -> moxAbstractProcess * { return new tstRecordTimeStep; },
        QStringLiteral("kelvaraHJBAbstractTimeStepCalculation")));
    QVERIFY(factory->registerProcessType(
        QStringLiteral("tstRecordIndifference"),
        []() -> moxAbstractProcess * { return new tstRecordIndifference; },
        QStringLiteral("kelvaraHJBAbstractIndifferencePrice")));
}

void tst_hjbProcessNodes::timeStepSetters_data()
{
    QTest::addColumn<bool>("optional");
    QTest::addColumn<bool>("power");
    // Without the optional inputs the two setters for the user step and the maximum number of
    // steps must be absent, while the power array setter is still called, with null.
    QTest::newRow("required and read without a test") << false << false;
    QTest::newRow("all inputs") << true << true;
}

void tst_hjbProcessNodes::timeStepSetters()
{
    QFETCH(bool, optional);
    QFETCH(bool, power);
    kelvaraComposerNodeHJBTimeStepCalculation node;
    // The inputs used below are 0 to 10, so index 11 lies past them and gets the plain label.
    QCOMPARE(node.inputLabelHint(11), QStringLiteral("input"));
    QVERIFY(node.createProcess(QStringLiteral("tstRecordTimeStep")));
    tstFeeder feed(&node);
    // Default objects are enough, since the recorder does not look into them and only the power
    // array is tested for null.
    Spot spot;
    PowerArray array;
    Emission emission;
    Wealth wealth;
    kelvaraStructuredGrid grid;
    kelvaraReferencePeriod period;
    feed.feedPointer(0, &spot);
    if (power)
        feed.feedPointer(1, &array);
    feed.feedPointer(2, &emission);
    feed.feedPointer(3, &wealth);
    feed.feedPointer(4, &grid);
    feed.feedPointer(5, &period);
    if (optional) {
        feed.feed(6, 0.5);
        feed.feed(7, 100LL);
    }
    feed.feed(8, 0.5);
    feed.feed(9, 0.9);
    // Without the elasticity nothing is set.
    tstLogCapture log(moxLog::Debug);
    calls().clear();
    node.run();
    // The elasticity is the last input, yet its absence must stop the node before the first
    // setter, so that the process is not left partly set.
    QVERIFY(calls().isEmpty());
    QVERIFY(log.contains(QStringLiteral("DEBUG - Input are not set, nothing is done.")));
    feed.feed(10, 1e-6);
    node.run();
    // The list is compared in order, and update has to come last, after all the inputs have been
    // handed over.
    QStringList expected{QStringLiteral("setSpot"),
                         power ? QStringLiteral("setPowerArray") : QStringLiteral("setPowerArray null"),
                         QStringLiteral("setEmission"),
                         QStringLiteral("setWealth"),
                         QStringLiteral("setStructuredGrid"),
                         QStringLiteral("setReferencePeriod")};
    // The optional setters belong between the reference period and theta, so they are inserted
    // here and not at the end.
    if (optional)
        expected << QStringLiteral("setTimeStepUser 0.5")
                 << QStringLiteral("setMaximumNumberOfTimeSteps 100");
    expected << QStringLiteral("setTheta 0.5") << QStringLiteral("setCFL 0.9")
             << QStringLiteral("setElasticity 1e-06") << QStringLiteral("update");
    QCOMPARE(calls(), expected);
    auto *process = qobject_cast<tstRecordTimeStep *>(node.process());
    // These compare addresses: the outputs must point at the members of the process, so no copy of
    // the results is made in between.
    QCOMPARE(output<double>(&node, 0), &process->step);
    QCOMPARE(output<long long>(&node, 1), &process->steps);
    // The process object is changed directly, so the next update returns 1, and that status must
    // appear in brackets in the log line.
    process->result = 1;
    node.run();
    QVERIFY(log.contains(QStringLiteral(
        "update of implementation tstRecordTimeStep failed in Time Step Calculation node (1)")));
}

void tst_hjbProcessNodes::indifferencePrice()
{
    kelvaraComposerNodeHJBIndifferencePrice node;
    QCOMPARE(node.titleHint(), QStringLiteral("IndifferencePrice "));
    QVERIFY(node.createProcess(QStringLiteral("tstRecordIndifference")));
    tstFeeder feed(&node);
    // The elasticity is there but the view is not connected, so the first run must stop with the
    // message about missing inputs.
    feed.feed(2, 2e-6);
    tstLogCapture log(moxLog::Debug);
    calls().clear();
    node.run();
    QVERIFY(log.contains(QStringLiteral("Input are not set, nothing is done.")));
    // Connected but delivering no view: nothing more, without a message.
    feed.feedPointer<moxAbstractView>(0, nullptr);
    // The number of lines is taken before the run, because the log still holds the message of the
    // earlier one. An unchanged number shows that a null view is passed over in silence.
    const int lines = log.messages().size();
    node.run();
    QCOMPARE(log.messages().size(), lines);
    QVERIFY(calls().isEmpty());
    moxAbstractView view;
    feed.feedPointer(0, &view);
    node.run();
    // The quota is not connected, so its setter is left out, not called with a default.
    QCOMPARE(calls(), (QStringList{QStringLiteral("setView"), QStringLiteral("setElasticity 2e-06"),
                                   QStringLiteral("update")}));
    auto *process = qobject_cast<tstRecordIndifference *>(node.process());
    QCOMPARE(outputVector<double>(&node, 2), &process->p);
    calls().clear();
    // Once connected, the quota is set between the view and the elasticity. The list was cleared
    // just before, so only the calls of this run are compared.
    feed.feed(1, 7.0);
    node.run();
    QCOMPARE(calls(), (QStringList{QStringLiteral("setView"), QStringLiteral("setQuota 7"),
                                   QStringLiteral("setElasticity 2e-06"), QStringLiteral("update")}));
}

QTEST_GUILESS_MAIN(tst_hjbProcessNodes)
#include "tst_hjbProcessNodes.moc"
