/*
 * Forwards to std::to_chars, except with a libc++ older than 14, where both ToChars forms go
 * through Shortest(), which tries growing digit counts with snprintf and strtod until the value
 * survives the round trip.
 */
#include "engine/compat/Compat.h"

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <cstdio>
#include <cstdlib>
#endif

namespace eng {

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace {

// The fewest digits (fixed: after the point; general: in all) that read back as the same double.
std::to_chars_result Shortest(char* first, char* last, double value, bool fixed) {
    char text[512];
    // In fixed form 0.25 is tried as "0" and "0.2" before "0.25" reads back equal.
    for (int digits = fixed ? 0 : 1; digits <= (fixed ? 340 : 17); ++digits) {
        const int n = std::snprintf(text, sizeof text, fixed ? "%.*f" : "%.*g", digits, value);
        if (n < 0 || n >= static_cast<int>(sizeof text)) break;
        // The last digit count is taken even without a match, which lets NaN through, as it never
        // equals itself.
        if (std::strtod(text, nullptr) != value && digits < (fixed ? 340 : 17)) continue;
        // No terminating zero is written, and a buffer that is too short is left untouched.
        if (n > last - first) return {last, std::errc::value_too_large};
        std::memcpy(first, text, static_cast<size_t>(n));
        return {first + n, std::errc()};
    }
    return {last, std::errc::value_too_large};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format) {
    return Shortest(first, last, value, format == std::chars_format::fixed);
}
std::to_chars_result ToChars(char* first, char* last, double value) {
    return Shortest(first, last, value, false);
}
#else
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format) {
    return std::to_chars(first, last, value, format);
}
std::to_chars_result ToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
#endif

}  // namespace eng
