// The optimal-HJB control path member, loaded through the plugin manager, on a value-function file: a
// spot path as long as the file's block count when the file's length matches it (capped), so that the
// lookups run. update() returns 0, or 1 for a file that does not fit.

#include "fuzzCommon.h"

#include <QDateTime>

#include "analysisFixtures.h"

#include <kelvaraCore/kelvaraAbstractSimulateControlPath>
#include <kelvaraCore/kelvaraValueFunctionLookup>

#include <QCoreApplication>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

const long long maximumSteps = 512;

qint32 intAt(const uint8_t *data, size_t size, long long offset)
{
    if (offset < 0 || offset + 4 > (long long)size)
        return -1;
    qint32 value;
    std::memcpy(&value, data + offset, 4);
    return qFromLittleEndian(value);
}

// The block count the header announces when the file is as long as it says, else -1.
long long announcedCount(const uint8_t *data, size_t size)
{
    const long long nE = intAt(data, size, 0);
    if (nE < 1)
        return -1;
    const long long nS = intAt(data, size, 4 + 8 * nE);
    if (nS < 1)
        return -1;
    const long long count = intAt(data, size, 8 + 8 * (nE + nS));
    return kelvaraValueFunctionFile::fileSize(nE, nS, count) == (long long)size ? count : -1;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::quiet();
    FUZZ_CHECK(fuzz::directory().isValid());
    // The plugin manager's settings live in the private directory, pointing at this tree's plugins.
    qputenv("XDG_CONFIG_HOME", fuzz::directory().filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("KELVARA_PLUGIN_DIR", KELVARA_PLUGIN_DIR);
    static QCoreApplication app(*argc, *argv);
    FUZZ_CHECK(loadPlugins(QStringLiteral("libkelvaraSimulateOptimalHJBPath")));
    FUZZ_CHECK(
        createProcess<kelvaraAbstractSimulateControlPath>(QStringLiteral("kelvaraSimulateOptimalHJBPath")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path =
        fuzz::writeInput(QStringLiteral("optimal.vf"), reinterpret_cast<const char *>(data), size);
    FUZZ_CHECK(!path.isEmpty());

    const long long announced = announcedCount(data, size);
    const long long steps = announced >= 1 ? std::min(announced, maximumSteps) : 1 + (long long)(size % 3);
    QVector<double> spotValues;
    for (long long s = 0; s < steps; ++s)
        spotValues << 20.0 + 7.0 * double(s % 5);
    const moxContainerVector<double> spot = spotPath(spotValues);
    Producer producer({{1.0, 30.0, 0.9}, {0.8, 50.0, 0.4}});

    std::unique_ptr<kelvaraAbstractSimulateControlPath> member =
        createProcess<kelvaraAbstractSimulateControlPath>(QStringLiteral("kelvaraSimulateOptimalHJBPath"));
    FUZZ_CHECK(member);
    member->setData(&producer.data);
    member->setSpotData(&spot);
    member->setValueFunctionHJBFile(path);
    const int result = member->update();
    FUZZ_CHECK(result == 0 || result == 1);

    // A file that fits: axes the lookup accepts and as many blocks as spot values.
    kelvaraValueFunctionLookup lookup;
    const bool fits = lookup.open(path) && lookup.count() == steps;
    FUZZ_CHECK(result == (fits ? 0 : 1));
    if (result == 0)
        FUZZ_CHECK(member->time()->size() == steps);
    return 0;
}
