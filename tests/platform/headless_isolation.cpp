// Keeps the test binary off the terminal's standard input and keeps tests
// from leaking their display backend into one another.
//
// A test that shows a Yes/No box or a modal dialog without scripting its
// answer must take the default answer, not wait for someone at the terminal
// that runs the tests.  And the test driver installs its own backend and
// keeps what the headless backend writes; after each test the plain headless
// backend comes back, writing to standard error (where tests that capture it
// expect to find message boxes) and reading nothing.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/headless.h"

namespace {

class StderrWithoutInput : public StdioHeadlessIo {
public:
    bool ReadLine(std::string*) override { return false; }
    bool Interactive() const override { return false; }
};

void RestorePlainHeadless() {
    static StderrWithoutInput io;
    SetBackend(nullptr);
    Headless().SetIo(&io);
    Headless().ResetProgress();
}

class HeadlessIsolation : public ::testing::EmptyTestEventListener {
    void OnTestProgramStart(const ::testing::UnitTest&) override { RestorePlainHeadless(); }
    void OnTestEnd(const ::testing::TestInfo&) override { RestorePlainHeadless(); }
};

const bool g_installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new HeadlessIsolation);
    return true;
}();

}  // namespace
