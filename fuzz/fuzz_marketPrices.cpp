// kelvaraMarketPrices::convert over an Epex spot file: the first four bytes pick the reference period
// (start and end day around the fixtures' dates, start and end hour), the rest is the file. The status is
// Converted exactly when prices were taken, every price taken is finite and not 0, and every other status has a message.

#include "fuzzCommon.h"

#include <kelvaraGui/kelvaraMarketPrices>

#include <QDateTime>

#include <cmath>

namespace {

const QDate origin(2010, 12, 28);

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quiet();
    FUZZ_CHECK(fuzz::directory().isValid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    const QDate start = origin.addDays(data[0] % 16);
    const QDate end = origin.addDays(data[1] % 16);
    const int startHour = data[2] % 24;
    const int endHour = data[3] % 24;
    const QString path =
        fuzz::writeInput(QStringLiteral("epex.csv"), reinterpret_cast<const char *>(data) + 4, size - 4);
    FUZZ_CHECK(!path.isEmpty());

    const kelvaraMarketPrices::Conversion result =
        kelvaraMarketPrices::convert(path, start, startHour, end, endHour);
    FUZZ_CHECK((result.status == kelvaraMarketPrices::Converted) == !result.prices.isEmpty());
    for (const double price : result.prices)
        FUZZ_CHECK(price != 0.0 && std::isfinite(price));
    FUZZ_CHECK((result.status == kelvaraMarketPrices::Converted) == result.message.isEmpty());
    const bool reversed =
        QDateTime(start, QTime(startHour, 0), Qt::UTC) > QDateTime(end, QTime(endHour, 0), Qt::UTC);
    FUZZ_CHECK((result.status == kelvaraMarketPrices::Reversed) == reversed);
    return 0;
}
