// What must hold for any text read as a time-service answer, whatever a peer sent: the check
// behind the answer fuzz (the bounded run in the tests and tools/fuzz.sh's longer one).
// Returns "" or what went wrong.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include "economy/TimeAnswer.h"
#include "economy/TimeAway.h"
#include "platform/Printable.h"

namespace time_answer_check {

// Undoes a split: n pieces get n - 1 separators and empty pieces count, so "a//b" comes back
// whole.
inline std::string Joined(const std::vector<std::string>& pieces, char separator) {
    std::string s;
    for (size_t i = 0; i < pieces.size(); ++i) s += (i ? std::string(1, separator) : "") + pieces[i];
    return s;
}

// The integer grammar and ranges, written independently of the parser: the parser must agree.
inline std::optional<int> ReferenceInteger(const std::string& field, int min, int max) {
    static const std::regex kInteger(R"(^[ \t\n\r\v\f]*([0-9]+)[ \t\n\r\v\f]*$)");
    std::smatch m;
    if (!std::regex_match(field, m, kInteger)) return std::nullopt;
    std::string digits = m[1].str();
    // Leading zeros go before the length is judged, so "0000000000017" still reads 17 and "000"
    // reads 0. At most nine digits are left, which fit a long of 32 bits, so stol cannot overflow.
    size_t nonZero = digits.find_first_not_of('0');
    digits = nonZero == std::string::npos ? "0" : digits.substr(nonZero);
    if (digits.size() > 9) return std::nullopt;
    long v = std::stol(digits);
    if (v < min || v > max) return std::nullopt;
    return int(v);
}

// The month must already be 1 to 12, as it indexes the table, and the day at least 1, as only its
// upper end is tested. February 2024 allows 28 + 1 = 29 days, and so does 2000, but 1900 does not.
inline bool ReferenceDate(int month, int day, int year) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Reports the first broken property only. The order matters: a text without a slash has no second
// piece, so it returns before parts[1] is read.
inline std::string Check(std::string_view text) {
    TimeAnswer a = TimeAnswer::Read(text);
    std::vector<std::string> parts = TimeAnswer::Split(text, '/');
    if (Joined(parts, '/') != text) return "the pieces at / do not give the text back";
    if (a.hasParts != (text.find('/') != std::string_view::npos)) return "hasParts disagrees with the text";
    if (!a.hasParts) {
        if (a.day || a.hours || a.minutes || a.seconds) return "numbers read from an answer without parts";
        return "";
    }
    if (a.date != parts[0] || a.time != parts[1]) return "the date and time parts are not the first two pieces";
    if (Joined(a.dateFields, '-') != a.date || Joined(a.timeFields, ':') != a.time) return "the fields do not give the parts back";
    // Stays empty unless there are exactly three date fields, each in range, that form a real
    // date. The && chain keeps ReferenceDate from being called with a missing month.
    std::optional<int> wantDay;
    if (a.dateFields.size() == 3) {
        auto month = ReferenceInteger(a.dateFields[0], 1, 12);
        auto day = ReferenceInteger(a.dateFields[1], 1, 31);
        auto year = ReferenceInteger(a.dateFields[2], 1, 9999);
        if (month && day && year && ReferenceDate(*month, *day, *year)) wantDay = day;
    }
    if (a.day != wantDay) return "the day was read differently from the date's grammar and calendar";
    if (bool(a.days) != bool(a.day)) return "a day without its date, or a date without its day";
    const int kMax[] = {23, 59, 59};
    for (int i = 0; i < 3; ++i) {
        const std::optional<int>& got = i == 0 ? a.hours : i == 1 ? a.minutes : a.seconds;
        // Three or more time fields will do, unlike the date's exact three. Each field is judged
        // alone, so "10:xx:30" wants an hour and a second but no minute.
        std::optional<int> want = a.timeFields.size() >= 3 ? ReferenceInteger(a.timeFields[size_t(i)], 0, kMax[i]) : std::nullopt;
        if (got != want) return "time field " + std::to_string(i) + " was read differently from the integer grammar";
    }
    if (a.hasClock()) {
        ClockReading r{float(*a.hours), float(*a.minutes), float(*a.seconds)};
        // Covers a clock that runs forward, one that wraps past midnight and one that stands
        // still. From 23:59:59 to 00:00:00 with no days between is 1 s, while equal readings a day
        // apart reach the cap.
        for (ClockReading start : {ClockReading{0, 0, 0}, ClockReading{23, 59, 59}, r}) {
            for (int64_t days : {int64_t(-1), int64_t(0), int64_t(1), int64_t(400)}) {
                auto away = TimeAway::Between(start, r, days);
                if (!away) return "readings of an answer's clock could not be compared";
                // Written as a negated range so that a NaN total, which fails both comparisons, is
                // reported too.
                if (!(away->total >= 0 && away->total <= TimeAway::kMaxTotal)) return "a time away outside 0 to 86,399 s";
            }
        }
    }
    if (Printable(text).find_first_of("\n\r\x1b") != std::string::npos) return "a control byte reached a log line";
    return "";
}

}  // namespace time_answer_check
