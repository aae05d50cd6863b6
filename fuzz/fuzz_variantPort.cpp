// The remote value records of the variant ports (moxComposerTransmitterVariant): a record taken into a
// port (setDataFrom) encodes to one that, taken into a fresh port, encodes to the same bytes; the same for
// a value decoded on its own (setVariantFrom) and its record. The first byte picks the form; the data
// objects of the records are the tests' point type.

#include "fuzzCommon.h"
#include "transmitterFixtures.h"

#include <moxComposer/moxComposerTransmitterVariant>
#include <moxLog/moxLogger>

namespace {

void intoPort(QByteArray record)
{
    moxComposerTransmitterVariant port(nullptr);
    port.setDataFrom(record);
    if (port.dataType() == 0)
        return;
    QByteArray written = port.dataToByteArray();
    const QByteArray first = written;
    moxComposerTransmitterVariant fresh(nullptr);
    fresh.setDataFrom(written);
    FUZZ_CHECK(fresh.dataType() == port.dataType());
    FUZZ_CHECK(fresh.dataToByteArray() == first);
}

void onItsOwn(QByteArray record)
{
    moxComposerTransmitterVariant port(nullptr);
    const QVariant value = port.setVariantFrom(record, false);
    if (!value.isValid())
        return;
    QByteArray written = port.variantToByteArray(value, false);
    const QByteArray first = written;
    moxComposerTransmitterVariant fresh(nullptr);
    const QVariant again = fresh.setVariantFrom(written, false);
    FUZZ_CHECK(again.isValid());
    FUZZ_CHECK(again.userType() == value.userType());
    FUZZ_CHECK(fresh.variantToByteArray(again, false) == first);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quiet();
    moxLogger::instance()->setLevel(moxLog::Fatal);
    registerPoint();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray record(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    if (data[0] & 1)
        onItsOwn(record);
    else
        intoPort(record);
    return 0;
}
