// A drive map that was configured but does not parse stops the program
// before anything is read or written: no fall-back to the default drives,
// which would reach the whole host through z:.
#include <gtest/gtest.h>

#include "tests/extract/program_run.h"

namespace {

class RefusedDriveMap : public ProgramRun {};

TEST_F(RefusedDriveMap, StopsWithOneErrorNamingTheEntry) {
    Write("src/x.txt", "x");
    ASSERT_TRUE(Shell("cd src && zip -q -0 -X ../c/a.zip x.txt"));
    struct Case {
        const char* entry;
        const char* where;
    };
    for (const Case& c : {Case{"z=/,free=4k", "of BRINDLEMOOR_DRIVES"}, Case{"z=/,free=lots", "of BRINDLEMOOR_DRIVES"},
                          Case{"c=/elsewhere", "of BRINDLEMOOR_DRIVES"}}) {
        SCOPED_TRACE(c.entry);
        SetDrives("c=" + Host("c") + ";" + c.entry);
        const Result r = Run("-g -e '-pz:\\tmp\\brindlemoor-escape\\' 'c:\\a.zip'");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, std::string("[ERROR] The drive map entry \"") + c.entry + "\" " + c.where +
                             " is not valid.\n");
        EXPECT_FALSE(std::filesystem::exists("/tmp/brindlemoor-escape"));
        EXPECT_EQ(Files("c"), std::vector<std::string>{"a.zip"});
    }
}

// Without the variable the map comes from system.ini; a system.ini that is
// there but cannot be read is refused the same way.
TEST_F(RefusedDriveMap, SystemIniThatCannotBeReadStopsTheProgram) {
    std::filesystem::create_directories(Host("windows/system.ini"));
    SetDrives("");  // an empty variable counts as none
    const Result r = Run("-g -e 'c:\\a.zip'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "[ERROR] The drive map in " + Host("windows/system.ini") + " cannot be read.\n");
}

}  // namespace
