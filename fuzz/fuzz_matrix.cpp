// moxMatrix<double>::deserialize and the fixed-shape types: an accepted array serialises back to the
// same bytes, a refused one leaves the matrix as it was.

#include "fuzzCommon.h"

#include <moxMath/moxMatrix>
#include <moxMath/moxMatrixSquared>
#include <moxMath/moxQuaternion>
#include <moxMath/moxVector3D>
#include <moxMath/moxVector>

#include <memory>

namespace {

// serialize() hands over a heap array that the unique_ptr frees. A null result becomes the text
// "(none)", so a matrix that gives no bytes can still be compared before and after.
QByteArray bytesOf(const moxMatrixReal &m)
{
    std::unique_ptr<QByteArray> bytes(m.serialize());
    return bytes ? *bytes : QByteArray("(none)");
}

// The bytes are taken before deserialize() runs, since a refusal is judged against them. M keeps
// the caller's own type, so deserialize() is called on that type and not through moxMatrixReal.
template <typename M> void check(M &m, const QByteArray &input)
{
    const QByteArray before = bytesOf(m);
    if (m.deserialize(input))
        FUZZ_CHECK(bytesOf(m) == input);
    else
        FUZZ_CHECK(bytesOf(m) == before);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    moxMatrixReal plain(2, 3);
    // A known fill makes a refused input that still overwrote some entries show in the comparison.
    plain.fill(1.5);
    check(plain, input);
    moxMatrixReal empty;
    check(empty, input);
    moxMatrixSquared<double> square(2);
    check(square, input);
    moxVector<double> vector(3);
    check(vector, input);
    moxVector3D<double> vector3;
    check(vector3, input);
    moxQuaternion<double> quaternion;
    check(quaternion, input);
    return 0;
}
