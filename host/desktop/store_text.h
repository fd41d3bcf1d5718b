#pragma once
// The store as the headless host shows it (`dump store`, `mandap store list`)
// and compares it (`expect store`).

#include <string>

#include "engine/services/store.h"

namespace desktop {

// "KEY TYPE VALUE\n" for every key, sorted by key; bools as true/false; a key
// with spaces, control bytes or quotes in double quotes (quoteStoreKey).
std::string dumpStore(const engine::Store& store);

// Empty when the key holds `expected`, else what differs, e.g.
// "store LV3Vedio is int 1, expected 0" (the runner prefixes "expect failed: ").
// Ints compare exactly, bools as true/false/1/0, floats within 1e-4 (relative
// above 1). A missing key never matches: the game wrote no value.
std::string expectStoreValue(const engine::Store& store, const std::string& key,
                             const std::string& expected);

}  // namespace desktop
