// What the WebAssembly toolchain's C++ library (emscripten 3.1.6's libc++) lacks of C++20 and
// Linux, in portable forms, so the game's code is the same for every build. The web build
// includes this header before every file (-include); the native build never sees it.
//   - <coroutine>: only <experimental/coroutine> is there (std/coroutine includes this header);
//   - std::bit_cast;
//   - std::to_chars for float and double (shortest round trip, fixed, scientific, precision)
//     and std::from_chars for them (the general format);
//   - renameat2 and RENAME_NOREPLACE: absent; "not supported" sends callers to their fallback;
//   - sem_clockwait: absent (and only waited on by threads, which this build has none of).
#pragma once
#ifdef __cplusplus
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

#if __has_include(<experimental/coroutine>) && !defined(ZORBLET_HAS_STD_COROUTINE)
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
    To to;
    memcpy(&to, &from, sizeof to);
    return to;
}
}  // namespace std
#endif

namespace zorblet_compat {
// The fewest significant digits (as "%.*e") that read back to `value`.
template <class T>
int ShortestDigits(T value) {
    constexpr int kMost = std::is_same_v<T, float> ? 9 : 17;
    char buf[64];
    for (int digits = 1; digits < kMost; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, double(value));
        T back = std::is_same_v<T, float> ? T(std::strtof(buf, nullptr)) : T(std::strtod(buf, nullptr));
        if (back == value) return digits;
    }
    return kMost;
}

inline std::to_chars_result Put(char* first, char* last, const char* text) {
    const size_t n = std::strlen(text);
    if (size_t(last - first) < n) return {last, std::errc::value_too_large};
    std::memcpy(first, text, n);
    return {first + n, std::errc()};
}

// The shortest fixed form: the shortest digits written out without an exponent.
template <class T>
std::string Fixed(T value, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, double(value));
    const char* e = std::strchr(buf, 'e');
    const int exponent = std::atoi(e + 1);
    const int decimals = exponent >= digits - 1 ? 0 : digits - 1 - exponent;
    std::string out(400, '\0');
    out.resize(size_t(std::snprintf(out.data(), out.size(), "%.*f", decimals, double(value))));
    return out;
}

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value, int format, int precision) {
    // format: 0 shortest (general), 1 fixed, 2 scientific, 3 general with precision
    if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return Put(first, last, value < 0 ? "-inf" : "inf");
    char buf[400];
    if (precision >= 0) {
        const char* pattern = format == 1 ? "%.*f" : format == 2 ? "%.*e" : "%.*g";
        std::snprintf(buf, sizeof buf, pattern, precision, double(value));
        return Put(first, last, buf);
    }
    const int digits = ShortestDigits(value);
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, double(value));
    std::string scientific = buf;
    // Drop the form's zero padding of the exponent beyond two digits, as to_chars writes it.
    std::string fixed = Fixed(value, digits);
    if (format == 1) return Put(first, last, fixed.c_str());
    if (format == 2) return Put(first, last, scientific.c_str());
    return Put(first, last, (fixed.size() <= scientific.size() ? fixed : scientific).c_str());
}

// The length of the longest prefix of [first, last) that reads as a number in from_chars's
// general format ([-]digits[.digits][e[+|-]digits], inf, infinity, nan, nan(chars)); 0 for none.
inline size_t NumberLength(const char* first, const char* last) {
    const char* p = first;
    auto lower = [](char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    auto word = [&](const char* at, const char* w) {
        for (; *w; ++w, ++at)
            if (at >= last || lower(*at) != *w) return false;
        return true;
    };
    if (p < last && *p == '-') ++p;
    if (word(p, "infinity")) return size_t(p + 8 - first);
    if (word(p, "inf")) return size_t(p + 3 - first);
    if (word(p, "nan")) {
        const char* q = p + 3;
        if (q < last && *q == '(') {
            const char* r = q + 1;
            while (r < last && (std::isalnum(static_cast<unsigned char>(*r)) || *r == '_')) ++r;
            if (r < last && *r == ')') return size_t(r + 1 - first);
        }
        return size_t(q - first);
    }
    const char* digits = p;
    while (p < last && *p >= '0' && *p <= '9') ++p;
    bool any = p > digits;
    if (p < last && *p == '.') {
        const char* q = p + 1;
        while (q < last && *q >= '0' && *q <= '9') ++q;
        any = any || q > p + 1;
        p = q;
    }
    if (!any) return 0;
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        const char* e = q;
        while (q < last && *q >= '0' && *q <= '9') ++q;
        if (q > e) p = q;
    }
    return size_t(p - first);
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    const size_t n = NumberLength(first, last);
    if (n == 0) return {first, std::errc::invalid_argument};
    std::string text(first, n);
    errno = 0;
    char* end = nullptr;
    const T v = std::is_same_v<T, float> ? T(std::strtof(text.c_str(), &end)) : T(std::strtod(text.c_str(), &end));
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return {first + n, std::errc::result_out_of_range};
    value = v;
    return {first + n, std::errc()};
}
}  // namespace zorblet_compat

namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) { return zorblet_compat::ToChars(first, last, value, 0, -1); }
inline to_chars_result to_chars(char* first, char* last, double value) { return zorblet_compat::ToChars(first, last, value, 0, -1); }
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return zorblet_compat::ToChars(first, last, value, format == chars_format::fixed ? 1 : format == chars_format::scientific ? 2 : 0, -1);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return zorblet_compat::ToChars(first, last, value, format == chars_format::fixed ? 1 : format == chars_format::scientific ? 2 : 0, -1);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    return zorblet_compat::ToChars(first, last, value, format == chars_format::fixed ? 1 : format == chars_format::scientific ? 2 : 3, precision);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
    return to_chars(first, last, double(value), format, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value, chars_format = chars_format::general) {
    return zorblet_compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value, chars_format = chars_format::general) {
    return zorblet_compat::FromChars(first, last, value);
}
}  // namespace std
#endif  // __cplusplus

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#include <errno.h>
static inline int renameat2(int, const char*, int, const char*, unsigned int) {
    errno = EINVAL;
    return -1;
}
#endif

#include <semaphore.h>
#include <time.h>
#if defined(__EMSCRIPTEN__)
// Waits only on a thread of its own, which a build without threads never starts: "not
// supported" is all it needs to say.
static inline int sem_clockwait(sem_t*, clockid_t, const struct timespec*) {
    errno = ENOSYS;
    return -1;
}
#endif
