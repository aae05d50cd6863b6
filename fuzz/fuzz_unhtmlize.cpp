// moxItemListDelegateUnhtmlize: safe on any text, and for markup without a document type declaration
// (so without entities of its own) the result is no longer than the input.

#include "fuzzCommon.h"

#include <moxGui/moxItemListDelegate>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString html = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QString text = moxItemListDelegateUnhtmlize(html);
    if (!html.contains(QLatin1String("<!DOCTYPE"), Qt::CaseInsensitive))
        FUZZ_CHECK(text.size() <= html.size());
    return 0;
}
