// What the extraction engine needs from the person at the machine: the
// progress display, the File Exists and Disk Full questions, the BAD CRC
// report and error messages.  The dialogs implement it and start-up wires
// them in; until then (and in tools that only decode) a silent user stands
// in, who sees nothing and answers every question with No.
#pragma once

#include <string>

#include "platform/types.h"

// The File Exists prompt's answers.
enum class FileExistsAnswer { kYes, kNo, kOverwriteAll, kAbort, kRename };

// Size of the name buffer handed to the File Exists prompt: 99 characters
// and a terminator.
inline constexpr int kFileExistsNameSize = 100;

class EngineUser {
public:
    virtual ~EngineUser() = default;
    // The progress display of one run; owner (which may be null) is
    // disabled while it is open.
    virtual void OpenProgress(HWND owner) = 0;
    virtual void CloseProgress() = 0;
    // The member's percentage and, when text is not null, a new status line.
    virtual void ShowStatus(int memberPercent, const char* text) = 0;
    virtual void ShowOverallPercent(DWORD percent) = 0;
    // The member is extracted under the name typed into the File Exists prompt.
    virtual void ShowNewName(const char* name) = 0;
    // The member's file exists.  name (kFileExistsNameSize bytes) holds the
    // member's name; after kRename it holds the name typed.
    virtual FileExistsAnswer AskFileExists(HWND owner, char* name) = 0;
    // The member did not fit on the drive: false ends the run.
    virtual bool AskContinueAfterDiskFull(const char* memberName) = 0;
    // The member's CRC did not match its header.
    virtual void ReportBadCrc(const char* memberName) = 0;
    // An error the run cannot get past, shown over owner.
    virtual void ShowError(HWND owner, const char* text) = 0;
};

// The user the engine talks to; never null.
EngineUser& TheEngineUser();
// The user's ShowError over the active window, where the engine shows most
// of its errors.
void ShowEngineError(const std::string& text);
// Wires user in; null puts the silent user back.
void SetEngineUser(EngineUser* user);
