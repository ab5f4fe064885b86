/*
 * Cuts the answer at its separators and turns the pieces into checked numbers. Read drives the
 * work: Split gives the pieces, Integer checks a field's form and range, and DaysFromCivil accepts
 * only real dates; whatever fails leaves its optional empty. DateNumber stands apart and works on
 * the raw date text.
 */
#include "economy/TimeAnswer.h"
#include <charconv>

namespace {
// Compared by hand because isspace depends on the locale and is undefined for negative char
// values.
bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::vector<std::string> TimeAnswer::Split(std::string_view text, char separator) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        size_t at = text.find(separator, from);
        out.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return out;
        // After a trailing separator this equals the text's length, and the next pass adds an
        // empty piece: "a/" gives "a" and "".
        from = at + 1;
    }
}

std::optional<int> TimeAnswer::Integer(std::string_view field, int min, int max) {
    size_t a = 0, b = field.size();
    while (a < b && Space(field[a])) ++a;
    while (b > a && Space(field[b - 1])) --b;
    std::string_view s = field.substr(a, b - a);
    // Digits only: from_chars alone would take a sign.
    if (s.empty()) return std::nullopt;
    for (char c : s)
        if (!Digit(c)) return std::nullopt;
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // A long run of digits such as "99999999999" does not fit an int and is turned down through
    // r.ec.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < min || v > max) return std::nullopt;
    return v;
}

std::optional<int64_t> TimeAnswer::DaysFromCivil(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > kMonthDays[month - 1] + (month == 2 && leap)) return std::nullopt;
    // Days from civil: years counted from March, so the leap day ends a year.
    int64_t y = year - (month <= 2);
    // Plain division suffices as y is never negative: years start at 1, and January of year 1
    // gives 0.
    int64_t era = y / 400;
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 2024-05-17 gives era 5, yoe 24, doy 77 and doe 8843, so 730485 + 8843 - 719468 = 19860. The
    // constant subtracted is what the rest of the sum yields for 1970-01-01.
    return era * 146097 + doe - 719468;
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
    if (a.dateFields.size() == 3) {
        auto month = Integer(a.dateFields[0], 1, 12);
        auto day = Integer(a.dateFields[1], 1, 31);
        auto year = Integer(a.dateFields[2], 1, 9999);
        if (month && day && year) a.days = DaysFromCivil(*year, *month, *day);
        // Set only along with days, so "02-30-2024" yields neither.
        if (a.days) a.day = day;
    }
    if (a.timeFields.size() >= 3) {
        a.hours = Integer(a.timeFields[0], 0, 23);
        a.minutes = Integer(a.timeFields[1], 0, 59);
        a.seconds = Integer(a.timeFields[2], 0, 59);
    }
    return a;
}

int TimeAnswer::DateNumber(std::string_view date) {
    int64_t v = 0;
    bool any = false;
    for (char c : date) {
        if (c == '-') continue;
        if (!Digit(c)) return 0;
        v = v * 10 + (c - '0');
        any = true;
        // Tested after each digit, which keeps v small enough that the next multiplication cannot
        // overflow int64_t.
        if (v > INT32_MAX) return 0;
    }
    return any ? int(v) : 0;
}
