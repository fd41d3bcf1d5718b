#pragma once
// The globals by name, as text: what `dump globals` prints and what
// `expect global` compares against.

#include <string>
#include <utility>
#include <vector>

// Every global as (NAME, VALUE): bools as true/false, a pair as (x, y), a
// string table as its entries joined by ','.
std::vector<std::pair<std::string, std::string>> globalsAsText();

// The value of one global in the same form; false when no global has that name.
bool globalAsText(const std::string& name, std::string& value);
