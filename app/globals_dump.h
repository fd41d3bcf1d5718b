#pragma once
// The globals by name, as text: what `dump globals` prints and what
// `expect global` compares against, and what `global set` reads.

#include <string>
#include <utility>
#include <vector>

// Every global as (NAME, VALUE): bools as true/false, a pair as (x, y), a
// string table as its entries joined by ','.
std::vector<std::pair<std::string, std::string>> globalsAsText();

// Sets one global from its text in the same form (a constant cannot be set);
// false with the reason otherwise, the global unchanged.
bool setGlobalFromText(const std::string& name, const std::string& value, std::string& error);

// The value of one global in the same form; false when no global has that name.
bool globalAsText(const std::string& name, std::string& value);
