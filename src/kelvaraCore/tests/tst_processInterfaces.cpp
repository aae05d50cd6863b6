/*
 * Checks what the abstract calibration, PDF, control path and spot simulation interfaces give to
 * classes that derive from them. Three bare classes fill in the pure operations with empty bodies,
 * so what the tests see through them is the behaviour of the base classes: identifiers, parents,
 * default setters, properties and copying. The spot simulation instead brings its own private
 * part, handed to the base at construction and reached again through the base's pointer. Its price
 * path runs from the setter through update() to price(), and a copy must own a separate set of
 * these values.
 */
#include <kelvaraCore/kelvaraAbstractCalibration>
#include <kelvaraCore/kelvaraAbstractPDF>
#include <kelvaraCore/kelvaraAbstractSimulateControlPath>
#include <kelvaraCore/kelvaraAbstractSimulateSpot>
#include <kelvaraCore/kelvaraAbstractSimulateSpot_p.h>
#include <moxLog/moxLog>

#include <QtTest>

// Bare implementations: every pure operation implemented, nothing else overridden.
class BareCalibration : public kelvaraAbstractCalibration
{
public:
    using kelvaraAbstractCalibration::kelvaraAbstractCalibration;
    // The override keyword ties each signature to the interface: changing one there stops this
    // file from compiling instead of silently adding a new overload here.
    void setSpot(const Spot *) override {}
    void setSpotData(const moxContainerVector<double> *) override {}
    void setSpotParametersBoundaries(const std::map<std::string, double> *) override {}
    void setOptimizer(Optimizer *) override {}
    void setSpotScaleType(const int &) override {}
    void setUnitOfTime(const QString &) override {}
    void setStartHourDay(const int &) override {}
    void setEndHourDay(const int &) override {}
    void setStartHourNight(const int &) override {}
    void setEndHourNight(const int &) override {}
    void setInitialHour(const int &) override {}
    // The getters return null, so a test may construct and copy this object but must not
    // dereference its results.
    Spot *spot() override { return nullptr; }
    Spot *spotDayNight() override { return nullptr; }
    QVector<double> *time() const override { return nullptr; }
    QList<QVector<double>> *rentabilityPath() const override { return nullptr; }
    QList<QVector<double>> *pricePath() const override { return nullptr; }
    QVector<double> *timeCDF() const override { return nullptr; }
    QList<QVector<double>> *CDF() const override { return nullptr; }
};

// Leaves setSimulationTimeStep() and setNumberOfMonteCarloSimulationsPreStep() to the interface on
// purpose: noOpSettersLogNothing() calls the inherited versions. Overriding them here would make
// that test check this class instead.
class BarePDF : public kelvaraAbstractPDF
{
public:
    using kelvaraAbstractPDF::kelvaraAbstractPDF;
    void setData(const kelvaraData *) override {}
    void setReferencePeriod(const kelvaraReferencePeriod *) override {}
    void setInitialSpotPrice(const double &) override {}
    void setNumberOfBins(const int &) override {}
    void setNumberOfMonteCarloSimulations(const int &) override {}
    QVector<double> *spotX() const override { return nullptr; }
    QVector<double> *spotY() const override { return nullptr; }
    QVector<double> *totalEmissionX() const override { return nullptr; }
    QVector<double> *totalEmissionY() const override { return nullptr; }
    QVector<double> *totalProductionX() const override { return nullptr; }
    QVector<double> *totalProductionY() const override { return nullptr; }
    QVector<double> *wealthX() const override { return nullptr; }
    QVector<double> *wealthY() const override { return nullptr; }
    QVector<double> *utilityX() const override { return nullptr; }
    QVector<double> *utilityY() const override { return nullptr; }
    QVector<double> *penalityX() const override { return nullptr; }
    QVector<double> *penalityY() const override { return nullptr; }
    QVector<double> *powerPlantsTotalEmission() const override { return nullptr; }
    QVector<double> *powerPlantsTotalProduction() const override { return nullptr; }
};

// Inherits setSimulationTimeStep() and setValueFunctionHJBFile() for the same log test, so neither
// may be overridden here.
class BareControlPath : public kelvaraAbstractSimulateControlPath
{
public:
    using kelvaraAbstractSimulateControlPath::kelvaraAbstractSimulateControlPath;
    void setData(const kelvaraData *) override {}
    void setReferencePeriod(const kelvaraReferencePeriod *) override {}
    void setSpotData(const moxContainerVector<double> *) override {}
    QVector<double> *time() const override { return nullptr; }
    QVector<double> *wealth() const override { return nullptr; }
    QVector<double> *wealthUtility() const override { return nullptr; }
    QVector<double> *cumulatedTotalEmission() const override { return nullptr; }
    QVector<double> *cumulatedTotalProductionCapacityUsed() const override { return nullptr; }
    QVector<double> *totalProductionCapacityUsed() const override { return nullptr; }
    QList<QVector<double>> *powerPlantsProductionCapacityUsed() const override { return nullptr; }
    QVector<double> *meanTimePowerPlantsProductionCapacityUsed() const override { return nullptr; }
};

// An implementation with a private part of its own, built through the protected constructors.
class SpotSimulationPrivate : public kelvaraAbstractSimulateSpotPrivate
{
public:
    // Input of update(), which copies it into each entry of prices; setting it alone leaves an
    // existing path unchanged.
    double initialPrice = 0.0;
    QVector<double> prices;
};

class SpotSimulation : public kelvaraAbstractSimulateSpot
{
public:
    // The base receives the derived private object, not one of its own type; the cast in d()
    // depends on this.
    SpotSimulation() : kelvaraAbstractSimulateSpot(*new SpotSimulationPrivate, nullptr) {}
    // The private part is cloned as a SpotSimulationPrivate, so initialPrice and prices come
    // along. Passing a plain base private object here would lose both and make d() cast to the
    // wrong type.
    SpotSimulation(const SpotSimulation &other)
        : kelvaraAbstractSimulateSpot(*new SpotSimulationPrivate(*other.d()), other)
    {
    }
    void setSpot(Spot *) override {}
    void setReferencePeriod(const kelvaraReferencePeriod *) override {}
    void setInitialSpotPrice(const double &price) override { d()->initialPrice = price; }
    QVector<double> *time() const override { return nullptr; }
    // d() gives a non-const pointer even in a const method, which is why the address of prices can
    // be returned as writable. The vector belongs to the private part, so the pointer must not
    // outlive this object or be deleted by the caller.
    QVector<double> *price() const override { return &d()->prices; }
    // Rebuilds the whole path as three copies of the initial price: 42.0 gives {42, 42, 42}. The 0
    // returned here is also what the test expects from run().
    int update() override
    {
        d()->prices = QVector<double>(3, d()->initialPrice);
        return 0;
    }

private:
    // The unchecked cast is valid because both constructors install a SpotSimulationPrivate; a
    // further constructor must do the same.
    SpotSimulationPrivate *d() const { return static_cast<SpotSimulationPrivate *>(mox_d_ptr); }
};

class ProcessInterfacesTest : public QObject
{
    Q_OBJECT

private slots:
    void identifiers();
    void noOpSettersLogNothing();
    void copiesAreIndependent();
    void implementationPrivatePart();
};

void ProcessInterfacesTest::identifiers()
{
    BareCalibration calibration(nullptr);
    BarePDF pdf(nullptr);
    BareControlPath controlPath(nullptr);
    SpotSimulation spot;
    // The derived classes set no identifier of their own, so the names expected are those of the
    // interfaces.
    QCOMPARE(calibration.identifier(), QString("kelvaraAbstractCalibration"));
    QCOMPARE(pdf.identifier(), QString("kelvaraAbstractPDF"));
    QCOMPARE(controlPath.identifier(), QString("kelvaraAbstractSimulateControlPath"));
    QCOMPARE(spot.identifier(), QString("kelvaraAbstractSimulateSpot"));
    QCOMPARE(QString(kelvaraAbstractPDF::staticMetaObject.className()), QString("kelvaraAbstractPDF"));

    // Declared after pdf, so it is destroyed first and has left its parent before the parent goes
    // away.
    BarePDF child(&pdf);
    QVERIFY(child.parent() == &pdf);
}

void ProcessInterfacesTest::noOpSettersLogNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString logPath = dir.filePath("log.txt");
    // The lowest threshold lets even a trace message from a setter reach the file, where it would
    // add a line.
    moxLogger::instance()->setLevel(moxLog::Trace);
    moxLogger::instance()->attachFile(logPath);

    BarePDF pdf(nullptr);
    pdf.setSimulationTimeStep(0.5);
    pdf.setNumberOfMonteCarloSimulationsPreStep(10);
    BareControlPath controlPath(nullptr);
    controlPath.setSimulationTimeStep(0.5);
    controlPath.setValueFunctionHJBFile("value.txt");
    SpotSimulation spot;
    spot.setSimulationTimeStep(0.5);
    // Proves that the log file is really being written; without it an empty file could also mean
    // that logging did not work.
    moxDebug() << "marker";

    // Detaching and restoring the level come before the checks, because a failing check returns at
    // once and would leave the shared logger changed for the later tests.
    moxLogger::instance()->detachFile(logPath);
    moxLogger::instance()->setLevel(moxLog::Info);
    QFile file(logPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 2); // the marker line and the final line end
    QVERIFY(lines.first().contains("marker"));
}

void ProcessInterfacesTest::copiesAreIndependent()
{
    BarePDF pdf(nullptr);
    pdf.addProperty("mode", QStringList{"a", "b"});
    pdf.setProperty("mode", "a");
    BarePDF copy(pdf);
    QCOMPARE(copy.property("mode"), QString("a"));
    QCOMPARE(copy.identifier(), QString("kelvaraAbstractPDF"));
    // Changing the copy must not reach back to the source, which still has to answer "a".
    copy.setProperty("mode", "b");
    QCOMPARE(pdf.property("mode"), QString("a"));
    QCOMPARE(copy.count(), 0);

    BarePDF assigned(nullptr);
    assigned = pdf;
    QCOMPARE(assigned.property("mode"), QString("a"));
}

void ProcessInterfacesTest::implementationPrivatePart()
{
    SpotSimulation spot;
    spot.setInitialSpotPrice(42.0);
    QCOMPARE(spot.run(), 0);
    QCOMPARE(*spot.price(), QVector<double>(3, 42.0));
    SpotSimulation copy(spot);
    QCOMPARE(*copy.price(), QVector<double>(3, 42.0));
    // Only the copy is recomputed, to {1, 1, 1}; a private part shared between the two would turn
    // the source's first price into 1 as well.
    copy.setInitialSpotPrice(1.0);
    copy.update();
    QCOMPARE(spot.price()->first(), 42.0);
}

QTEST_GUILESS_MAIN(ProcessInterfacesTest)
#include "tst_processInterfaces.moc"
