// The extraction driver: one run over the selected members of an archive.
//
// A run opens the archive once, opens the progress window, sets the overall
// totals (SelectionTotal = 1 + the sizes of the selected members, OverallDone
// = 1, so the overall percentage never divides by zero and reaches 100 after
// the last member), prepares the target directory and hands every member to
// the dispatch, stopping early on an abort or a Disk Full answer of No.
#include "extract/extract.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "extract/decode_ahead.h"
#include "extract/dispatch.h"
#include "extract/output_file.h"
#include "extract/refused_members.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "platform/window.h"
#include "state/engine_user.h"
#include "state/output_sink.h"
#include "state/paths.h"
#include "state/settings.h"

namespace {

// Prepares TargetDirectory from ExtractPath: variables expanded, a relative
// path anchored at the start directory.  A path holding variables names a
// directory of its own for this archive, so every missing level of it is
// created, with the drive that was current made current again afterwards.
// False when the directory cannot be named (too long): nothing is extracted.
bool PrepareTargetDirectory(const ArchiveRecord* archive) {
    const char* setting = g_settings.ExtractPath;
    if (!SettingDirectory(setting, archive, "", TargetDirectory)) return false;
    if (std::strchr(setting, '%')) {
        const std::string path = WithoutFinalSeparator(TargetDirectory);
        const int rememberedDrive = DosGetDrive0();
        if (path.size() >= 2 && path[1] == ':')
            DosSetDrive0((path[0] | 0x20) - 'a');
        if (!path.empty() && DosChDir(path.c_str()) != 0) {
            const std::string status = "Creating directory:  " + path + "\\.";
            SendStatus(0, status.c_str());
            CreateDirectoryLevels(path.c_str());
        }
        DosSetDrive0(rememberedDrive);
    }
    return true;
}

}  // namespace

ExtractionCount LastExtraction;

void ExtractSelected(HWND owner, ArchiveRecord* archive) {
    LastExtraction = ExtractionCount{};
    // One pass over the selection: the run's total for the overall
    // percentage (1 + the selected members' sizes), and the members it is to
    // extract.  A directory entry (its name ends in a backslash) makes no
    // file, so it is neither extracted nor missed: the closing count leaves
    // it out.
    DWORD selectionTotal = 1;
    for (int i = 0; i < archive->memberCount; ++i) {
        const MemberHeader& member = archive->members[i];
        if (!member.selected) continue;
        selectionTotal += member.uncompressedSize;
        const std::string_view name = member.name ? member.name : "";
        if (name.empty() || name.back() != '\\') ++LastExtraction.selected;
    }
    DiskFull = 0;
    YieldCounter = 0;
    AbortRequested = 0;
    ForgetFilesPutInPlace();

    archive->fileHandle = _lopen(archive->path, READ);
    if (archive->fileHandle == HFILE_ERROR) {
        std::string text = "Cannot find Archive:  ";
        text += archive->path;
        text += ".";
        TheEngineUser().ShowError(owner, text.c_str());
        return;
    }

    TheEngineUser().OpenProgress(owner);
    ForgetRefusedMembers();
    const KeepDirectoryListings listings;
    const OutputRun run;
    DecodeAheadRun ahead(archive);
    SelectionTotal = selectionTotal;
    OverallDone = 1;

    // A check writes nothing, so it needs no target directory.
    if (!CheckOnly) {
        if (!PrepareTargetDirectory(archive)) {
            // Nothing was extracted; callers that go on after the run (Try
            // Out) see an abort.
            AbortRequested = 1;
            _lclose(archive->fileHandle);
            archive->fileHandle = HFILE_ERROR;
            TheEngineUser().CloseProgress();
            return;
        }
        LastExtraction.target = TargetDirectory;
    }

    for (int i = 0; i < archive->memberCount; ++i) {
        MemberHeader* member = &archive->members[i];
        member->fileHandle = archive->fileHandle;
        if (g_settings.MultitaskingFactor != 0) {
            CooperativeYield();
            YieldCounter = 0;
            // An Abort pressed while the driver let messages through ends
            // the run here, before the dispatch clears the flag for the
            // next member.
            if (AbortRequested) break;
        }
        ahead.Before(i);
        DecodeMember(owner, member);
        // A member left out for want of room fails the run, whether or not
        // the user goes on with the others.
        if (DiskFull) NoteRunFailed();
        if (DiskFull && !TheEngineUser().AskContinueAfterDiskFull(member->name)) break;
        if (AbortRequested) break;
        DiskFull = 0;
    }

    _lclose(archive->fileHandle);
    TheEngineUser().CloseProgress();
    // The members passed over are told once, after the run.
    ReportRefusedMembers(owner);
}
