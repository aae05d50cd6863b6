#ifndef ANALYSISFIXTURES_H
#define ANALYSISFIXTURES_H

// Fixtures of the analysis plugin tests: the plugins loaded through the plugin manager from the build's
// plugin directory, a producer's model bundle, spot paths and value-function files.

#include <kelvaraCore/kelvaraData>
#include <kelvaraCore/kelvaraReferencePeriod>
#include <kelvaraCore/kelvaraValueFunctionFile>
#include <kelvaraModelProductElec/Control>
#include <kelvaraModelProductElec/Emission>
#include <kelvaraModelProductElec/Tax>
#include <kelvaraModelProductElec/Utility>
#include <kelvaraModelProductElec/Wealth>
#include <kelvaraPlants/PowerArray>
#include <kelvaraPlants/PowerPlant>
#include <moxContainer/moxContainerVector>
#include <moxCore/moxAbstractProcessFactory>
#include <moxCore/moxPluginManager>

#include <QSettings>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

// Points the plugin path of the (fresh) settings at the build's plugin directory and loads the files
// whose names contain filter.
inline bool loadPlugins(const QString &filter)
{
    const QString directory = qEnvironmentVariable("KELVARA_PLUGIN_DIR");
    if (directory.isEmpty())
        return false;
    QSettings settings(QStringLiteral("orvane"), QStringLiteral("mox"));
    settings.setValue(QStringLiteral("plugins/path"), directory);
    settings.sync();
    moxPluginManager::instance()->load(filter);
    return true;
}

// A process created by type name through the factory, null unless it has the interface T.
template <typename T> std::unique_ptr<T> createProcess(const QString &type)
{
    moxAbstractProcess *process = moxAbstractProcessFactory::instance()->create(type);
    T *typed = qobject_cast<T *>(process);
    if (!typed)
        delete process;
    return std::unique_ptr<T>(typed);
}

struct PlantSpec
{
    double capacity;
    double cost;
    double rate; // emission per unit of production
};

// A producer's models in one bundle.
struct Producer
{
    Producer(const QVector<PlantSpec> &park, double taxRate = 10.0, double allocation = 5.0,
             double elasticity = 0.01, double qOtc = 1.0, double pOtc = 40.0, double initialEmission = 2.0,
             double initialWealth = 100.0)
        : tax(allocation, taxRate), utility(elasticity)
    {
        for (const PlantSpec &p : park)
            plants.push_back(PowerPlant(p.capacity, p.cost, p.rate, "PowerPlant"));
        power = PowerArray(&plants);
        emission = Emission(&power, initialEmission);
        wealth = Wealth(&power, qOtc, pOtc, initialWealth);
        control = Control(&power, &utility, &tax);
        data.setEmission(&emission);
        data.setWealth(&wealth);
        data.setControl(&control);
        data.setUtility(&utility);
        data.setTax(&tax);
        data.setPowerArray(&power);
    }
    Producer(const Producer &) = delete;
    Producer &operator=(const Producer &) = delete;

    std::vector<PowerPlant> plants;
    PowerArray power;
    Tax tax;
    Utility utility;
    Emission emission;
    Wealth wealth;
    Control control;
    kelvaraData data;
};

inline moxContainerVector<double> spotPath(const QVector<double> &values)
{
    moxContainerVector<double> path;
    for (double v : values)
        path.append(v);
    return path;
}

// A period from midnight of 2 January 2012 (UTC) lasting the given hours, in the given unit of time.
inline std::unique_ptr<kelvaraReferencePeriod> periodOfHours(double hours,
                                                             const QString &unit = QStringLiteral("Hour"))
{
    const QDateTime start(QDate(2012, 1, 2), QTime(0, 0), Qt::UTC);
    const QDateTime end = start.addSecs(qint64(hours * 3600.0));
    std::unique_ptr<kelvaraReferencePeriod> period(new kelvaraReferencePeriod);
    period->setStartDate(start.date().toString(Qt::TextDate));
    period->setStartHour(start.time().toString(Qt::TextDate));
    period->setEndDate(end.date().toString(Qt::TextDate));
    period->setEndHour(end.time().toString(Qt::TextDate));
    period->setUnitOfTime(unit);
    return period;
}

// Writes a value-function file over the axes with count blocks, value(block, i, j) at node (i, j) of
// block k in file order.
inline bool writeValueFunctionFile(const QString &path, const QVector<double> &emission,
                                   const QVector<double> &spot, int count,
                                   const std::function<double(int, int, int)> &value)
{
    kelvaraValueFunctionFile file;
    if (!file.create(path, emission.constData(), emission.size(), spot.constData(), spot.size(), count))
        return false;
    QVector<double> block(emission.size() * spot.size());
    for (int k = 0; k < count; ++k) {
        for (int j = 0; j < spot.size(); ++j)
            for (int i = 0; i < emission.size(); ++i)
                block[j * emission.size() + i] = value(k, i, j);
        if (!file.writeBlock(block.constData(), block.size()))
            return false;
    }
    return file.finish();
}

#endif
