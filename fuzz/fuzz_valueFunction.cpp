// kelvaraValueFunctionFile::open, readBlock and readCell: an accepted file has exactly the announced
// length, every block reads, the four-value read agrees with the blocks, and the writer given the header
// and the blocks writes the same bytes.

#include "fuzzCommon.h"

#include <kelvaraCore/kelvaraValueFunctionFile>

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quiet();
    FUZZ_CHECK(fuzz::directory().isValid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path =
        fuzz::writeInput(QStringLiteral("input.vf"), reinterpret_cast<const char *>(data), size);
    FUZZ_CHECK(!path.isEmpty());

    kelvaraValueFunctionFile file;
    // A refused file is a valid outcome, but it must give a message and leave no count or grid
    // behind.
    if (!file.open(path)) {
        FUZZ_CHECK(!file.errorString().isEmpty());
        FUZZ_CHECK(file.count() == 0 && file.emission().isEmpty() && file.spot().isEmpty());
        return 0;
    }
    const long long nE = file.numberOfEmissionPoints();
    const long long nS = file.numberOfSpotPoints();
    const long long count = file.count();
    FUZZ_CHECK(nE >= 1 && nS >= 1 && count >= 0);
    // Each grid point and each value takes 8 bytes. With nE = 2, nS = 3 and count = 1 the file has
    // 12 + 40 + 48 = 100 bytes.
    FUZZ_CHECK((long long)size == 12 + 8 * (nE + nS) + 8 * nE * nS * count);
    FUZZ_CHECK(kelvaraValueFunctionFile::fileSize(nE, nS, count) == (long long)size);

    std::vector<double> blocks(size_t(nE * nS * count));
    for (long long k = 0; k < count; ++k)
        FUZZ_CHECK(file.readBlock(k, blocks.data() + k * nE * nS));
    // Valid block numbers end at count - 1, so count itself must be refused, also for a file with
    // no blocks.
    FUZZ_CHECK(!file.readBlock(count, blocks.data()));
    for (long long k = 0; k < count; ++k)
        for (long long j = 0; j + 1 < nS; ++j)
            for (long long i = 0; i + 1 < nE; ++i) {
                double cell[4];
                FUZZ_CHECK(file.readCell(k, i, j, cell));
                const double *b = blocks.data() + k * nE * nS;
                // The emission index runs fastest. With nE = 3, i = 1 and j = 0 the cell holds
                // elements 1, 2, 4 and 5 of the block.
                const double expected[4] = {b[j * nE + i], b[j * nE + i + 1], b[(j + 1) * nE + i],
                                            b[(j + 1) * nE + i + 1]};
                // Comparing bytes lets equal NaN patterns pass and tells -0.0 from 0.0, which ==
                // would not.
                FUZZ_CHECK(std::memcmp(cell, expected, sizeof(cell)) == 0);
            }
    double cell[4];
    FUZZ_CHECK(!file.readCell(count, 0, 0, cell));
    // A cell also reads the neighbours i + 1 and j + 1, so the last index of either grid cannot
    // start one.
    FUZZ_CHECK(!file.readCell(0, nE - 1, 0, cell));
    FUZZ_CHECK(!file.readCell(0, 0, nS - 1, cell));

    // The grids are taken before close() because the writer needs them afterwards.
    const QVector<double> emission = file.emission();
    const QVector<double> spot = file.spot();
    file.close();
    const QString copy = fuzz::directory().filePath(QStringLiteral("copy.vf"));
    kelvaraValueFunctionFile writer;
    FUZZ_CHECK(writer.create(copy, emission.constData(), nE, spot.constData(), nS, count));
    for (long long k = 0; k < count; ++k)
        FUZZ_CHECK(writer.writeBlock(blocks.data() + k * nE * nS, nE * nS));
    FUZZ_CHECK(writer.finish());
    FUZZ_CHECK(fuzz::readBack(copy) == QByteArray(reinterpret_cast<const char *>(data), int(size)));
    return 0;
}
