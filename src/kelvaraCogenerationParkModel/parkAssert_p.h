#ifndef PARKASSERT_P_H
#define PARKASSERT_P_H

#include <cstdio>
#include <cstdlib>

// Precondition of the park model: checked in every build type; a violation prints the
// condition and ends the process, like assert().
#define PARK_ASSERT(condition)                                                                               \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: %s: Assertion `%s' failed.\n", __FILE__, __LINE__, __func__,        \
                         #condition);                                                                        \
            std::fflush(stderr);                                                                             \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

#endif
