#include "engine/services/store.h"

#include <charconv>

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
            return std::to_string(static_cast<long long>(value));
        case ValueType::Bool:
            return value != 0.0 ? "true" : "false";
        case ValueType::Float: {
            // Shortest text that reads back as the same float: 1, 0.91, 500.
            char buf[64];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
            return ec == std::errc() ? std::string(buf, end) : "0";
        }
    }
    return "0";
}

}  // namespace engine
