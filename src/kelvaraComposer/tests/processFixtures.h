/*
 * Gives tests three processes that do no simulation: setters append text to the shared list
 * tstRecord::calls(), update() returns a preset code, and getters return the addresses of vectors
 * held by the process. A test calls registerSimulationRecorders() first, so that the factory can
 * make the recorders by name, then runs the code under test and compares the list with the
 * expected text. Getters and update() write to the same list as the setters, so the order of
 * reading results against updating can be checked as well. The vectors belong to the process, and
 * a returned pointer is valid no longer than the process lives.
 */
#ifndef PROCESSFIXTURES_H
#define PROCESSFIXTURES_H

// Recording processes under the three simulation interfaces: each call is written to
// tstRecord::calls() as "<setter> <value>", and the results are vectors of their own.

#include "nodeFixtures.h"

#include <kelvaraCore/kelvaraAbstractPDF>
#include <kelvaraCore/kelvaraAbstractSimulateControlPath>
#include <kelvaraCore/kelvaraAbstractSimulateSpot>
#include <kelvaraCore/kelvaraReferencePeriod>
#include <moxContainer/moxContainerVector>

// Records the calls a spot simulation receives. The two result vectors are filled from
// construction, so they can be read without update() having run.
class tstRecordSimulateSpot : public kelvaraAbstractSimulateSpot
{
    Q_OBJECT

public:
    QString identifier() const override { return QStringLiteral("tstRecordSimulateSpot"); }
    // A null spot leaves its own text, so a test can tell a cleared spot from one that was set.
    // The spot itself is not kept.
    void setSpot(Spot *spot) override { tstRecord::calls() << (spot ? "setSpot" : "setSpot null"); }
    void setReferencePeriod(const kelvaraReferencePeriod *) override
    {
        tstRecord::calls() << "setReferencePeriod";
    }
    void setSimulationTimeStep(const double &step) override
    {
        // The value becomes part of the entry: a step of 0.25 is recorded as
        // "setSimulationTimeStep 0.25", so one comparison checks both the call and its argument.
        tstRecord::calls() << QStringLiteral("setSimulationTimeStep %1").arg(step);
    }
    void setInitialSpotPrice(const double &price) override
    {
        tstRecord::calls() << QStringLiteral("setInitialSpotPrice %1").arg(price);
    }
    int update() override
    {
        tstRecord::calls() << "update";
        return result;
    }
    QVector<double> *time() const override
    {
        tstRecord::calls() << "time";
        // The getter is const but hands out a writable pointer, which is why the member is
        // mutable. Repeated calls return the same address, so tests can compare pointers.
        return &m_time;
    }
    QVector<double> *price() const override
    {
        tstRecord::calls() << "price";
        return &m_price;
    }
    // Returned by update(). It belongs to the instance, so a test that wants another code must set
    // it on the process that will be run.
    int result = 0;
    mutable QVector<double> m_time{1, 2};
    mutable QVector<double> m_price{3, 4};
};

// Records the calls of a control path simulation. Its vectors start empty, and a test that needs
// contents fills m_vectors or m_list directly.
class tstRecordSimulateControlPath : public kelvaraAbstractSimulateControlPath
{
    Q_OBJECT

public:
    QString identifier() const override { return QStringLiteral("tstRecordSimulateControlPath"); }
    void setData(const kelvaraData *) override { tstRecord::calls() << "setData"; }
    void setReferencePeriod(const kelvaraReferencePeriod *) override
    {
        tstRecord::calls() << "setReferencePeriod";
    }
    void setSimulationTimeStep(const double &step) override
    {
        tstRecord::calls() << QStringLiteral("setSimulationTimeStep %1").arg(step);
    }
    void setSpotData(const moxContainerVector<double> *data) override
    {
        // Records the number of prices and not their address: three prices give "setSpotData 3",
        // an empty container gives 0, and a null pointer gives -1, which no real count can equal.
        tstRecord::calls() << QStringLiteral("setSpotData %1").arg(data ? data->count() : -1);
    }
    void setValueFunctionHJBFile(const QString &file) override
    {
        tstRecord::calls() << "setValueFunctionHJBFile " + file;
    }
    int update() override
    {
        tstRecord::calls() << "update";
        return result;
    }
    QVector<double> *time() const override { return get("time", 0); }
    QVector<double> *wealth() const override { return get("wealth", 1); }
    QVector<double> *wealthUtility() const override { return get("wealthUtility", 2); }
    QVector<double> *cumulatedTotalEmission() const override { return get("cumulatedTotalEmission", 3); }
    QVector<double> *cumulatedTotalProductionCapacityUsed() const override
    {
        return get("cumulatedTotalProductionCapacityUsed", 4);
    }
    QVector<double> *totalProductionCapacityUsed() const override
    {
        return get("totalProductionCapacityUsed", 5);
    }
    // This result is a list of vectors, so it has its own member and does not go through get().
    QList<QVector<double>> *powerPlantsProductionCapacityUsed() const override
    {
        tstRecord::calls() << "powerPlantsProductionCapacityUsed";
        return &m_list;
    }
    QVector<double> *meanTimePowerPlantsProductionCapacityUsed() const override
    {
        return get("meanTimePowerPlantsProductionCapacityUsed", 6);
    }
    int result = 0;
    // One slot per getter that goes through get(), with indices 0 to 6. A new getter needs a free
    // index and a larger array, since two getters on one slot would return equal pointers.
    mutable QVector<double> m_vectors[7];
    mutable QList<QVector<double>> m_list;

private:
    // Writes the getter's name to the list, then returns the slot's address. The index is not
    // checked and must stay within 0 to 6.
    QVector<double> *get(const char *name, int i) const
    {
        tstRecord::calls() << QString::fromLatin1(name);
        return &m_vectors[i];
    }
};

// Records the calls of a density simulation; counts and bins are written with their values, like
// the time step and the price.
class tstRecordPDF : public kelvaraAbstractPDF
{
    Q_OBJECT

public:
    QString identifier() const override { return QStringLiteral("tstRecordPDF"); }
    void setData(const kelvaraData *) override { tstRecord::calls() << "setData"; }
    void setReferencePeriod(const kelvaraReferencePeriod *) override
    {
        tstRecord::calls() << "setReferencePeriod";
    }
    void setSimulationTimeStep(const double &step) override
    {
        tstRecord::calls() << QStringLiteral("setSimulationTimeStep %1").arg(step);
    }
    void setInitialSpotPrice(const double &price) override
    {
        tstRecord::calls() << QStringLiteral("setInitialSpotPrice %1").arg(price);
    }
    void setNumberOfBins(const int &bins) override
    {
        tstRecord::calls() << QStringLiteral("setNumberOfBins %1").arg(bins);
    }
    void setNumberOfMonteCarloSimulations(const int &count) override
    {
        tstRecord::calls() << QStringLiteral("setNumberOfMonteCarloSimulations %1").arg(count);
    }
    void setNumberOfMonteCarloSimulationsPreStep(const int &count) override
    {
        tstRecord::calls() << QStringLiteral("setNumberOfMonteCarloSimulationsPreStep %1").arg(count);
    }
    int update() override
    {
        tstRecord::calls() << "update";
        return result;
    }
// Defines one recording getter. #name turns the method's name into the recorded text, so the two
// cannot drift apart: TST_PDF_GETTER(spotX, 0) defines spotX(), which records "spotX" and returns
// &m_vectors[0].
#define TST_PDF_GETTER(name, i)                                                                              \
    QVector<double> *name() const override                                                                   \
    {                                                                                                        \
        tstRecord::calls() << QStringLiteral(#name);                                                         \
        return &m_vectors[i];                                                                                \
    }
    // X takes the even slot and Y the odd slot after it, for the six pairs up to 11; the two power
    // plant results follow at 12 and 13.
    TST_PDF_GETTER(spotX, 0)
    TST_PDF_GETTER(spotY, 1)
    TST_PDF_GETTER(totalEmissionX, 2)
    TST_PDF_GETTER(totalEmissionY, 3)
    TST_PDF_GETTER(totalProductionX, 4)
    TST_PDF_GETTER(totalProductionY, 5)
    TST_PDF_GETTER(wealthX, 6)
    TST_PDF_GETTER(wealthY, 7)
    TST_PDF_GETTER(utilityX, 8)
    TST_PDF_GETTER(utilityY, 9)
    TST_PDF_GETTER(penalityX, 10)
    TST_PDF_GETTER(penalityY, 11)
    TST_PDF_GETTER(powerPlantsTotalEmission, 12)
    TST_PDF_GETTER(powerPlantsTotalProduction, 13)
#undef TST_PDF_GETTER
    int result = 0;
    // The size must stay one above the highest index given to the macro, here 13.
    mutable QVector<double> m_vectors[14];
};

// The three recorders under their interfaces, and the framework's recorders.
inline void registerSimulationRecorders()
{
    // Lets several tests in one program call this function while the types are registered once;
    // later calls return at once.
    static bool done = false;
    if (done)
        return;
    done = true;
    registerRecorders();
    moxAbstractProcessFactory *factory = moxAbstractProcessFactory::instance();
    // The first string is the name a test creates the process by, the last the interface it is
    // registered under. The lambda returns a new object for the caller to own.
    factory->registerProcessType(
        QStringLiteral("tstRecordSimulateSpot"),
        []() -> moxAbstractProcess * { return new tstRecordSimulateSpot; },
        QStringLiteral("kelvaraAbstractSimulateSpot"));
    factory->registerProcessType(
        QStringLiteral("tstRecordSimulateControlPath"),
        []() -> moxAbstractProcess * { return new tstRecordSimulateControlPath; },
        QStringLiteral("kelvaraAbstractSimulateControlPath"));
    factory->registerProcessType(
        QStringLiteral("tstRecordPDF"), []() -> moxAbstractProcess * { return new tstRecordPDF; },
        QStringLiteral("kelvaraAbstractPDF"));
}

#endif // PROCESSFIXTURES_H
