// DOS date and time words to host time within a run, where the zone is read
// once, must give what mktime gives for the same fields, clock changes and
// carried-over fields included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/dos_time.h"

namespace {

// A stamp as DOS fields; any field may be out of range, as in a damaged
// header.
struct Stamp {
    int year, month, day, hour, minute, second;
    WORD date() const { return static_cast<WORD>(((year - 1980) << 9) | (month << 5) | day); }
    WORD time() const { return static_cast<WORD>((hour << 11) | (minute << 5) | (second / 2)); }
};

std::time_t Ours(const Stamp& s) { return dosfs::DosToHostTime(s.date(), s.time()); }

// What the C library makes of the same fields, asked afresh.
std::time_t Library(const Stamp& s) {
    std::tm tm{};
    tm.tm_year = s.year - 1900;
    tm.tm_mon = s.month - 1;
    tm.tm_mday = s.day;
    tm.tm_hour = s.hour;
    tm.tm_min = s.minute;
    tm.tm_sec = s.second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// Sets TZ for the test's length and puts the caller's back after it.
class ZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    void TearDown() override {
        if (saved_)
            ::setenv("TZ", saved_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    static void UseZone(const char* rule) {
        ::setenv("TZ", rule, 1);
        ::tzset();
    }

private:
    std::optional<std::string> saved_;
};

struct Scope {
    Scope() { dosfs::BeginKeepingZone(); }
    ~Scope() { dosfs::EndKeepingZone(); }
};

TEST_F(ZoneTest, RunConversionsMatchTheLibraryAcrossClockChanges) {
    struct Zone {
        const char* rule;
        int springMonth, springDay, autumnMonth, autumnDay;  // days of the 2021 changes
    };
    const Zone zones[] = {
        {"CET-1CEST,M3.5.0,M10.5.0/3", 3, 28, 10, 31},
        {"EST5EDT,M3.2.0,M11.1.0", 3, 14, 11, 7},
        // Half an hour forward in October, back in April, southern style.
        {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", 10, 3, 4, 4},
    };
    for (const Zone& zone : zones) {
        UseZone(zone.rule);
        const Scope run;
        // Every two minutes and six seconds through both days of change: the
        // skipped hour, the repeated one, and the offset changing back and
        // forth between consecutive stamps.
        for (const auto& [month, day] :
             {std::pair{zone.springMonth, zone.springDay}, std::pair{zone.autumnMonth, zone.autumnDay}}) {
            for (int minutes = 0; minutes < 24 * 60; minutes += 2) {
                const Stamp stamp{2021, month, day, minutes / 60, minutes % 60, (minutes * 3) % 60};
                const std::time_t ours = Ours(stamp);
                EXPECT_EQ(ours, Library(stamp)) << zone.rule << " " << month << "/" << day << " +" << minutes;
            }
        }
        // Fields out of range carry over as the library carries them, on
        // either side of a change.
        const Stamp odd[] = {
            {2021, 0, 10, 12, 0, 0},     // month 0: December before
            {2021, 13, 1, 0, 0, 0},      // month 13 to 15: into the next year
            {2021, 15, 31, 31, 63, 62},  // every field at its largest
            {2021, 2, 31, 1, 0, 0},      // 31 February: 3 March
            {2024, 2, 29, 23, 59, 58},   // leap day
            {2021, 3, 0, 25, 0, 0},      // day 0, hour 25
            {1980, 1, 1, 0, 0, 0},      {2107, 12, 31, 23, 59, 58},
        };
        for (const Stamp& stamp : odd) {
            EXPECT_EQ(Ours(stamp), Library(stamp))
                << zone.rule << " " << stamp.year << "-" << stamp.month << "-" << stamp.day;
        }
    }
}

TEST_F(ZoneTest, EachRunReadsTheZoneAfresh) {
    const Stamp noon{2021, 7, 1, 12, 0, 0};
    UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
    std::time_t first = 0;
    {
        const Scope run;
        first = Ours(noon);
        EXPECT_EQ(Ours(noon), first);
    }
    UseZone("EST5EDT,M3.2.0,M11.1.0");
    {
        const Scope run;
        EXPECT_EQ(Ours(noon), first + 6 * 3600);
    }
    UseZone("UTC0");
    EXPECT_EQ(Ours(noon), first + 2 * 3600);  // outside a run
}

}  // namespace
