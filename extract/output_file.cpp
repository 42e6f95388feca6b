// Output file creation: where a member's file goes, the room it needs on the
// drive, the overwrite policy and the File Exists prompt.
//
// The path of every output file is TargetDirectory followed by the member's
// name as SafeMemberPath reduces it (no drive, no root, no "..", no empty or
// all-dots components), so a hostile name cannot leave the target directory.
// With CreateDirs the name's directories are made below the target
// directory; without it only the last component is used.
//
// The name used is the one the archive stores, capitals and all, so that
// README.md and Makefile arrive as such.  The DOS view finds host names
// regardless of ASCII case: a host file README.TXT is the file a member
// readme.txt would create, so it counts as existing (the overwrite policy
// and the prompt apply), and overwriting it keeps its name.
#include "extract/output_file.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "catalogue/member_names.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "platform/pending_file.h"
#include "platform/utf8.h"
#include "state/engine_user.h"
#include "state/output_sink.h"
#include "state/paths.h"
#include "state/safe_path.h"
#include "state/settings.h"


namespace {

// Attempts at creating the file before giving up; creation fails only for
// lasting reasons on this host, but a busy network drive may need a retry.
constexpr int kCreateAttempts = 999;

// The handle CreateOutputFile returned and nobody has closed yet, or 0.
HFILE g_unfinished = 0;
std::vector<std::string> g_putInPlace;

// Makes the target directory current, creating it when it is missing.  A
// target that cannot be entered is reported by the caller: the files never
// fall back to some other directory the user did not choose.
bool EnterTargetDirectory() {
    std::string dir = WithoutFinalSeparator(TargetDirectory);
    if (dir.empty()) return true;  // the current directory of the current drive
    if (DosChDir(dir.c_str()) == 0) return true;
    return CreateDirectoryLevels(dir.c_str());
}

// Room on the target's drive, in bytes, the whole figure (a member of
// 4 GB - 1 fits a large disk); unlimited when the drive cannot say.
std::uint64_t FreeSpace(int drive1) {
    std::uint64_t bytes = 0;
    if (DosGetFreeBytes(drive1, &bytes) != 0) return UINT64_MAX;
    return bytes;
}

// The room of a run's drive, asked of the drive once and then lowered by
// the size of every member the run creates on it.  A member that seems not
// to fit has the drive asked again, so Disk Full is only ever reported on
// the drive's own figure.
struct KnownRoom {
    bool inRun = false;
    int drive1 = -1;  // -1: nothing known
    std::uint64_t bytes = 0;
};
KnownRoom g_room;

std::uint64_t Room(int drive1, bool fresh) {
    if (!g_room.inRun) return FreeSpace(drive1);
    if (fresh || g_room.drive1 != drive1) g_room = {true, drive1, FreeSpace(drive1)};
    return g_room.bytes;
}

void SpendRoom(std::uint64_t bytes) {
    if (g_room.bytes != UINT64_MAX) g_room.bytes -= bytes < g_room.bytes ? bytes : g_room.bytes;
}

// The member's directory (relative, '\' between components) and file name.
struct Placement {
    std::string directories;  // empty, or ending in '\'
    std::string fileName;
};

Placement Place(const std::string& relative) {
    Placement p;
    const auto cut = relative.rfind('\\');
    if (cut == std::string::npos) {
        p.fileName = relative;
    } else {
        if (g_settings.CreateDirs) p.directories = relative.substr(0, cut + 1);
        p.fileName = relative.substr(cut + 1);
    }
    return p;
}

// Walks the member's directories below the target directory, creating the
// missing ones, and returns the deepest directory that could be entered
// (ending in '\').  That directory is current afterwards.
std::string EnterMemberDirectory(const std::string& directories) {
    std::string reached = TargetDirectory;
    std::size_t start = 0;
    while (start < directories.size()) {
        const std::size_t end = directories.find('\\', start);
        const std::string next = reached + directories.substr(start, end - start);
        if (DosChDir(next.c_str()) != 0 &&
            (DosMkDir(next.c_str()) != 0 || DosChDir(next.c_str()) != 0))
            break;
        reached = next + "\\";
        start = end + 1;
    }
    return reached;
}

void ReportCreateFailure(const std::string& fileName) {
    if (g_settings.ShowCreateErrorDetails) {
        std::string cwd = DosGetCwd();
        if (cwd.size() > 98) cwd.resize(98);
        char text[400];
        std::snprintf(text, sizeof text,
                      "Path Is:  %s\nFilename Is:  %s\nFile Handle Is:  %i \nError is:  %i",
                      cwd.c_str(), fileName.c_str(), HFILE_ERROR, DosLastError());
        ShowEngineError(text);
    }
    ShowEngineError("Cannot create file:  " + fileName + ".");
}

}  // namespace

OutputRun::OutputRun() { g_room = {true, -1, 0}; }
OutputRun::~OutputRun() { g_room = {}; }

bool CreateDirectoryLevels(const char* path) {
    std::string dir = WithoutFinalSeparator(path);
    // The first level to create lies below the root of the path's drive.
    std::size_t pos = 0;
    if (dir.size() >= 2 && dir[1] == ':') pos = 2;
    if (pos < dir.size() && dir[pos] == '\\') ++pos;
    while (pos <= dir.size()) {
        std::size_t end = dir.find('\\', pos);
        if (end == std::string::npos) end = dir.size();
        const std::string level = dir.substr(0, end);
        if (!level.empty() && DosChDir(level.c_str()) != 0) DosMkDir(level.c_str());
        pos = end + 1;
    }
    return DosChDir(dir.c_str()) == 0;
}

HFILE CreateOutputFile(MemberHeader* member, HWND owner) {
    if (CheckOnly) return 1;

    // The drive: the target's drive letter when it has one (hand-edited
    // settings may spell it in upper case), else the current drive.
    int drive0 = DosGetDrive0();
    if (TargetDirectory[0] && TargetDirectory[1] == ':') {
        drive0 = std::tolower(static_cast<unsigned char>(TargetDirectory[0])) - 'a';
        DosSetDrive0(drive0);
    }
    std::uint64_t room = Room(drive0 + 1, false);

    if (!EnterTargetDirectory()) {
        ShowEngineError("Cannot create file:  " + std::string(WithoutFinalSeparator(TargetDirectory)) +
                  ".");
        AbortRequested = 1;
        return 0;
    }
    if (!(TargetDirectory[0] && TargetDirectory[1] == ':' && TargetDirectory[2] == '\\')) {
        // A relative target has just been entered; named again from here it
        // would lie below itself.  It is the current directory now.
        const std::string here = DosGetCwd();
        if (here.size() < sizeof TargetDirectory) std::memcpy(TargetDirectory, here.c_str(), here.size() + 1);
    }
    const std::size_t len = std::strlen(TargetDirectory);
    if (len > 0 && TargetDirectory[len - 1] != '\\' && len + 1 < sizeof TargetDirectory) {
        TargetDirectory[len] = '\\';
        TargetDirectory[len + 1] = 0;
    }

    char relative[sizeof OutputPath];
    bool isDirectory = false;
    // The host file takes the member's name as the archive spells it.
    std::size_t usable = SafeMemberPath(StoredSpelling(*member), relative, sizeof relative, &isDirectory);
    if (isDirectory) {
        // A directory entry holds no data: with CreateDirs the directory is
        // made, without it the entry is passed over.
        if (usable && g_settings.CreateDirs)
            CreateDirectoryLevels((std::string(TargetDirectory) + relative).c_str());
        return 0;
    }
    if (!usable) {
        // Nothing of the name is usable as a file name ("", "..", "\").
        ShowEngineError("Cannot create file:  " + std::string(member->name) + ".");
        return 0;
    }

    std::uint64_t spent = 0;
    for (;;) {
        const Placement place = Place(relative);
        const std::string directory = EnterMemberDirectory(place.directories);
        const std::string path = directory + place.fileName;
        if (path.size() >= sizeof OutputPath) {
            // Cut short, the path would name some other file.
            ShowEngineError("Cannot create file:  " + place.fileName + ".");
            return 0;
        }
        std::memcpy(OutputPath, path.c_str(), path.size() + 1);

        // An existing file (never a directory) reports its size; the bytes
        // it holds count as free, since it would be replaced.  When files
        // are overwritten anyway and the member fits regardless, whether it
        // exists changes nothing, and the lookup (a directory scan for a
        // new name) is saved.
        if (member->uncompressedSize > room) room = Room(drive0 + 1, true);
        std::uint64_t available = room;
        bool exists = false;
        std::uint64_t replaced = 0;
        if (!g_settings.OverwriteFiles || member->uncompressedSize > room) {
            const long existingSize = DosFileSize(OutputPath);
            exists = existingSize >= 0;
            if (exists) replaced = static_cast<std::uint64_t>(existingSize);
            if (exists && available != UINT64_MAX) available += replaced;
        }
        if (member->uncompressedSize > available) {
            DiskFull = 1;
            return 0;
        }
        // What the run will have used of the drive once this member is out.
        spent = member->uncompressedSize > replaced ? member->uncompressedSize - replaced : 0;
        if (!exists || g_settings.OverwriteFiles) break;

        char name[kFileExistsNameSize];
        const std::string_view shown = utf8::FitBytes(member->name, sizeof name - 1);
        std::memcpy(name, shown.data(), shown.size());
        name[shown.size()] = 0;
        const FileExistsAnswer answer = TheEngineUser().AskFileExists(owner, name);
        if (answer == FileExistsAnswer::kYes) break;
        if (answer == FileExistsAnswer::kOverwriteAll) {
            g_settings.OverwriteFiles = 1;
            break;
        }
        if (answer == FileExistsAnswer::kAbort) {
            AbortRequested = 1;
            return 0;
        }
        if (answer == FileExistsAnswer::kRename) {
            // The typed name is outside input as much as the member's own.
            char renamed[sizeof relative];
            if (SafeMemberPath(name, renamed, sizeof renamed) == 0) continue;
            std::memcpy(relative, renamed, sizeof relative);
            TheEngineUser().ShowNewName(name);
            continue;
        }
        // No, or a prompt that could not be shown at all: the existing file
        // is left alone and the member skipped.
        return 0;
    }

    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        const HFILE file = CreatePendingFile(OutputPath);
        if (file != HFILE_ERROR) {
            g_unfinished = file;
            SpendRoom(spent);
            return file;
        }
    }
    const char* slash = std::strrchr(OutputPath, '\\');
    ReportCreateFailure(slash ? slash + 1 : OutputPath);
    AbortRequested = 1;
    return 0;
}

bool PutOutputInPlace(HFILE file) {
    if (file == g_unfinished) g_unfinished = 0;
    if (!CommitPendingFile(file)) return false;
    g_putInPlace.emplace_back(OutputPath);
    return true;
}

void DropOutputFile(HFILE file) {
    if (file == g_unfinished) g_unfinished = 0;
    DiscardPendingFile(file);
}

void CloseUnfinishedOutput() {
    if (g_unfinished != 0) DropOutputFile(g_unfinished);
}

const std::vector<std::string>& FilesPutInPlace() { return g_putInPlace; }
void ForgetFilesPutInPlace() { g_putInPlace.clear(); }
