// kelvaraOptionParser with the generator's options: the input split at zero bytes is the argument
// vector; every value read back is one of the arguments or the text after "=" in one, and a flag reads
// as set only when an argument names it.

#include "fuzzCommon.h"

#include <kelvaraOptionParser.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const char *const flags[] = {"help", "console", "quiet"};
const char *const values[] = {"output", "name", "class", "type", "prefix", "root"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<std::string> arguments(1);
    for (size_t k = 0; k < size; ++k) {
        if (data[k] == 0)
            arguments.emplace_back();
        else
            arguments.back() += char(data[k]);
    }
    std::vector<char *> argv;
    for (std::string &a : arguments)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);

    kelvaraOptionParser parser;
    parser.addUsage("usage");
    for (const char *f : flags)
        parser.setFlag(f);
    for (const char *v : values)
        parser.setOption(v);
    parser.processCommandArgs(int(arguments.size()), argv.data());

    for (const char *f : flags) {
        if (!parser.getFlag(f))
            continue;
        bool named = false;
        for (size_t i = 1; i < arguments.size(); ++i)
            named = named || arguments[i] == std::string("--") + f;
        FUZZ_CHECK(named);
    }
    for (const char *v : values) {
        const char *value = parser.getValue(v);
        if (!value)
            continue;
        bool found = false;
        for (size_t i = 1; i < arguments.size() && !found; ++i) {
            const std::string &a = arguments[i];
            const std::string::size_type equal = a.find('=');
            found = a == value ||
                    (equal != std::string::npos && a.compare(equal + 1, std::string::npos, value) == 0);
        }
        FUZZ_CHECK(found);
    }
    FUZZ_CHECK(!parser.getFlag("unknown") && !parser.getValue("unknown"));
    return 0;
}
