// What must hold for any text read as a time-service answer, whatever a peer sent: the check
// behind the answer fuzz (the bounded run in the tests and tools/fuzz.sh's longer one).
// Returns "" or what went wrong.
#pragma once
#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>
#include "economy/TimeAnswer.h"
#include "economy/TimeAway.h"

namespace time_answer_check {

inline std::string Joined(const std::vector<std::string>& pieces, char separator) {
    std::string s;
    for (size_t i = 0; i < pieces.size(); ++i) s += (i ? std::string(1, separator) : "") + pieces[i];
    return s;
}

// The number grammar, written independently of the parser: the parser must agree with it.
inline std::optional<float> ReferenceNumber(const std::string& field) {
    static const std::regex kNumber(R"(^[ \t\n\r\v\f]*([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)[ \t\n\r\v\f]*$)");
    std::smatch m;
    if (!std::regex_match(field, m, kNumber)) return std::nullopt;
    errno = 0;
    std::string number = m[1].str();
    char* end = nullptr;
    float v = std::strtof(number.c_str(), &end);
    // Too big for a float, or so small that it rounds to nothing: not a number the answer can
    // mean. A tiny value that still has a (subnormal) float is one.
    if (!std::isfinite(v) || (errno == ERANGE && v == 0)) return std::nullopt;
    return v;
}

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
    auto same = [](const std::optional<float>& got, const std::optional<float>& want) {
        if (bool(got) != bool(want)) return false;
        // strtof and from_chars both round to nearest: the same float, bit for bit.
        return !got || *got == *want || (std::signbit(*got) == std::signbit(*want) && *got == 0 && *want == 0);
    };
    std::optional<float> wantDay = a.dateFields.size() >= 2 ? ReferenceNumber(a.dateFields[1]) : std::nullopt;
    if (!same(a.day, wantDay)) return "the day field was read differently from the number grammar";
    for (int i = 0; i < 3; ++i) {
        const std::optional<float>& got = i == 0 ? a.hours : i == 1 ? a.minutes : a.seconds;
        std::optional<float> want = a.timeFields.size() >= 3 ? ReferenceNumber(a.timeFields[size_t(i)]) : std::nullopt;
        if (!same(got, want)) return "time field " + std::to_string(i) + " was read differently from the number grammar";
    }
    if (a.hasClock()) {
        ClockReading r{*a.hours, *a.minutes, *a.seconds};
        for (ClockReading start : {ClockReading{0, 0, 0}, ClockReading{23, 59, 59}, r}) {
            auto away = TimeAway::Between(start, r);
            if (away && !std::isfinite(away->total)) return "a time away that is not a finite number";
            // Whole numbers, as the service sends: a fraction can round a float up to a full day.
            auto whole = [](float v, float max) { return v >= 0 && v <= max && std::floor(v) == v; };
            bool inDay = whole(r.hours, 23) && whole(r.minutes, 59) && whole(r.seconds, 59);
            if (inDay && (!away || away->total < 0 || away->total >= 86400)) return "readings within a day gave a time away outside it";
        }
    }
    if (TimeAnswer::Printable(text).find_first_of("\n\r\x1b") != std::string::npos) return "a control byte reached a log line";
    return "";
}

}  // namespace time_answer_check
