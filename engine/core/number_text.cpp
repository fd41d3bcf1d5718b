/*
 * Formats through a stack buffer; %g keeps six significant digits, so 0.1234567 reads 0.123457.
 */
#include "engine/core/number_text.h"

#include <cstdio>

namespace engine {

std::string numberText(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    return buf;
}

}  // namespace engine
