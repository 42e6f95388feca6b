// win.ini's [Extensions] falling back to the desktop's associations: the
// MIME type of an extension from the shared MIME database, its default
// application from mimeapps.list or the installed applications, and which
// Exec lines can be started directly.  The desktop lives in the scratch
// tree; stand-in programs sit in a directory put first on PATH.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/desktop_associations.h"
#include "platform/profile.h"
#include "tests/platform/scratch_drives.h"

namespace {

class DesktopAssociations : public ScratchDrives {
protected:
    void SetUp() override {
        ScratchDrives::SetUp();
        const char* path = std::getenv("PATH");
        previousPath_ = path ? path : "";
        setenv("PATH", (Host("bin") + ":" + previousPath_).c_str(), 1);
        for (const char* program : {"viewer", "reader", "other"}) {
            Write("bin/" + std::string(program), "#!/bin/sh\n");
            ::chmod(Host("bin/" + std::string(program)).c_str(), 0755);
        }
        Write("xdg/XDG_DATA_DIRS/mime/globs2",
              "# weight:type:glob\n"
              "50:text/markdown:*.md\n"
              "50:application/pdf:*.pdf\n"
              "40:text/x-generic:*.pdf\n"
              "50:image/x-odd:*.odd\n"
              "50:text/x-quoted:*.qq\n");
        App("viewer.desktop", "viewer --new-window %U");
        App("reader.desktop", "reader %f");
        App("quoted.desktop", "\"viewer\" %f");
        App("absolute.desktop", Host("bin/other") + " %F");
        App("hidden.desktop", "viewer %f", "Hidden=true\n");
        Write("xdg/XDG_DATA_DIRS/applications/mimeinfo.cache",
              "[MIME Cache]\ntext/markdown=quoted.desktop;reader.desktop;\ntext/x-quoted=quoted.desktop;\n"
              "image/x-odd=hidden.desktop;\n");
        Write("xdg/XDG_CONFIG_HOME/mimeapps.list",
              "[Added Associations]\napplication/pdf=reader.desktop;\n"
              "[Default Applications]\napplication/pdf=missing.desktop;viewer.desktop\n");
    }
    void TearDown() override {
        setenv("PATH", previousPath_.c_str(), 1);
        ScratchDrives::TearDown();
    }

    void App(const std::string& id, const std::string& exec, const std::string& extra = "") {
        Write("xdg/XDG_DATA_DIRS/applications/" + id,
              "[Desktop Entry]\nType=Application\nName=X\n" + extra + "Exec=" + exec + "\n");
    }

    static std::string Extension(const char* key) {
        char value[300];
        GetProfileString("Extensions", key, "<None>", value, sizeof value);
        return value;
    }

private:
    std::string previousPath_;
};

TEST_F(DesktopAssociations, WinIniFirstThenTheDesktopsDefaultThenNone) {
    WriteProfileString("Extensions", "txt", "notepad.exe ^.txt");
    struct Case {
        const char* extension;
        const char* expected;
    } cases[] = {
        {"txt", "notepad.exe ^.txt"},             // win.ini names one
        {"pdf", "viewer --new-window ^.pdf"},     // mimeapps.list default, a missing id passed over
        {"PDF", "viewer --new-window ^.pdf"},     // extensions ignore case
        {"md", "reader ^.md"},                    // installed application; the quoted Exec is passed over
        {"qq", "<None>"},                         // only an Exec that needs a shell
        {"odd", "<None>"},                        // only a hidden application
        {"doc", "<None>"},                        // no MIME type at all
        {"", "<None>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Extension(c.extension), c.expected) << c.extension;

    // A user's own default overrides the system's; a host path to the
    // program becomes the bare name the PATH lookup reaches.
    Write("xdg/XDG_CONFIG_HOME/mimeapps.list", "[Default Applications]\ntext/markdown=absolute.desktop\n");
    EXPECT_EQ(Extension("md"), "other ^.md");
    // A host path that the PATH lookup would not reach is not started.
    Write("elsewhere/other", "#!/bin/sh\n");
    ::chmod(Host("elsewhere/other").c_str(), 0755);
    App("absolute.desktop", Host("elsewhere/other") + " %F");
    EXPECT_EQ(Extension("md"), "reader ^.md");
}

}  // namespace
