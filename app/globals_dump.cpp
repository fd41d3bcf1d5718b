/*
 * Turns the globals into text and back by expanding the shared row list into code, where each
 * global's type picks the overload of text() or fromText(). Reading builds the whole list and
 * searches it; writing compares the name row by row and parses straight into the matching global.
 * A row of a new type therefore needs a text() overload and, unless it is a constant, a fromText()
 * one.
 */
#include "app/globals_dump.h"

#include <charconv>
#include <cmath>

#include "app/globals.h"
#include "engine/core/number_text.h"

namespace {

std::string text(bool b) {
    return b ? "true" : "false";
}
std::string text(int i) {
    return std::to_string(i);
}

std::string text(float f) {
    if (f == 0.0f) f = 0.0f;  // -768 * 0 is -0; a script should still match "(0, 0)"
    return engine::numberText(f);
}

// Without this overload a const char* would convert to bool and print as true.
std::string text(const char* s) {
    return s;
}

std::string text(const engine::Vec2& v) {
    return "(" + text(v.x) + ", " + text(v.y) + ")";
}

template <size_t N>
std::string text(const std::string (&table)[N]) {
    std::string out;
    for (size_t i = 0; i < N; ++i) {
        if (i) out += ',';
        out += table[i];
    }
    return out;
}

// Reading a value written as dump globals writes it.
// Each leaves `out` as it was unless the whole text is a value.
bool fromText(const std::string& t, int& out) {
    const char* end = t.data() + t.size();
    int v = 0;
    auto [ptr, ec] = std::from_chars(t.data(), end, v);
    // Overflow fails through ec, trailing characters through ptr: "12a" stops at the a, short of
    // end. A leading space or plus sign is refused too.
    if (ec != std::errc() || ptr != end) return false;
    out = v;
    return true;
}

bool fromText(const std::string& t, bool& out) {
    if (t != "true" && t != "false") return false;
    out = t == "true";
    return true;
}

bool fromText(const std::string& t, float& out) {
    const char* end = t.data() + t.size();
    float v = 0;
    auto [ptr, ec] = std::from_chars(t.data(), end, v);
    // from_chars also accepts inf and nan, which are kept out here.
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// "(x, y)"; the spaces are optional.
bool fromText(const std::string& t, engine::Vec2& out) {
    // Five characters is the shortest possible pair, as in (1,2).
    if (t.size() < 5 || t.front() != '(' || t.back() != ')') return false;
    std::string inner = t.substr(1, t.size() - 2);
    size_t comma = inner.find(',');
    if (comma == std::string::npos) return false;
    auto strip = [](std::string s) {
        size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
        return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    };
    // Parsed into a local first, so a good x with a bad y leaves out untouched. A second comma
    // lands in the y text and fails there.
    engine::Vec2 v;
    if (!fromText(strip(inner.substr(0, comma)), v.x) ||
        !fromText(strip(inner.substr(comma + 1)), v.y))
        return false;
    out = v;
    return true;
}

// Entries joined by ','; fewer than the table holds leaves the rest empty.
template <size_t N>
bool fromText(const std::string& t, std::string (&table)[N]) {
    // With N = 2, the text a,b,c fills both entries, then comes round with i at 2 and fails before
    // table is touched. Empty text counts as one empty entry, so it clears the table.
    std::string entries[N];
    size_t i = 0, begin = 0;
    for (;;) {
        size_t comma = t.find(',', begin);
        if (i == N) return false;
        entries[i++] = t.substr(begin, comma == std::string::npos ? comma : comma - begin);
        if (comma == std::string::npos) break;
        begin = comma + 1;
    }
    for (size_t k = 0; k < N; ++k) table[k] = std::move(entries[k]);
    return true;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> globalsAsText() {
    std::vector<std::pair<std::string, std::string>> out;
#define MANDAP_DUMP(name) out.emplace_back(#name, text(name));
#define MANDAP_VAR(type, name, start) MANDAP_DUMP(name)
#define MANDAP_TABLE(name, size) MANDAP_DUMP(name)
#define MANDAP_CONSTANT_TEXT(name) MANDAP_DUMP(name)
#define MANDAP_CONSTANT_TABLE(name, size) MANDAP_DUMP(name)
#include "app/globals_table.h"
#undef MANDAP_DUMP
#undef MANDAP_VAR
#undef MANDAP_TABLE
#undef MANDAP_CONSTANT_TEXT
#undef MANDAP_CONSTANT_TABLE
    return out;
}

bool globalAsText(const std::string& name, std::string& value) {
    for (auto& [n, v] : globalsAsText()) {
        if (n == name) {
            value = v;
            return true;
        }
    }
    return false;
}

bool setGlobalFromText(const std::string& name, const std::string& value, std::string& error) {
    // known tells an unknown name from a refused value or a constant, which have both filled in
    // error already.
    bool known = false, set = false;
// The rows become a run of such tests, and once known is true the remaining ones do nothing.
// #global supplies both the name compared and the word in the message.
#define MANDAP_SET(global)                                              \
    if (!known && name == #global) {                                    \
        known = true;                                                   \
        set = fromText(value, global);                                  \
        if (!set) error = "'" + value + "' is not a value of " #global; \
    }
#define MANDAP_CONSTANT(global)           \
    if (!known && name == #global) {      \
        known = true;                     \
        error = #global " is a constant"; \
    }
#define MANDAP_VAR(type, name, start) MANDAP_SET(name)
#define MANDAP_TABLE(name, size) MANDAP_SET(name)
#define MANDAP_CONSTANT_TEXT(name) MANDAP_CONSTANT(name)
#define MANDAP_CONSTANT_TABLE(name, size) MANDAP_CONSTANT(name)
#include "app/globals_table.h"
#undef MANDAP_SET
#undef MANDAP_CONSTANT
#undef MANDAP_VAR
#undef MANDAP_TABLE
#undef MANDAP_CONSTANT_TEXT
#undef MANDAP_CONSTANT_TABLE
    if (!known) error = "no global is named " + name;
    return set;
}
