// The plugin frame of the four path modules: loading through the plugin manager, the shell's answers,
// a second copy of a module, the exported symbols, and copies of the processes.

#include <QtTest>

#include "analysisFixtures.h"
#include "elfSymbols.h"
#include "kelvaraHJBLogCapture.h"

#include "kelvaraSimulateConditionalMarginalCostPath.h"
#include "kelvaraSimulateMarginalCostPath.h"
#include "kelvaraSimulateOptimalHJBPath.h"
#include "kelvaraSimulateSpot.h"

#include <kelvaraCore/kelvaraAbstractSimulateControlPath>
#include <kelvaraCore/kelvaraAbstractSimulateSpot>
#include <kelvaraModelSpot/SpotBM>
#include <moxCore/moxPlugin>

#include <QTemporaryDir>

namespace {

const QString spotType = QStringLiteral("kelvaraSimulateSpot");
const QStringList controlTypes = {QStringLiteral("kelvaraSimulateOptimalHJBPath"),
                                  QStringLiteral("kelvaraSimulateConditionalMarginalCostPath"),
                                  QStringLiteral("kelvaraSimulateMarginalCostPath")};

// Builds the full path of a module, such as lib, the type name and Plugin.so under the directory
// in KELVARA_PLUGIN_DIR. If the variable is unset, the path starts at the root directory.
QString modulePath(const QString &type)
{
    return qEnvironmentVariable("KELVARA_PLUGIN_DIR") + QStringLiteral("/lib") + type +
           QStringLiteral("Plugin.so");
}

// A copy's results are null and its inputs at their defaults: with no bundle its update is refused.
template <typename Process> void checkControlPathCopy()
{
    Producer producer({{1.0, 10.0, 0.5}});
    const moxContainerVector<double> spot = spotPath({20.0, 30.0, 5.0});
    Process original;
    original.setData(&producer.data);
    original.setSpotData(&spot);
    original.setSimulationTimeStep(0.5);
    // The HJB process is not updated here, so for it the null checks below only show that a copy
    // starts empty. For the other two the original has results, and the checks show that these are
    // not carried over.
    if (original.identifier() != QLatin1String("kelvaraSimulateOptimalHJBPath")) {
        QCOMPARE(original.update(), 0);
        QVERIFY(original.time());
    }
    Process copy(original);
    QCOMPARE(copy.identifier(), original.identifier());
    QVERIFY(!copy.time());
    QVERIFY(!copy.wealth());
    QVERIFY(!copy.powerPlantsProductionCapacityUsed());
    QVERIFY(!copy.meanTimePowerPlantsProductionCapacityUsed());
    // The pattern is anchored only at its end, so it matches whatever text each process puts in
    // front. QtTest fails the test if the message never comes.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("no model bundle given$")));
    QCOMPARE(copy.update(), 1);
    QVERIFY(!copy.time());
}

} // namespace

// QtTest runs initTestCase() first and then the tests in the order of declaration. That order
// matters, because secondCopyOfAModule() leaves one more plugin in the shared manager for whatever
// runs after it.
class tst_analysisPluginFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The other tests need the modules loaded, and a failure here keeps them from running.
        QVERIFY(loadPlugins(QStringLiteral("libkelvaraSimulate")));
        const QStringList types = QStringList(controlTypes) << spotType;
        for (const QString &type : types)
            QVERIFY2(moxPluginManager::instance()->plugin(type + QStringLiteral("Plugin")), qPrintable(type));
    }

    // One row per process type, each with the interface it must be listed under, so shells() runs
    // four times.
    void shells_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("interface");
        QTest::newRow("spot") << spotType << "kelvaraAbstractSimulateSpot";
        for (const QString &type : controlTypes)
            QTest::newRow(qPrintable(type)) << type << "kelvaraAbstractSimulateControlPath";
    }

    void shells()
    {
        QFETCH(QString, type);
        QFETCH(QString, interface);
        moxPlugin *plugin = moxPluginManager::instance()->plugin(type + QStringLiteral("Plugin"));
        QVERIFY(plugin);
        // Compares the whole list, so a module that offered a second type would fail.
        QCOMPARE(plugin->types(), QStringList{type});
        QVERIFY(plugin->description().isEmpty());
        QVERIFY(plugin->tags().isEmpty());
        QVERIFY(moxAbstractProcessFactory::instance()->implementations(interface).contains(type));

        // The test owns the created process, and the smart pointer deletes it even when a check
        // below returns early.
        std::unique_ptr<moxAbstractProcess> process(moxAbstractProcessFactory::instance()->create(type));
        QVERIFY(process);
        QCOMPARE(process->identifier(), type);
        // The cast confirms that the object really implements the interface, which the factory's
        // listing by name does not show.
        if (type == spotType)
            QVERIFY(qobject_cast<kelvaraAbstractSimulateSpot *>(process.get()));
        else
            QVERIFY(qobject_cast<kelvaraAbstractSimulateControlPath *>(process.get()));

        // Only the two Qt plugin entry points leave the module.
        QCOMPARE(
            definedDynamicSymbols(modulePath(type)),
            (QStringList{QStringLiteral("qt_plugin_instance"), QStringLiteral("qt_plugin_query_metadata")}));
    }

    // A copy of a module elsewhere on the path loads, cannot register its type and says so; the type
    // the first module registered still works.
    void secondCopyOfAModule()
    {
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QString copy = elsewhere.filePath(QStringLiteral("libkelvaraSimulateSpotPlugin.so"));
        QVERIFY(QFile::copy(modulePath(spotType), copy));
        // Taken before the load, so that the check below counts only the new plugin.
        const int loaded = moxPluginManager::instance()->plugins().size();
        QStringList warnings;
        {
            // The capture lives only in this block, and its messages are copied out before it
            // ends.
            kelvaraHJBLogCapture log(moxLog::Warn);
            moxPluginManager::instance()->loadPlugin(copy);
            warnings = log.messages(QStringLiteral("WARN"));
        }
        // The plugin itself counts as loaded although its type was refused.
        QCOMPARE(moxPluginManager::instance()->plugins().size(), loaded + 1);
        QCOMPARE(warnings, QStringList{QStringLiteral("Unable to register kelvaraSimulateSpot type")});

        auto spot = createProcess<kelvaraAbstractSimulateSpot>(spotType);
        QVERIFY(spot);
        SpotBM model(0.0, 0.0);
        const auto period = periodOfHours(3.0);
        spot->setSpot(&model);
        spot->setReferencePeriod(period.get());
        spot->setInitialSpotPrice(30.0);
        QCOMPARE(spot->update(), 0);
        // The time step is left at its default of 1 hour, so 3 hours give 3 steps and 4 points.
        QCOMPARE(spot->price()->size(), 4);
    }

    void copiesTakeTheFrameworkPartOnly()
    {
        SpotBM model(1.0, 0.0);
        const auto period = periodOfHours(5.0);
        kelvaraSimulateSpot original;
        original.setSpot(&model);
        original.setReferencePeriod(period.get());
        // The original must have results first, or the null checks on the copy would prove
        // nothing.
        QCOMPARE(original.update(), 0);
        kelvaraSimulateSpot spotCopy(original);
        QCOMPARE(spotCopy.identifier(), spotType);
        QVERIFY(!spotCopy.time());
        QVERIFY(!spotCopy.price());
        // The copy lacks a period too, but update() checks the model first, so this is the message
        // to expect.
        QTest::ignoreMessage(QtDebugMsg, "kelvaraSimulateSpot: no spot model given");
        QCOMPARE(spotCopy.update(), 1);

        // A failed check returns only from the helper, so the remaining calls still run.
        checkControlPathCopy<kelvaraSimulateMarginalCostPath>();
        checkControlPathCopy<kelvaraSimulateConditionalMarginalCostPath>();
        checkControlPathCopy<kelvaraSimulateOptimalHJBPath>();
    }
};

// Runs the tests with a core application, so no display is needed.
QTEST_GUILESS_MAIN(tst_analysisPluginFrame)
#include "tst_analysisPluginFrame.moc"
