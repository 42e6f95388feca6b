#include "platform/dos_time.h"

#include "platform/dos.h"

namespace dosfs {

void HostTimeToDos(std::time_t t, WORD* date, WORD* time) {
    std::tm tm{};
    if (!::localtime_r(&t, &tm) || tm.tm_year < 80) {
        *date = (1 << 5) | 1;
        *time = 0;
        return;
    }
    if (tm.tm_year > 80 + 127) {
        *date = static_cast<WORD>((127 << 9) | (12 << 5) | 31);
        *time = static_cast<WORD>((23 << 11) | (59 << 5) | 29);
        return;
    }
    *date = static_cast<WORD>(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    *time = static_cast<WORD>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
}

namespace {

// The zone's UTC offset (local minus UTC, in seconds) at the last time
// converted in this run.  The C library's mktime looks at the zone file on
// the disk at every call; within a run the first conversion reads the zone
// that way, and later ones try the offset it found first.
struct RunZone {
    int scopes = 0;
    bool known = false;
    long offset = 0;
};

RunZone& TheZone() {
    static RunZone zone;
    return zone;
}

long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Seconds from 1970-01-01 00:00:00 to the given date and time as if they
// were UTC.  Fields out of range carry over into the next larger one, as
// mktime carries them (month 12 is January of the next year, day 0 the
// last day of the month before).
long long SecondsAsIfUtc(const std::tm& tm) {
    long long year = 1900LL + tm.tm_year + FloorDiv(tm.tm_mon, 12);
    const long long month = tm.tm_mon - 12 * FloorDiv(tm.tm_mon, 12);  // 0 to 11
    // Days before the 1st of the month, counted in years that start in
    // March so that the leap day falls at the end of one.
    if (month < 2) --year;
    const long long era = FloorDiv(year, 400);
    const long long yearOfEra = year - era * 400;
    const long long dayOfYear = (153 * ((month + 10) % 12) + 2) / 5;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const long long days = era * 146097 + dayOfEra - 719468 + (tm.tm_mday - 1);
    return days * 86400 + tm.tm_hour * 3600LL + tm.tm_min * 60LL + tm.tm_sec;
}

}  // namespace

void BeginKeepingZone() {
    if (TheZone().scopes++ == 0) TheZone().known = false;
}

void EndKeepingZone() {
    if (--TheZone().scopes == 0) TheZone().known = false;
}

std::time_t DosToHostTime(WORD date, WORD time) {
    std::tm tm{};
    tm.tm_year = 80 + (date >> 9);
    tm.tm_mon = ((date >> 5) & 0x0F) - 1;
    tm.tm_mday = date & 0x1F;
    tm.tm_hour = time >> 11;
    tm.tm_min = (time >> 5) & 0x3F;
    tm.tm_sec = (time & 0x1F) * 2;
    tm.tm_isdst = -1;
    RunZone& zone = TheZone();
    if (zone.known) {
        // The offset holds when the instant it gives shows these very
        // fields in local time.  Where a clock change makes two instants
        // show them, mktime too takes the one with the offset it found
        // last; where none does (the hour skipped), mktime decides.
        const long long local = SecondsAsIfUtc(tm);
        const std::time_t guess = static_cast<std::time_t>(local - zone.offset);
        std::tm shown{};
        if (::localtime_r(&guess, &shown) && shown.tm_gmtoff == zone.offset) return guess;
    }
    const std::time_t t = std::mktime(&tm);
    if (zone.scopes > 0 && t != static_cast<std::time_t>(-1)) {
        zone.offset = tm.tm_gmtoff;
        zone.known = true;
    }
    return t;
}

}  // namespace dosfs

DosDate DosGetDate() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    return DosDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}
