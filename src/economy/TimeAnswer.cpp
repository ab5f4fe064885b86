/*
 * Cuts a text answer into pieces and turns the pieces into numbers by hand-written rules, without
 * exceptions or locale. Read does the main work: it splits at "/", splits the two halves again at
 * "-" and ":", and passes single fields to Number. DateNumber and Printable stand apart and work
 * on any text, so a caller can use them on a stored date or an error message.
 */
#include "economy/TimeAnswer.h"
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {
bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::vector<std::string> TimeAnswer::Split(std::string_view text, char separator) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        size_t at = text.find(separator, from);
        // The text after the last separator is added before the return, so the result holds at
        // least one piece, even for an empty text.
        out.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return out;
        from = at + 1;
    }
}

std::optional<float> TimeAnswer::Number(std::string_view field) {
    size_t a = 0, b = field.size();
    while (a < b && Space(field[a])) ++a;
    while (b > a && Space(field[b - 1])) --b;
    std::string_view s = field.substr(a, b - a);
    // The grammar is checked by hand: from_chars alone would take "inf", "nan" and hex forms.
    size_t i = 0;
    bool negative = false;
    // from_chars takes no leading "+", so the sign is consumed here and put back on return.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    size_t numberStart = i, digits = 0;
    while (i < s.size() && Digit(s[i])) { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && Digit(s[i])) { ++i; ++digits; }
    }
    // Digits on both sides of the point share one count: "5." and ".5" pass, a lone "." or "-"
    // does not.
    if (digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && Digit(s[i])) { ++i; ++expDigits; }
        if (expDigits == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    float v = 0;
    auto r = std::from_chars(s.data() + numberStart, s.data() + s.size(), v);
    // An exponent can be well formed and still too large: "1e99" passes the grammar and is refused
    // here as out of range.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return negative ? -v : v;
}

TimeAnswer TimeAnswer::Read(std::string_view text) {
    TimeAnswer a;
    std::vector<std::string> parts = Split(text, '/');
    if (parts.size() < 2) return a;
    a.hasParts = true;
    a.date = parts[0];
    a.time = parts[1];
    a.dateFields = Split(a.date, '-');
    a.timeFields = Split(a.time, ':');
    if (a.dateFields.size() >= 2) a.day = Number(a.dateFields[1]);
    if (a.timeFields.size() >= 3) {
        a.hours = Number(a.timeFields[0]);
        a.minutes = Number(a.timeFields[1]);
        a.seconds = Number(a.timeFields[2]);
    }
    return a;
}

std::string TimeAnswer::Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Without the cast a negative char would be widened with its sign and print as eight hex
        // digits.
        unsigned char u = static_cast<unsigned char>(c);
        // The backslash is escaped too, so a literal "\x41" in the text cannot be confused with an
        // escape written here.
        if (u >= 0x20 && u < 0x7f && u != '\\') {
            out += c;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        }
    }
    return out;
}

int TimeAnswer::DateNumber(std::string_view date) {
    int64_t v = 0;
    bool any = false;
    for (char c : date) {
        if (c == '-') continue;
        if (!Digit(c)) return 0;
        v = v * 10 + (c - '0');
        any = true;
        // Checked after each digit, so v is at most 2^31 - 1 before the next multiplication and
        // the 64-bit value cannot overflow, however long the text.
        if (v > INT32_MAX) return 0;
    }
    return any ? int(v) : 0;
}
