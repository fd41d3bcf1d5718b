#pragma once
// What every fuzz target shares: a silent log (a failure is the expected
// answer to most inputs, and printing it would cost more than parsing), and a
// check that stops the run with a message when a promise is broken.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace fuzz {

inline void silenceLog() {
    engine::setLogSink([](const std::string&) {});
}

// Aborts, so libFuzzer keeps the input that broke `what`.
inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
    std::abort();
}

}  // namespace fuzz
