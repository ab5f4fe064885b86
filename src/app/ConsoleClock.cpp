/*
 * Turns a written date and time into a count of seconds from 1970-01-01 00:00:00 and back, with no
 * time zone. Parse rejects text that isn't exactly in its layout or names no real date; Answer
 * writes a count as month-day-year/time, a different order from the one Parse reads. Both pass
 * through a day number, so the two date helpers must stay exact inverses.
 */
#include "app/ConsoleClock.h"
#include <cstdio>

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date, and back (era arithmetic, no time zones).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years run from March here, so a leap day comes last and January and February belong to the
    // year before. 1970-01-01 becomes year 1969: era 4, yoe 369, doy 306, doe 135080, and 584388 +
    // 135080 - 719468 = 0.
    y -= m <= 2;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int& m, int& d) {
    z += 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

int DaysInMonth(int64_t y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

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
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    if (time.size() != 8 || time[2] != ':' || time[5] != ':') return false;
    if (!Digits(date, 0, 4, y) || !Digits(date, 5, 2, mo) || !Digits(date, 8, 2, d)) return false;
    if (!Digits(time, 0, 2, h) || !Digits(time, 3, 2, mi) || !Digits(time, 6, 2, s)) return false;
    // The month's range is tested before DaysInMonth, which indexes its table with it.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59) return false;
    seconds = DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
    return true;
}

std::string ConsoleClock::Answer(int64_t seconds) {
    // Rounds down, so the rest stays within 0 to 86399 before 1970 too: -1 gives day -1 and rest
    // 86399, the last second of 1969.
    int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    int64_t rest = seconds - days * 86400;
    int64_t y = 0;
    int m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04lld/%02d:%02d:%02d", m, d, (long long)y, int(rest / 3600),
                  int(rest / 60 % 60), int(rest % 60));
    return buf;
}
