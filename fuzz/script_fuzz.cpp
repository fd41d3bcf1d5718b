// Fuzzes the headless script parser and what it hands the runner: every line
// parsed, bad lines quoted, and the input steps of what parsed, lazily.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "host/desktop/script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    desktop::Script script = desktop::parseScript(text, "fuzz.txt");
    if (!script.ok()) {
        fuzz::require(script.error.size() < 1024, "a bad-line message stays short");
        for (char c : script.error)
            fuzz::require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f,
                          "a bad-line message is printable");
        return 0;
    }
    // A long drag is millions of steps; a few hundred show that stepping works.
    for (const desktop::ScriptLine& line : script.lines) {
        int steps = 0;
        desktop::forEachInputStep(line.command, [&](const desktop::InputStep& step) {
            fuzz::require(step.kind != desktop::InputStep::Kind::Frames || step.frames >= 0,
                          "frame counts are not negative");
            return ++steps < 300;
        });
    }
    return 0;
}
