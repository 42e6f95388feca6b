// The Trying Out and New Path dialogs on a TryOut directory laid out as the
// try-out extraction leaves it: Run, Kill It with its two WARNING questions,
// Move It with its copies, refusals and skipped files, Cancel, and the New
// Path destination typed with path variables.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/controls.h"
#include "platform/files.h"
#include "workflows/tryout.h"
#include "tests/workflows/workflow_world.h"
#include "ui/move_it.h"
#include "ui/tryout_dialog.h"

namespace {

namespace fs = std::filesystem;

// Builds on WorkflowWorld with an opened backup.zip whose members also lie on disk in the TryOut
// directory. It adds a file c:\x.txt that Kill It and Move It must never touch.
class TryingOut : public WorkflowWorld {
protected:
    // The archive backup.zip and its files in c:\tryout\backup\, as the
    // try-out extraction leaves them.  The member ..\..\x.txt came out as
    // x.txt inside the directory.
    void SetUp() override {
        WorkflowWorld::SetUp();
        OpenZip({{"readme.txt", "read me"},
                 {"setup.exe", "MZ"},
                 {"sub\\a.txt", "in sub"},
                 {"..\\..\\x.txt", "climber"},
                 {"makefile", "all:"}});
        // The disk files match the members, except that ..\..\x.txt lies as x.txt inside the
        // directory; c:\x.txt holds different content, so a wrong delete or overwrite shows.
        for (const auto& [path, content] : std::vector<std::pair<std::string, std::string>>{
                 {"readme.txt", "read me"}, {"setup.exe", "MZ"}, {"sub/a.txt", "in sub"},
                 {"x.txt", "climber"}, {"makefile", "all:"}})
            Write("c/tryout/backup/" + path, content);
        Write("c/x.txt", "the user's own file outside");
        // TargetDirectory names the directory the Trying Out dialog lists and acts on.
        std::strcpy(TargetDirectory, "c:\\tryout\\backup\\");
    }

    // TRYOUTARCHIVE is the dialog procedure, and its end value is returned.
    int RunDialog() { return DialogBox(ProgramInstance, "#6006", nullptr, TRYOUTARCHIVE); }

    // Collects the captions of every box raised since the last reset, in order.
    static std::vector<std::string> Captions() {
        std::vector<std::string> captions;
        for (const auto& box : test_driver::Boxes()) captions.push_back(box.caption);
        return captions;
    }
};

// This is the text of the first question Kill It asks when the directory holds a file that is not
// a member.
const char* const kWarning =
    "TryOut directory:  c:\\tryout\\backup\\\ncontains files other than\nthose contained in archive.\nKill all files?";

TEST_F(TryingOut, ListsTheFilesAndRunsTheSelectedOne) {
    // Associates .txt with a recorder program, so running readme.txt can be checked through its
    // marker after the dialog ends.
    Associate("txt", (MakeRecorder() + " ^.txt").c_str());
    test_driver::OnDialog("#6006", [](HWND d) {
        EXPECT_EQ(test_driver::Text(d, kTryingOutArchiveName), "backup.zip");
        // Only files directly in the directory are listed, sorted by name; the sub directory and
        // its file are not.
        EXPECT_EQ(test_driver::ListEntries(d, kTryingOutList),
                  (std::vector<std::string>{"makefile", "readme.txt", "setup.exe", "x.txt"}));
        // The order matters: makefile has no extension and does nothing, setup.exe fails with one
        // box, and readme.txt starts the associated recorder.
        for (const char* name : {"makefile", "setup.exe", "readme.txt"}) {
            EXPECT_TRUE(test_driver::SelectEntry(d, kTryingOutList, name));
            test_driver::Click(d, kTryingOutRun);
        }
        test_driver::Click(d, IDCANCEL);
    });
    // Ending with Cancel still returns 1.
    EXPECT_EQ(RunDialog(), 1);
    // No extension: nothing; a program with no association: itself.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"[ERROR] Cannot execute:\nc:\\tryout\\backup\\setup.exe"});
    // The marker records what the recorder was started with: the host path of readme.txt and that
    // file's contents.
    EXPECT_EQ(WaitForMarker(), "1\n" + Host("c/tryout/backup/readme.txt") + "\nread me");
    EXPECT_TRUE(Exists("c/tryout/backup/readme.txt"));  // Cancel keeps the files
}

TEST_F(TryingOut, KillItDeletesTheMemberFilesAndTheDirectoryNothingOutside) {
    test_driver::OnDialog("#6006", [](HWND d) { test_driver::Click(d, kTryingOutKill); });
    EXPECT_EQ(RunDialog(), 1);
    EXPECT_TRUE(test_driver::Boxes().empty());  // no stranger file: no question
    // The member directory is gone, but its parent c:\tryout stays.
    EXPECT_FALSE(Exists("c/tryout/backup"));
    EXPECT_TRUE(Exists("c/tryout"));
    EXPECT_EQ(Read("c/x.txt"), "the user's own file outside");
}

// A hidden file (a name starting with '.') is no stranger: no question,
// and it stays.  Were it counted, the end of input would answer the
// questions and could delete it.
TEST_F(TryingOut, KillItLeavesHiddenFilesAloneWithoutAsking) {
    Write("c/tryout/backup/.settings", "the user's hidden file");
    test_driver::OnDialog("#6006", [](HWND d) { test_driver::Click(d, kTryingOutKill); });
    EXPECT_EQ(RunDialog(), 1);
    EXPECT_TRUE(test_driver::Boxes().empty());
    EXPECT_EQ(Read("c/tryout/backup/.settings"), "the user's hidden file");
    EXPECT_FALSE(Exists("c/tryout/backup/readme.txt"));
}

TEST_F(TryingOut, KillItAsksBeforeDeletingOtherFiles) {
    struct Case {
        const char* tryOutPath;
        const char* target;
        std::vector<int> answers;
        std::vector<std::string> captions;
        bool strangerKept;
        bool directoryKept;
    } cases[] = {
        {"c:\\tryout\\%a\\", "c:\\tryout\\backup\\", {IDNO}, {"WARNING"}, true, true},
        {"c:\\tryout\\%a\\", "c:\\tryout\\backup\\", {IDYES}, {"WARNING"}, false, false},
        {"c:\\tryout\\backup\\", "c:\\tryout\\backup\\", {IDYES, IDNO}, {"WARNING", "WARNING!"}, true, true},
        {"c:\\tryout\\backup\\", "c:\\tryout\\backup\\", {IDYES, IDYES}, {"WARNING", "WARNING!"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tryOutPath) + " answers " + std::to_string(c.answers.size()));
        // Clears the boxes and answers of the previous case; the files are written again because a
        // case may have deleted them.
        test_driver::Reset();
        for (const auto& [path, content] : std::vector<std::pair<std::string, std::string>>{
                 {"readme.txt", "r"}, {"sub/a.txt", "a"}, {"mine.doc", "the user's"}})
            Write("c/tryout/backup/" + path, content);
        std::strcpy(g_settings.TryOutPath, c.tryOutPath);
        std::strcpy(TargetDirectory, c.target);
        // One answer is queued per expected question, and they are used in order.
        for (int answer : c.answers) test_driver::AnswerBox(answer);
        test_driver::OnDialog("#6006", [](HWND d) { test_driver::Click(d, kTryingOutKill); });
        RunDialog();
        EXPECT_EQ(Captions(), c.captions);
        ASSERT_FALSE(test_driver::Boxes().empty());
        EXPECT_EQ(test_driver::Boxes()[0].text, kWarning);
        if (c.captions.size() > 1) {
            EXPECT_EQ(test_driver::Boxes()[1].text,
                      "TryOut directory was not created using % variables!\nAre you sure you want to delete all files?!");
        }
        EXPECT_EQ(Exists("c/tryout/backup/mine.doc"), c.strangerKept);
        EXPECT_EQ(Exists("c/tryout/backup"), c.directoryKept);
        // Whatever the answers, the member files and the member subdirectory are deleted.
        EXPECT_FALSE(Exists("c/tryout/backup/readme.txt"));
        EXPECT_FALSE(Exists("c/tryout/backup/sub"));
        EXPECT_TRUE(Exists("c/x.txt"));
    }
}

TEST_F(TryingOut, DeletingOneMemberShowsWhatHappensInTheCaption) {
    // Removing setup.exe first makes the delete of that member fail, so the caption reports the
    // failure.
    fs::remove(Host("c/tryout/backup/setup.exe"));
    HWND window = CreateDialog(ProgramInstance, "#6006", nullptr, nullptr);
    auto caption = [&] {
        char text[128];
        GetWindowText(window, text, sizeof text);
        return std::string(text);
    };
    // DeleteMemberFile reports each step in the window caption: a deleted file, a failed delete,
    // and a removed directory for the sub\a.txt member.
    DeleteMemberFile(window, &CurrentArchive.members[0]);
    EXPECT_EQ(caption(), "Deleting  readme.txt.");
    DeleteMemberFile(window, &CurrentArchive.members[1]);
    EXPECT_EQ(caption(), "Could not delete setup.exe.");
    DeleteMemberFile(window, &CurrentArchive.members[2]);
    EXPECT_EQ(caption(), "Removing Directory:  sub");
    EXPECT_FALSE(Exists("c/tryout/backup/sub"));
    // The ..\..\x.txt member is deleted as x.txt inside the directory and never as c:\x.txt.
    DeleteMemberFile(window, &CurrentArchive.members[3]);
    EXPECT_FALSE(Exists("c/tryout/backup/x.txt"));
    EXPECT_TRUE(Exists("c/x.txt"));
    DestroyWindow(window);
}

TEST_F(TryingOut, MoveItCopiesEveryFileWithItsTimeStampThenCleansUp) {
    // 5 March 1994, 13:45:30 on every tried-out file.
    const WORD date = static_cast<WORD>(((1994 - 1980) << 9) | (3 << 5) | 5);
    // In the DOS time, bits 11-15 hold hours, bits 5-10 minutes and bits 0-4 seconds halved, so 15
    // stands for 30 seconds.
    const WORD time = static_cast<WORD>((13 << 11) | (45 << 5) | 15);
    for (const char* name : {"readme.txt", "setup.exe", "sub\\a.txt", "x.txt", "makefile"}) {
        const HFILE f = _lopen((std::string("c:\\tryout\\backup\\") + name).c_str(), READ);
        ASSERT_NE(f, HFILE_ERROR);
        DosSetFileTime(f, date, time);
        _lclose(f);
    }
    // A file already in the destination is replaced by the moved copy.
    Write("d/keep/readme.txt", "an older file, replaced");
    test_driver::OnDialog("#6006", [](HWND d) { test_driver::Click(d, kTryingOutMove); });
    test_driver::OnDialog("#7007", [](HWND d) {
        // The destination is typed without a trailing backslash and is still accepted.
        test_driver::Type(d, kNewPathEdit, "d:\\keep");
        test_driver::Click(d, kNewPathOk);
    });
    EXPECT_EQ(RunDialog(), 1);
    // No queued dialog handler is left unused.
    EXPECT_EQ(test_driver::PendingActions(), 0u);
    EXPECT_TRUE(test_driver::Boxes().empty());
    for (const auto& [name, content] : std::vector<std::pair<std::string, std::string>>{
             {"readme.txt", "read me"}, {"setup.exe", "MZ"}, {"sub/a.txt", "in sub"}, {"x.txt", "climber"},
             {"makefile", "all:"}}) {
        EXPECT_EQ(Read("d/keep/" + name), content) << name;
        const HFILE f = _lopen(("d:\\keep\\" + name).c_str(), READ);
        WORD d = 0, t = 0;
        DosGetFileTime(f, &d, &t);
        _lclose(f);
        // Each copy keeps the date and time of its source.
        EXPECT_EQ(d, date) << name;
        EXPECT_EQ(t, time) << name;
    }
    // Once every copy has succeeded, the TryOut directory is removed.
    EXPECT_FALSE(Exists("c/tryout/backup"));
    EXPECT_TRUE(Exists("c/x.txt"));
}

TEST_F(TryingOut, MoveItCancelledOrIntoTheTryOutDirectoryKeepsEverything) {
    // Handlers are used in order: a cancelled move, a move into the directory itself, a move into
    // its sub directory, and finally Cancel.
    test_driver::OnDialog("#6006", [](HWND d) { test_driver::Click(d, kTryingOutMove); });
    test_driver::OnDialog("#7007", [](HWND d) { test_driver::Click(d, IDCANCEL); });
    // Unchanged: the TryOut directory itself.
    test_driver::OnDialog("#6006", [](HWND d) { test_driver::Click(d, kTryingOutMove); });
    // OK with nothing typed keeps the shown destination, which is the TryOut directory itself.
    test_driver::OnDialog("#7007", [](HWND d) { test_driver::Click(d, kNewPathOk); });
    // A directory inside it.
    test_driver::OnDialog("#6006", [](HWND d) { test_driver::Click(d, kTryingOutMove); });
    test_driver::OnDialog("#7007", [](HWND d) {
        test_driver::Type(d, kNewPathEdit, "sub");
        test_driver::Click(d, kNewPathOk);
    });
    test_driver::OnDialog("#6006", [](HWND d) {
        // All four files are still listed after the refused moves.
        EXPECT_EQ(test_driver::ListEntries(d, kTryingOutList).size(), 4u);
        test_driver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(RunDialog(), 1);
    EXPECT_EQ(test_driver::PendingActions(), 0u);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "[ERROR] Cannot move the files into the TryOut directory:\nc:\\tryout\\backup\\",
                              "[ERROR] Cannot move the files into the TryOut directory:\nc:\\tryout\\backup\\sub\\"}));
    EXPECT_EQ(Read("c/tryout/backup/readme.txt"), "read me");
    EXPECT_EQ(Read("c/tryout/backup/sub/a.txt"), "in sub");
}

TEST_F(TryingOut, MoveItLeavesAFileWhoseCopyCannotBeMade) {
    // A directory named readme.txt in the destination makes that one copy fail, while the other
    // files still move.
    fs::create_directories(Host("d/keep/readme.txt"));  // a directory where the copy would go
    test_driver::OnDialog("#6006", [](HWND d) { test_driver::Click(d, kTryingOutMove); });
    test_driver::OnDialog("#7007", [](HWND d) {
        test_driver::Type(d, kNewPathEdit, "d:\\keep\\");
        test_driver::Click(d, kNewPathOk);
    });
    EXPECT_EQ(RunDialog(), 1);
    // Only the file that could not be copied stays behind; the copied files and the emptied sub
    // directory are gone from the TryOut directory.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                              "[ERROR] Could not copy:\nreadme.txt\nThese files stay in the TryOut directory."});
    EXPECT_EQ(Read("c/tryout/backup/readme.txt"), "read me");
    EXPECT_EQ(Read("d/keep/setup.exe"), "MZ");
    EXPECT_FALSE(Exists("c/tryout/backup/setup.exe"));
    EXPECT_FALSE(Exists("c/tryout/backup/sub"));
}

TEST_F(TryingOut, NewPathWithVariablesByEnterAndByOk) {
    // Enter applies the expansion at once, with the existence test (and the
    // offer to create the directory).
    test_driver::AnswerBox(IDYES);
    test_driver::OnDialog("#7007", [](HWND d) {
        // The label starts with TargetDirectory.
        EXPECT_EQ(test_driver::Text(d, kNewPathLabel), "c:\\tryout\\backup\\");
        test_driver::Type(d, kNewPathEdit, "c:\\%a\\");
        // Enter expands %a to the archive name backup and tests c:\backup\, which the queued Yes
        // creates. The label takes the result and the edit is cleared.
        test_driver::PressKey(GetDlgItem(d, kNewPathEdit), VK_RETURN);
        EXPECT_EQ(test_driver::Text(d, kNewPathLabel), "c:\\backup\\");
        EXPECT_EQ(test_driver::Text(d, kNewPathEdit), "");
        test_driver::Click(d, kNewPathOk);
    });
    // RunNewPathDialog writes the chosen destination into this buffer of kNewPathSize characters.
    char destination[kNewPathSize] = "";
    EXPECT_TRUE(RunNewPathDialog(nullptr, destination));
    EXPECT_STREQ(destination, "c:\\backup\\");
    EXPECT_EQ(Captions(), std::vector<std::string>{"Path not found."});
    EXPECT_TRUE(Exists("c/backup"));

    // OK takes the typed path untested and expands it on leaving.
    test_driver::Reset();
    test_driver::OnDialog("#7007", [](HWND d) {
        test_driver::Type(d, kNewPathEdit, "d:\\%a\\");
        test_driver::Click(d, kNewPathOk);
    });
    EXPECT_TRUE(RunNewPathDialog(nullptr, destination));
    EXPECT_STREQ(destination, "d:\\backup\\");
    EXPECT_TRUE(test_driver::Boxes().empty());

    // Cancel: no destination.
    test_driver::Reset();
    EXPECT_FALSE(RunNewPathDialog(nullptr, destination));
}

}  // namespace
