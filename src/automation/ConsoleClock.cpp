/*
 * Converts between written dates and times and a count of UTC seconds, leaving the calendar
 * arithmetic to chrono. Parse tests the layout, then the digits, then the ranges, and writes its
 * result only when all of them pass. Answer takes such a count back to text, month first.
 */
#include "automation/ConsoleClock.h"
#include <chrono>
#include <cstdio>

namespace {
// Exactly `digits` decimal digits.
bool Digits(std::string_view s, size_t at, size_t digits, int& out) {
    if (at + digits > s.size()) return false;
    int v = 0;
    for (size_t i = at; i < at + digits; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}
}  // namespace

bool ConsoleClock::Parse(std::string_view date, std::string_view time, int64_t& seconds) {
    using namespace std::chrono;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    if (time.size() != 8 || time[2] != ':' || time[5] != ':') return false;
    if (!Digits(date, 0, 4, y) || !Digits(date, 5, 2, mo) || !Digits(date, 8, 2, d)) return false;
    if (!Digits(time, 0, 2, h) || !Digits(time, 3, 2, mi) || !Digits(time, 6, 2, s)) return false;
    const year_month_day ymd{year{y}, month{unsigned(mo)}, day{unsigned(d)}};
    // ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 fails. A seconds
    // field of 60 is refused too.
    if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || s > 59) return false;
    const sys_seconds t = sys_days{ymd} + hours{h} + minutes{mi} + std::chrono::seconds{s};
    seconds = t.time_since_epoch().count();
    return true;
}

std::string ConsoleClock::Answer(int64_t seconds) {
    using namespace std::chrono;
    const sys_seconds t{std::chrono::seconds{seconds}};
    // floor rounds down even before 1970, so -1 gives 1969-12-31 with 23:59:59 left over, not a
    // negative time.
    const sys_days day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss clock{t - day};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02u-%02u-%04d/%02d:%02d:%02d", unsigned(ymd.month()), unsigned(ymd.day()),
                  int(ymd.year()), int(clock.hours().count()), int(clock.minutes().count()), int(clock.seconds().count()));
    return buf;
}
