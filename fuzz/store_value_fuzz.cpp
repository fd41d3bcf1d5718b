// Fuzzes the store's value parsing and key quoting: what `mandap store set` and
// the script's `store set` accept must print back to the same value, and a
// listed key must never be mistaken for another.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/services/store.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const engine::ValueType types[] = {engine::ValueType::Int, engine::ValueType::Bool,
                                       engine::ValueType::Float};
    engine::ValueType type = types[data[0] % 3];
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    double value = 0;
    if (engine::parseStoreValue(type, text, value)) {
        fuzz::require(std::isfinite(value), "accepted values are finite");
        std::string printed = engine::formatStoreValue(type, value);
        double again = 0;
        fuzz::require(engine::parseStoreValue(type, printed, again), "printed values parse back");
        fuzz::require(again == value, "printed values read back the same");
    }

    std::string quoted = engine::quoteStoreKey(text);
    for (char c : quoted)
        fuzz::require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f,
                      "listed keys are printable");
    if (engine::validStoreKey(text)) {
        fuzz::require(quoted.find(' ') == std::string::npos, "a valid key lists as one word");
        if (text.find_first_of("\"\\") == std::string::npos)
            fuzz::require(quoted == text, "a plain key lists as it is");
    }
    if (quoted != text) fuzz::require(quoted.front() == '"' && quoted.back() == '"', "quoted keys");
    return 0;
}
