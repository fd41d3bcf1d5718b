/*
 * Converts value types, values and keys between their stored form and text. The parsers return
 * false on text they do not accept and then leave the output argument untouched, so a caller may
 * keep a default there.
 */
#include "engine/services/store.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

const char* valueTypeName(ValueType type) {
    switch (type) {
        case ValueType::Int:
            return "int";
        case ValueType::Bool:
            return "bool";
        case ValueType::Float:
            return "float";
    }
    return "int";
}

bool parseValueType(const std::string& text, ValueType& out) {
    if (text == "int")
        out = ValueType::Int;
    else if (text == "bool")
        out = ValueType::Bool;
    else if (text == "float")
        out = ValueType::Float;
    else
        return false;
    return true;
}

std::string formatStoreValue(ValueType type, double value) {
    switch (type) {
        case ValueType::Int:
            // The cast drops any fraction, so 2.9 prints as 2.
            return std::to_string(static_cast<long long>(value));
        case ValueType::Bool:
            return value != 0.0 ? "true" : "false";
        case ValueType::Float: {
            // Shortest text that reads back as the same float: 1, 0.91, 500.
            char buf[64];
            // Narrowing comes first: 0.91f printed as a double would show 0.9100000262260437.
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
            return ec == std::errc() ? std::string(buf, end) : "0";
        }
    }
    return "0";
}

bool parseStoreValue(ValueType type, const std::string& text, double& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    switch (type) {
        case ValueType::Int: {
            int v = 0;
            auto [ptr, ec] = std::from_chars(begin, end, v);
            // Parsing stops at the first character that does not fit, so "12x" is caught by the
            // end check; empty text and 2147483648 are caught by the error code.
            if (ec != std::errc() || ptr != end) return false;
            out = v;
            return true;
        }
        case ValueType::Bool:
            if (text != "true" && text != "false" && text != "1" && text != "0") return false;
            out = text == "true" || text == "1" ? 1.0 : 0.0;
            return true;
        case ValueType::Float: {
            // Parsed as a float itself: rounding to the nearest float decides
            // the range, and both overflow and underflow to 0 are out of range.
            float v = 0.0f;
            auto [ptr, ec] = std::from_chars(begin, end, v);
            // from_chars accepts "inf" and "nan" as text, hence the finite test.
            if (ec != std::errc() || ptr != end || !std::isfinite(v)) return false;
            out = v;
            return true;
        }
    }
    return false;
}

bool validStoreKey(const std::string& key) {
    if (key.empty()) return false;
    // Unsigned, so bytes of 0x80 and above, as in UTF-8 text, do not turn negative and count as
    // control characters.
    for (unsigned char c : key)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

std::string quoteStoreKey(const std::string& key) {
    // Quotes and backslashes are legal in a key but still force quoting, so a plain result cannot
    // be mistaken for a quoted one.
    bool plain = validStoreKey(key) && key.find_first_of("\"\\") == std::string::npos;
    if (plain) return key;
    std::string text = "\"";
    for (unsigned char c : key) {
        switch (c) {
            case '"':
                text += "\\\"";
                break;
            case '\\':
                text += "\\\\";
                break;
            case '\n':
                text += "\\n";
                break;
            case '\t':
                text += "\\t";
                break;
            case '\r':
                text += "\\r";
                break;
            default:
                if (c < ' ' || c == 0x7f) {
                    char hex[8];
                    // An unsigned byte needs at most two hex digits: 0x1b becomes \x1b, four
                    // characters and a terminator, which fits the buffer.
                    std::snprintf(hex, sizeof hex, "\\x%02x", c);
                    text += hex;
                } else {
                    text += static_cast<char>(c);
                }
        }
    }
    return text + "\"";
}

}  // namespace engine
