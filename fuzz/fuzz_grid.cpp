// kelvaraStructuredGridReader::read: a rejected file leaves the grid unchanged; an accepted one has at
// least two points per dimension and finite, strictly increasing coordinates.

#include "fuzzCommon.h"

#include <kelvaraHJB/kelvaraStructuredGrid>
#include <kelvaraHJB/kelvaraStructuredGridReader>

#include <cmath>

namespace {

// The grid's operator== is identity; this compares the content.
bool sameGrid(const kelvaraStructuredGrid &a, const kelvaraStructuredGrid &b)
{
    if (a.numberOfDimensions() != b.numberOfDimensions())
        return false;
    for (int d = 0; d < a.numberOfDimensions(); ++d) {
        if (a.dimensionName(d) != b.dimensionName(d) || a.numberOfPoints(d) != b.numberOfPoints(d))
            return false;
        for (long long k = 0; k < a.numberOfPoints(d); ++k)
            if (a.coordinate(d, k) != b.coordinate(d, k))
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quiet();
    FUZZ_CHECK(fuzz::directory().isValid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path =
        fuzz::writeInput(QStringLiteral("grid.txt"), reinterpret_cast<const char *>(data), size);
    FUZZ_CHECK(!path.isEmpty());

    kelvaraStructuredGrid grid;
    grid.setNumberOfDimensions(2);
    for (int d = 0; d < 2; ++d) {
        grid.setDimensionName(d, QStringLiteral("old%1").arg(d));
        grid.setNumberOfPoints(d, 2);
        moxContainerVector<double> values(2);
        values[0] = d;
        values[1] = d + 1.0;
        grid.setCoordinates(d, values);
    }
    const kelvaraStructuredGrid before(grid);

    kelvaraStructuredGridReader reader;
    reader.setStructuredGrid(&grid);
    if (!reader.read(path)) {
        FUZZ_CHECK(sameGrid(grid, before));
        return 0;
    }
    FUZZ_CHECK(grid.numberOfDimensions() >= 1);
    for (int d = 0; d < grid.numberOfDimensions(); ++d) {
        const long long n = grid.numberOfPoints(d);
        FUZZ_CHECK(n >= 2);
        const moxContainerVector<double> &coordinates = grid.coordinates(d);
        FUZZ_CHECK(coordinates.count() == n);
        // One pass over the stored array: the reader's cap of 10 million points is checked in well under
        // a second.
        const double *x = coordinates.constData();
        bool increasing = std::isfinite(x[0]);
        for (long long k = 1; k < n && increasing; ++k)
            increasing = std::isfinite(x[k]) && x[k] > x[k - 1];
        FUZZ_CHECK(increasing);
    }
    return 0;
}
