// Output file creation and the overwrite policy.
//
// Every output path is built from the target directory and the member's name
// as SafeMemberPath reduces it, so no member name (nor a name typed into the
// File Exists prompt) can place a file outside the target directory.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"
#include "catalogue/archive.h"
#include "state/program_state.h"

// TargetDirectory, OutputPath and DiskFull live with the program's state.

// For the length of a run (while one lives), the free space of the
// target's drive is asked once and then lowered by what the run creates;
// outside a run it is asked for every member.
class OutputRun {
public:
    OutputRun();
    ~OutputRun();
    OutputRun(const OutputRun&) = delete;
    OutputRun& operator=(const OutputRun&) = delete;
};

// The created file's handle; 0 when the member is skipped (DiskFull or
// AbortRequested tell why when set); 1 without doing anything in check-only mode.
HFILE CreateOutputFile(MemberHeader* member, HWND owner);

// Creates every missing level of a DOS directory path ("c:\a\b" or "a\b"),
// from the first below the root down to the path itself.  Changes the
// current directory as it goes.  True when the path can be entered afterwards.
bool CreateDirectoryLevels(const char* path);

// The file CreateOutputFile opened is written under a temporary name beside
// OutputPath and appears under OutputPath only when the member ends, so the
// member's name never holds a partial file (not after an abort, a signal or a
// full disk, nor when another program writes the same name at once).
// PutOutputInPlace closes it and renames it into place (false when that
// failed; nothing changed then); DropOutputFile closes and deletes it.  A
// driver that returns without either (an allocation failure) leaves it open,
// and the dispatch drops it with CloseUnfinishedOutput.
bool PutOutputInPlace(HFILE file);
void DropOutputFile(HFILE file);
void CloseUnfinishedOutput();

// The files this run has put in place (full DOS paths, in order); a run of
// the driver starts the list anew.
const std::vector<std::string>& FilesPutInPlace();
void ForgetFilesPutInPlace();
