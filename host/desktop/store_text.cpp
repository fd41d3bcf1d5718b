/*
 * Turns a store into text and checks one key against an expected text. Both work from the store's
 * list of entries, whose values are doubles tagged with a type, so the expected text is parsed to
 * a double too and the stored type picks how the two are compared.
 */
#include "host/desktop/store_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace desktop {
namespace {

bool parseExpected(const std::string& text, double& out) {
    if (text == "true") {
        out = 1.0;
        return true;
    }
    if (text == "false") {
        out = 0.0;
        return true;
    }
    // The whole text must be used up: "5x" parses as 5 but stops at the x and is refused.
    // from_chars also accepts "inf" and "nan", hence the finite check.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

std::string dumpStore(const engine::Store& store) {
    std::string text;
    for (const auto& e : store.entries())
        text += engine::quoteStoreKey(e.key) + " " + engine::valueTypeName(e.type) + " " +
                engine::formatStoreValue(e.type, e.value) + "\n";
    return text;
}

std::string expectStoreValue(const engine::Store& store, const std::string& key,
                             const std::string& expected) {
    std::string prefix = "store " + key + " ";
    double want = 0.0;
    if (!parseExpected(expected, want)) return prefix + ": '" + expected + "' is not a value";

    // Kept in a local because entries() returns a new vector on each call, and `it` must point
    // into one that lives on.
    const auto entries = store.entries();
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const engine::StoreEntry& e) { return e.key == key; });
    if (it == entries.end()) return prefix + "is missing, expected " + expected;

    bool match = false;
    switch (it->type) {
        case engine::ValueType::Int:
            // "true" was parsed to 1, so it matches an int 1; "1.5" matches no int.
            match = it->value == want;
            break;
        case engine::ValueType::Bool:
            // Without the first test, an expected "2" would match a stored true.
            match = (want == 0.0 || want == 1.0) && (it->value != 0.0) == (want != 0.0);
            break;
        case engine::ValueType::Float:
            // Expecting 500 allows a difference of 0.05; expecting 0.91 allows 0.0001.
            match = std::fabs(it->value - want) <= 1e-4 * std::max(1.0, std::fabs(want));
            break;
    }
    if (match) return {};
    return prefix + "is " + engine::valueTypeName(it->type) + " " +
           engine::formatStoreValue(it->type, it->value) + ", expected " + expected;
}

}  // namespace desktop
