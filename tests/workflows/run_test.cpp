// The Run workflow: which member is chosen (one selected line, the Run File
// dialog otherwise), where it is extracted, the command line that opens it,
// and a real start of an associated host program on the extracted file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/controls.h"
#include "platform/files.h"
#include "resources/dialog_ids.h"
#include "tests/workflows/workflow_world.h"
#include "ui/run_file.h"
#include "workflows/open_command.h"
#include "workflows/run.h"

namespace {

// Adds a helper that builds a Member Files dialog by hand, so RunMember can be given real list
// controls.
class RunWorkflow : public WorkflowWorld {
protected:
    // The Member Files dialog's two lists, filled with entries as it makes
    // them ("name\tsizes"), the given ones selected.
    HWND MemberLists(const std::vector<std::string>& toExtract, const std::vector<std::string>& notToExtract,
                     const std::vector<std::string>& selected) {
        // No dialog procedure is passed, so the two lists hold only what this helper adds.
        HWND dialog = CreateDialog(ProgramInstance, "#808", nullptr, nullptr);
        // Both lists get entries in the same "name, tab, sizes" form, which RunMember has to cut
        // back to the name.
        for (const auto& [id, names] : {std::pair{kMemberFilesToExtract, toExtract}, std::pair{kMemberFilesNotToExtract, notToExtract}}) {
            for (const std::string& name : names) {
                const std::string entry = name + "\t10 / 10";
                SendDlgItemMessage(dialog, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
            }
        }
        // A selected name is looked up in the to-extract list first; any name not found there is
        // selected in the other list.
        for (const std::string& name : selected)
            EXPECT_TRUE(test_driver::SelectEntry(dialog, std::find(toExtract.begin(), toExtract.end(), name) !=
                                                                 toExtract.end() ? kMemberFilesToExtract : kMemberFilesNotToExtract,
                                                 name.c_str(), true));
        return dialog;
    }
};

// Each case starts from the Run File dialog, because no lists are passed. The txt member runs
// through its association, and setup.exe runs directly because exe is in the program extensions.
// In both cases the command cannot start, so a box shows the command line. The doc member and the
// member without an extension have no association and are not extracted.
TEST_F(RunWorkflow, CommandLinesByAssociationProgramOrNone) {
    OpenZip({{"docs\\notes.txt", "notes"}, {"setup.exe", "MZ"}, {"readme.doc", "doc"}, {"makefile", "all:"}});
    Associate("txt", "viewer ^.txt");
    struct Case {
        const char* member;
        const char* box;
        const char* extracted;  // below c:\work\kelpwork, or null
    } cases[] = {
        {"docs\\notes.txt", "[ERROR] Cannot execute:\nviewer c:\\work\\kelpwork\\notes.txt", "notes.txt"},
        {"setup.exe", "[ERROR] Cannot execute:\nc:\\work\\kelpwork\\setup.exe", "setup.exe"},
        {"readme.doc", "[ERROR] No association exists\nfor:  readme.doc", nullptr},
        {"makefile", "[ERROR] No association exists\nfor:  makefile", nullptr},
    };
    for (const Case& c : cases) {
        // Resets the driver for each case, so the boxes checked belong only to this case and the
        // dialog handler is registered again.
        test_driver::Reset();
        test_driver::OnDialog("#5005", [&](HWND d) {
            EXPECT_TRUE(test_driver::SelectEntry(d, kRunFileList, c.member));
            test_driver::Click(d, kRunFileRun);
        });
        RunMember(nullptr, nullptr, nullptr, &CurrentArchive);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box}) << c.member;
        if (c.extracted) {
            EXPECT_TRUE(Exists(std::string("c/work/kelpwork/") + c.extracted)) << c.member;
        }
    }
    // Members are extracted flat into kelpwork: docs\notes.txt became notes.txt, and no docs
    // directory was made.
    EXPECT_FALSE(Exists("c/work/kelpwork/readme.doc"));
    EXPECT_FALSE(Exists("c/work/kelpwork/docs"));
}

TEST_F(RunWorkflow, StartsTheAssociatedProgramOnTheExtractedFile) {
    OpenZip({{"a.txt", "first"}, {"sub\\b.txt", "second member"}});
    Associate("txt", (MakeRecorder() + " ^.txt").c_str());
    // The older copy is longer than the member, so the recorder reading exactly "second member"
    // shows that the file was fully replaced.
    Write("c/work/kelpwork/b.txt", "an older copy that is longer");
    // The member is deselected before the run; the check afterwards shows its selection was put
    // back.
    CurrentArchive.members[1].selected = 0;
    // CreateDirs is on, yet the member still lands flat at kelpwork\b.txt instead of under sub.
    g_settings.CreateDirs = 1;
    g_settings.Quiet = 1;
    test_driver::OnDialog("#5005", [](HWND d) {
        // Every member is offered, sorted; a double click runs one.
        EXPECT_EQ(test_driver::ListEntries(d, kRunFileList), (std::vector<std::string>{"a.txt", "sub\\b.txt"}));
        // In sorted order, index 1 is sub\b.txt.
        test_driver::DoubleClickEntry(d, kRunFileList, 1);
    });
    RunMember(nullptr, nullptr, nullptr, &CurrentArchive);
    EXPECT_EQ(WaitForMarker(), "1\n" + Host("c/work/kelpwork/b.txt") + "\nsecond member");
    EXPECT_TRUE(BoxTexts().empty());
    // Selection and settings are as before; the archive file is closed.
    EXPECT_EQ(CurrentArchive.members[1].selected, 0);
    EXPECT_EQ(g_settings.CreateDirs, 1);
    // OverwriteFiles is still 0 after the run, although the existing b.txt was overwritten during
    // it.
    EXPECT_EQ(g_settings.OverwriteFiles, 0);
    EXPECT_EQ(g_settings.Quiet, 1);
    // A close that fails shows the run left the archive's file handle already closed.
    EXPECT_EQ(_lclose(CurrentArchive.fileHandle), HFILE_ERROR);
}

TEST_F(RunWorkflow, WithoutAWinIniAssociationTheDesktopsDefaultApplicationOpensTheMember) {
    OpenZip({{"notes\\todo.md", "# list"}});
    // The desktop: *.md is text/markdown, opened by "opener.desktop", whose
    // program is a stand-in found on PATH.
    MakeRecorder("standin-open");
    const char* path = std::getenv("PATH");
    const std::string previousPath = path ? path : "";
    // Puts the host's c/bin first on PATH so the desktop entry's Exec program is found; the old
    // value is restored right after the run.
    setenv("PATH", (Host("c/bin") + ":" + previousPath).c_str(), 1);
    // The shared MIME glob file maps *.md, with weight 50, to text/markdown.
    Write("xdg/XDG_DATA_DIRS/mime/globs2", "50:text/markdown:*.md\n");
    Write("xdg/XDG_DATA_DIRS/applications/opener.desktop",
          "[Desktop Entry]\nType=Application\nName=Opener\nExec=standin-open %U\n");
    // mimeapps.list makes opener.desktop the default application for text/markdown.
    Write("xdg/XDG_CONFIG_HOME/mimeapps.list", "[Default Applications]\ntext/markdown=opener.desktop;\n");
    test_driver::OnDialog("#5005", [](HWND d) {
        EXPECT_TRUE(test_driver::SelectEntry(d, kRunFileList, "notes\\todo.md"));
        test_driver::Click(d, kRunFileRun);
    });
    RunMember(nullptr, nullptr, nullptr, &CurrentArchive);
    setenv("PATH", previousPath.c_str(), 1);
    EXPECT_EQ(WaitForMarker(), "1\n" + Host("c/work/kelpwork/todo.md") + "\n# list");
    EXPECT_TRUE(BoxTexts().empty());
}

// With exactly one selected line the member runs straight away. With several selected lines, the
// dialog offers only those names. With none, it offers every member.
TEST_F(RunWorkflow, OneSelectedLineRunsWithoutAskingNoneOrSeveralAsk) {
    OpenZip({{"a.txt", "A"}, {"b.txt", "B"}, {"c.txt", "C"}});
    Associate("txt", "viewer ^.txt");
    // One line selected, in either list: no Run File dialog.
    HWND lists = MemberLists({"a.txt", "b.txt"}, {"c.txt"}, {"c.txt"});
    // c.txt is selected in the not-to-extract list, and it still runs.
    RunMember(lists, GetDlgItem(lists, kMemberFilesToExtract), GetDlgItem(lists, kMemberFilesNotToExtract), &CurrentArchive);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"[ERROR] Cannot execute:\nviewer c:\\work\\kelpwork\\c.txt"});
    // "Run File" missing from the driver's output means the dialog never opened.
    EXPECT_EQ(test_driver::Output().find("Run File"), std::string::npos);
    DestroyWindow(lists);

    // Several: only the selected names, without their size columns.
    test_driver::Reset();
    lists = MemberLists({"a.txt", "b.txt"}, {"c.txt"}, {"b.txt", "c.txt"});
    test_driver::OnDialog("#5005", [](HWND d) {
        EXPECT_EQ(test_driver::ListEntries(d, kRunFileList), (std::vector<std::string>{"b.txt", "c.txt"}));
        test_driver::Click(d, IDCANCEL);
    });
    RunMember(lists, GetDlgItem(lists, kMemberFilesToExtract), GetDlgItem(lists, kMemberFilesNotToExtract), &CurrentArchive);
    // No pending actions means the dialog was shown and its handler was used.
    EXPECT_EQ(test_driver::PendingActions(), 0u);
    EXPECT_TRUE(BoxTexts().empty());
    // Cancelling extracts nothing.
    EXPECT_FALSE(Exists("c/work/kelpwork/b.txt"));
    DestroyWindow(lists);

    // None: every member; Run with nothing selected runs nothing.
    test_driver::Reset();
    lists = MemberLists({"a.txt"}, {"b.txt", "c.txt"}, {});
    test_driver::OnDialog("#5005", [](HWND d) {
        // Three entries means every archive member is offered, even though the a.txt list held
        // only one.
        EXPECT_EQ(test_driver::ListEntries(d, kRunFileList).size(), 3u);
        test_driver::Click(d, kRunFileRun);
    });
    RunMember(lists, GetDlgItem(lists, kMemberFilesToExtract), GetDlgItem(lists, kMemberFilesNotToExtract), &CurrentArchive);
    EXPECT_EQ(test_driver::PendingActions(), 0u);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_FALSE(Exists("c/work/kelpwork/a.txt"));
    DestroyWindow(lists);
}

// A chosen text may be a bare name, a list line, or several names. An exact whole-name match wins
// first; otherwise the first member in table order whose name occurs in the text wins.
TEST_F(RunWorkflow, ChosenTextToMember) {
    OpenZip({{"a.txt", "1"}, {"data.txt", "2"}, {"b.txt", "3"}, {"x", "4"}});
    struct Case {
        const char* chosen;
        const char* member;  // null: none
    } cases[] = {
        {"data.txt", "data.txt"},         // the whole name beats "a.txt" inside it
        {"data.txt\t10 / 10", "data.txt"},  // a list line: the name up to the tab
        {"b.txt a.txt", "a.txt"},         // neither whole: the first in table order
        {"zzz", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        MemberHeader* found = FindChosenMember(c.chosen, &CurrentArchive);
        if (c.member == nullptr) {
            EXPECT_EQ(found, nullptr) << c.chosen;
        } else {
            ASSERT_NE(found, nullptr) << c.chosen;
            EXPECT_STREQ(found->name, c.member) << c.chosen;
        }
    }
}

// The archive file is deleted after it was opened, so the run must reopen it and fail, naming the
// archive's DOS path.
TEST_F(RunWorkflow, MissingArchiveIsReportedToTheOwner) {
    OpenZip({{"a.txt", "1"}});
    std::filesystem::remove(Host("d/arc/backup.zip"));
    test_driver::OnDialog("#5005", [](HWND d) {
        // Here the entry is chosen by index 0 rather than by name.
        test_driver::SelectEntry(d, kRunFileList, 0);
        test_driver::Click(d, kRunFileRun);
    });
    RunMember(nullptr, nullptr, nullptr, &CurrentArchive);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"[ERROR] Cannot find Archive:  d:\\arc\\backup.zip."});
}

// Matching ignores case and accepts only whole space-separated words. Parts of a word, an empty
// string, a trailing space, a longer word and a dotted name do not match.
TEST(ProgramExtensions, WholeWordsOfTheProgramsList) {
    // Every extension in the list is followed by a space, including the last one.
    char list[] = "com exe bat pif ";
    char* saved = ProgramExtensions;
    ProgramExtensions = list;
    struct Case {
        const char* extension;
        bool program;
    } cases[] = {{"exe", true}, {"EXE", true}, {"pif", true}, {"xe", false}, {"ex", false},
                 {"", false},   {"exe ", false}, {"exec", false}, {"com.x", false}};
    for (const Case& c : cases) EXPECT_EQ(IsProgramExtension(c.extension), c.program) << c.extension;
    // Restores the global pointer, because the local array it pointed to goes out of scope when
    // the test returns.
    ProgramExtensions = saved;
}

}  // namespace
