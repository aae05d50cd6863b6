// moxReadFile: the text is the Latin-1 text of the bytes before the first zero byte.

#include "fuzzCommon.h"

#include <moxCore/moxGlobal>

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quiet();
    FUZZ_CHECK(fuzz::directory().isValid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(QStringLiteral("text"), reinterpret_cast<const char *>(data), size);
    FUZZ_CHECK(!path.isEmpty());
    const QString text = moxReadFile(path);
    // With the bytes 41 00 42 the expected length is 1; without a zero byte it is the whole input.
    const void *zero = std::memchr(data, 0, size);
    const size_t length = zero ? size_t(static_cast<const uint8_t *>(zero) - data) : size;
    FUZZ_CHECK(size_t(text.size()) == length);
    // Latin-1 maps each byte to the code point of the same number, so a UTF-8 decoder would fail
    // here from 0x80 upwards.
    for (size_t k = 0; k < length; ++k)
        FUZZ_CHECK(text.at(int(k)).unicode() == data[k]);
    return 0;
}
