// The program on a real X display, driven by mouse and keyboard from
// outside (Xvfb and xdotool): open an archive through the Open Archive
// dialog and extract it with Go!.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(DisplayEndToEnd, OpenArchiveByMouseAndKeyboardThenGo) {
    fs::path scratch = fs::temp_directory_path() / ("brindlemoor_e2e_" + std::to_string(::getpid()));
    fs::path shot = fs::path(BRINDLEMOOR_BINARY).parent_path() / "screens" / "end_to_end.bmp";
    fs::create_directories(shot.parent_path());
    std::string script = std::string(FIXTURES_DIR) + "/../display/end_to_end.sh";
    std::string command = "sh '" + script + "' '" + BRINDLEMOOR_BINARY + "' '" + FIXTURES_DIR + "/bla.arj' '" +
                          scratch.string() + "' '" + shot.string() + "' > '" + scratch.string() + ".log' 2>&1";
    int raw = std::system(command.c_str());
    int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::string log = Read(scratch.string() + ".log");
    fs::remove(scratch.string() + ".log");
    if (status == 77) GTEST_SKIP() << "no Xvfb or xdotool: " << log;
    ASSERT_EQ(status, 0) << log;
    // The two members of the archive, stored, with their contents.
    fs::path out = scratch / "c" / "out";
    EXPECT_TRUE(fs::exists(out / "test1.xml")) << log;
    EXPECT_TRUE(fs::exists(out / "test2.xml")) << log;
    EXPECT_EQ(fs::file_size(out / "test1.xml"), 30u);
    EXPECT_EQ(fs::file_size(out / "test2.xml"), 31u);
    EXPECT_TRUE(fs::exists(shot)) << log;
    // Configure saved the path typed into it, Alt+F4 closed it, a caption drag moved a window.
    EXPECT_NE(log.find("kelp.ini: ExtractPath=c:\\out\\%a\\"), std::string::npos) << log;
    EXPECT_NE(log.find("caption drag moved"), std::string::npos) << log;
    fs::remove_all(scratch);
}

}  // namespace
