#include "workflows/run.h"

#include <cstring>
#include <string>

#include "extract/dispatch.h"
#include "extract/output_file.h"
#include "extract/refused_members.h"
#include "platform/controls.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "platform/window.h"
#include "state/engine_user.h"
#include "state/error_box.h"
#include "state/output_sink.h"
#include "state/paths.h"
#include "state/safe_path.h"
#include "state/settings.h"
#include "workflows/open_command.h"
#include "workflows/run_choice.h"
#include "workflows/workflow_user.h"


namespace {

constexpr const char* kWorkDirectoryName = "kelpwork\\";
// LB_GETSELITEMS is asked for at most this many entries.

int SelectedCount(HWND list) {
    if (list == nullptr) return 0;
    const LRESULT n = SendMessage(list, LB_GETSELCOUNT, 0, 0);
    return n > 0 ? static_cast<int>(n) : 0;
}

// The line of the one selected entry of the two lists.
std::string OnlySelectedLine(HWND first, HWND second) {
    for (HWND list : {first, second}) {
        if (SelectedCount(list) == 0) continue;
        int index = -1;
        SendMessage(list, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(&index));
        return ListEntryText(list, index);
    }
    return {};
}

// Asks in the Run File dialog; the name chosen, or "" when none was.
std::string AskRunFile(HWND owner, HWND first, HWND second, bool offerSelected) {
    RunFileBlock block;
    if (offerSelected) {
        block.lists[0] = first;
        block.lists[1] = second;
    }
    RunFileBlock* previous = RunFileChoice;
    RunFileChoice = &block;
    TheWorkflowUser().ChooseRunFile(owner);
    RunFileChoice = previous;
    return block.chosen;
}

// WorkPath expanded and anchored, with "kelpwork\" appended; made current,
// and created with every missing level when it does not exist.  False (after
// a message) when that directory is too long to be named.
bool PrepareWorkDirectory(const ArchiveRecord* archive) {
    if (!SettingDirectory(g_settings.WorkPath, archive, kWorkDirectoryName, TargetDirectory)) return false;
    if (TargetDirectory[1] == ':') DosSetDrive0((TargetDirectory[0] | 0x20) - 'a');
    char probe[sizeof TargetDirectory];
    std::strcpy(probe, TargetDirectory);
    if (!PathExists(probe)) CreateDirectoryLevels(TargetDirectory);
    // Other running copies must not empty the directory while files from
    // it may be open.
    DosShareDirectory(WithoutFinalSeparator(TargetDirectory).c_str());
    return true;
}

}  // namespace

MemberHeader* FindChosenMember(const std::string& chosen, ArchiveRecord* archive) {
    // A list entry holds the name, a tab and the sizes; a name that is the
    // whole of it is the one meant, even when a shorter name of another
    // member ("a.txt" in "data.txt") occurs within it too.
    const std::string name = chosen.substr(0, chosen.find('\t'));
    for (int i = 0; i < archive->memberCount; ++i)
        if (archive->members[i].name && name == archive->members[i].name) return &archive->members[i];
    for (int i = 0; i < archive->memberCount; ++i) {
        const char* memberName = archive->members[i].name;
        if (memberName && *memberName && chosen.find(memberName) != std::string::npos) return &archive->members[i];
    }
    return nullptr;
}

void ExtractAndOpen(MemberHeader* member) {
    SelectionTotal = member->uncompressedSize;
    OverallDone = 0;
    DoneBeforeMember = 0;

    // The engine writes the member under the last component of its name as
    // SafeMemberPath reduces it; the command names that same file.
    char relative[512];
    SafeMemberPath(member->name, relative, sizeof relative);
    const char* lastSeparator = std::strrchr(relative, '\\');
    const std::string fileName = lastSeparator ? lastSeparator + 1 : relative;

    // A name without '.' has no extension to look up: there is nothing to
    // open it with.
    const char* dot = std::strchr(member->name, '.');
    OpenCommand command;
    if (dot == nullptr || !BuildOpenCommand(dot + 1, TargetDirectory, fileName, &command)) {
        ReportNoAssociation(member->name);
        return;
    }

    const std::int16_t selected = member->selected;
    const std::int16_t createDirs = g_settings.CreateDirs;
    const std::int16_t overwrite = g_settings.OverwriteFiles;
    const std::int16_t quiet = g_settings.Quiet;
    member->selected = 1;
    g_settings.CreateDirs = 0;
    g_settings.OverwriteFiles = 1;
    g_settings.Quiet = 0;

    HWND active = GetActiveWindow();
    TheEngineUser().OpenProgress(active);
    ForgetRefusedMembers();
    {
        const OutputRun run;
        DecodeMember(active, member);
    }
    TheEngineUser().CloseProgress();
    const bool refused = ReportRefusedMembers(active);

    // Nothing is started on a file that was not written (an abort, a
    // refused member, a name that gives no file, a failed write the engine
    // has reported): an older file of that name may still be there.
    const std::string path = std::string(TargetDirectory) + fileName;
    if (!AbortRequested && !refused && !fileName.empty() && DosFileExists(path.c_str()))
        StartOpenCommand(command);

    member->selected = selected;
    g_settings.CreateDirs = createDirs;
    g_settings.OverwriteFiles = overwrite;
    g_settings.Quiet = quiet;
}

void RunMember(HWND owner, HWND firstList, HWND secondList, ArchiveRecord* archive) {
    if (archive == nullptr || !archive->isOpen) return;

    const int selected = SelectedCount(firstList) + SelectedCount(secondList);
    const std::string chosen = selected == 1 ? OnlySelectedLine(firstList, secondList)
                                             : AskRunFile(owner, firstList, secondList, selected > 1);
    if (chosen.empty()) return;

    archive->fileHandle = _lopen(archive->path, READ);
    if (archive->fileHandle == HFILE_ERROR) {
        const std::string text = std::string("Cannot find Archive:  ") + archive->path + ".";
        ErrorBox(owner, text);
        return;
    }

    char savedTarget[sizeof TargetDirectory];
    std::strcpy(savedTarget, TargetDirectory);
    const bool prepared = PrepareWorkDirectory(archive);

    if (MemberHeader* member = prepared ? FindChosenMember(chosen, archive) : nullptr) {
        member->fileHandle = archive->fileHandle;
        ExtractAndOpen(member);
    }
    // Closed whatever happened: also when no member matched or nothing was
    // extracted.
    _lclose(archive->fileHandle);
    std::strcpy(TargetDirectory, savedTarget);
}
