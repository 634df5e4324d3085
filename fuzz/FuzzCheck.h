#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A broken property ends the run with a report, so that libFuzzer keeps the input that broke it.
#define FUZZ_CHECK(condition, detail)                                                                                  \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: %s does not hold: %s\n", __FILE__, __LINE__, #condition,                      \
                         std::string(detail).c_str());                                                                 \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)
