#pragma once
// Emscripten 3.1.6's C++ library has std::from_chars and std::to_chars for
// integers only; the game reads and writes decimals with them too. Included
// into every file of the browser build: the same contracts (no leading space
// or '+', no hex prefix; the shortest text that reads back as the same float)
// over strtod and snprintf in the C locale, the only one WebAssembly has.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    auto refuse = [first] { return from_chars_result{first, errc::invalid_argument}; };
    if (first == last) return refuse();
    const char c = *first == '-' && last - first > 1 ? first[1] : *first;
    const bool digit = c >= '0' && c <= '9';
    if (!digit && c != '.' && c != 'i' && c != 'I' && c != 'n' && c != 'N') return refuse();
    // A hexadecimal float is not the general format.
    const char* lead = *first == '-' ? first + 1 : first;
    if (last - lead > 1 && lead[0] == '0' && (lead[1] == 'x' || lead[1] == 'X')) {
        value = 0.0;
        return {lead + 1, errc()};
    }
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return refuse();
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && std::isinf(parsed)) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    double wide = 0.0;
    from_chars_result r = from_chars(first, last, wide);
    if (r.ec == errc()) {
        if (std::isfinite(wide) && std::fabs(wide) > 3.4028234663852886e38)
            return {r.ptr, errc::result_out_of_range};
        value = static_cast<float>(wide);
    }
    return r;
}

// The shortest text that reads back as the same float, in the fixed or the
// exponent form, whichever is shorter (the fixed one on a tie), as to_chars
// without a format gives.
inline to_chars_result to_chars(char* first, char* last, float value) {
    const double wide = value;
    auto shortest = [wide, value](const char* format, int most, char(&text)[64]) {
        int n = 0;
        for (int digits = 0; digits <= most; ++digits) {
            n = std::snprintf(text, sizeof text, format, digits, wide);
            if (std::strtof(text, nullptr) == value) break;
        }
        return n;
    };
    char exponent[64], fixed[64];
    const int e = shortest("%.*e", 9, exponent);
    const int f = std::isfinite(wide) && std::fabs(wide) < 1e16 ? shortest("%.*f", 60, fixed) : 64;
    const char* text = f <= e ? fixed : exponent;
    const int n = f <= e ? f : e;
    if (n <= 0 || n > last - first) return {last, errc::value_too_large};
    for (int i = 0; i < n; ++i) first[i] = text[i];
    return {first + n, errc()};
}

}  // namespace std
