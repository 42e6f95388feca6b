// Path variables and directory helpers.
//
// Path templates (the extraction and TryOut paths) may hold variables, each
// two characters, lower case only:
//   %a  the archive's file name without directory and extension
//   %n  the same without trailing digits, '-' and '_'  (disk_3-1.zip -> disk)
//   %d  today's date as MMDDYY
#pragma once

#include <cstddef>
#include <string>

#include "platform/dos.h"

struct ArchiveRecord;

// Fills out (kPathText bytes) with the template's expansion for the
// archive.  Returns 1, or 0 when the expansion was longer than
// kMaxPathLength characters and had to be cut.
int ExpandPathVariables(const char* pathTemplate, const ArchiveRecord* archive, char* out);

// The current drive and directory, put back when the scope ends.
class KeepCurrentDirectory {
public:
    KeepCurrentDirectory() : drive0_(DosGetDrive0()), directory_(DosGetCwd()) {}
    ~KeepCurrentDirectory() {
        DosSetDrive0(drive0_);
        DosChDir(directory_.c_str());
    }
    KeepCurrentDirectory(const KeepCurrentDirectory&) = delete;
    KeepCurrentDirectory& operator=(const KeepCurrentDirectory&) = delete;

private:
    int drive0_;
    std::string directory_;
};

// Relative paths in the settings (from -p or kelp.ini: "out\", ".", "..\x")
// mean a directory relative to the current directory when the program
// started, wherever the current directory stands later.
void RememberStartDirectory();
// Back to no start directory: the current directory then serves (tests).
void ForgetStartDirectory();
// The path made absolute: a relative one below the start directory (with
// "." and ".." folded, never above the root), one that starts with '\' on
// the start drive.  A path with a drive letter is returned unchanged.
std::string AnchorPath(const std::string& path);

// The directory without its final '\' ("c:\tryout\backup\" becomes
// "c:\tryout\backup"), as the directory calls take it; a drive's root keeps
// its separator ("c:\" is a directory, "c:" is not), and so does "\".
std::string WithoutFinalSeparator(const std::string& directory);

// The directory a path setting names for this archive: its variables
// expanded, anchored, ending in '\', with `suffix` appended; written into
// out (kPathText bytes).  False, after a message saying so, when it is
// longer than kMaxPathLength characters; nothing may be written for it then.
bool SettingDirectory(const char* setting, const ArchiveRecord* archive, const char* suffix, char* out);

// 1 when the drive and directory exist.  Lower-cases path in place; a final
// '\' is allowed.  The current drive and directory are unchanged afterwards.
int PathExists(char* path);

// 1 when path may be used for the setting targetSetting (one of the four path
// settings of g_settings, or null for a path given on the command line).
// '%' variables are refused in the work and archive paths and accepted
// untested elsewhere; a missing directory is offered for creation.
int CheckOrCreatePath(char* path, const char* targetSetting);
