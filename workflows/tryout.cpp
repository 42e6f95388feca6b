#include "workflows/tryout.h"

#include <cstring>
#include <vector>

#include "extract/extract.h"
#include "extract/output_file.h"
#include "platform/dos.h"
#include "platform/window.h"
#include "state/lower_case.h"
#include "state/output_sink.h"
#include "state/paths.h"
#include "state/safe_path.h"
#include "state/settings.h"
#include "workflows/workflow_user.h"

namespace {

bool HasVariables() { return std::strchr(g_settings.TryOutPath, '%') != nullptr; }

// Member files of the running try-out that it did not write (they were
// there before, and the user kept them): the clean-up leaves them alone.
KeepSet g_notTriedOut;

// Which members' files the extraction did not put in place, relative to the
// TryOut directory.
KeepSet FilesNotWritten(const ArchiveRecord* archive) {
    std::set<std::string> written;
    for (const std::string& path : FilesPutInPlace()) written.insert(LowerAscii(path));
    const std::string base = TryOutDirectoryWithSeparator();
    KeepSet untouched;
    for (int i = 0; i < archive->memberCount; ++i) {
        const std::string relative = MemberRelativePath(&archive->members[i]);
        if (!relative.empty() && !written.count(LowerAscii(base + relative))) untouched.insert(LowerAscii(relative));
    }
    return untouched;
}

// The first plain file (no hidden, system or directory entry) of the
// directory that the keep set does not hold; "" when there is none.
std::string FirstOtherFile(const std::string& directory, const KeepSet& keep) {
    FindData found{};
    std::string name;
    for (int rc = DosFindFirst((directory + "*.*").c_str(), kAttrNormal, &found); rc == 0;
         rc = DosFindNext(&found)) {
        if (!keep.count(LowerAscii(found.name))) {
            name = found.name;
            break;
        }
    }
    DosFindClose(&found);
    return name;
}

bool HoldsNoPlainFile(const std::string& directory) {
    FindData found{};
    const bool empty = DosFindFirst((directory + "\\*.*").c_str(), kAttrNormal, &found) != 0;
    DosFindClose(&found);
    return empty;
}

// Removes the member's directory and each parent below the TryOut directory
// that is left empty.  A directory that still holds anything (a
// subdirectory, a hidden file) stays; nothing is reported then.
void RemoveEmptiedDirectories(HWND window, const std::string& base, std::string relativeDirectory) {
    while (!relativeDirectory.empty()) {
        const std::string full = base + relativeDirectory;
        if (!HoldsNoPlainFile(full) || DosRmDir(full.c_str()) != 0) return;
        SetWindowText(window, ("Removing Directory:  " + relativeDirectory).c_str());
        const std::size_t cut = relativeDirectory.rfind('\\');
        relativeDirectory = cut == std::string::npos ? std::string() : relativeDirectory.substr(0, cut);
    }
}

}  // namespace

std::string TryOutDirectoryWithSeparator() {
    std::string directory = TargetDirectory;
    if (directory.empty() || directory.back() != '\\') directory += '\\';
    return directory;
}

std::string MemberRelativePath(const MemberHeader* member) {
    char relative[512];
    SafeMemberPath(member->name, relative, sizeof relative);
    return relative;
}

void DeleteMemberFile(HWND window, const MemberHeader* member, const KeepSet& keep) {
    // The member's file is where the extraction put it: the TryOut
    // directory followed by the name as SafeMemberPath reduces it, so no
    // name ("..\..\x", "c:\x") reaches anything outside the directory.
    char relative[512];
    bool isDirectory = false;
    if (SafeMemberPath(member->name, relative, sizeof relative, &isDirectory) == 0) return;
    const std::string base = TryOutDirectoryWithSeparator();
    const std::string rel = relative;
    if (isDirectory) {
        RemoveEmptiedDirectories(window, base, rel);
        return;
    }
    if (keep.count(LowerAscii(rel))) return;  // not copied by Move It: it stays

    const bool deleted = DosUnlink((base + rel).c_str()) == 0;
    SetWindowText(window, ((deleted ? "Deleting  " : "Could not delete ") + std::string(member->name) + ".").c_str());
    const std::size_t cut = rel.rfind('\\');
    if (cut != std::string::npos) RemoveEmptiedDirectories(window, base, rel.substr(0, cut));
}

void CleanTryOutDirectory(ArchiveRecord* archive, HWND window, const KeepSet& asked) {
    KeepSet keep = asked;
    keep.insert(g_notTriedOut.begin(), g_notTriedOut.end());
    const std::string directory = TryOutDirectoryWithSeparator();
    for (int i = 0; i < archive->memberCount; ++i) DeleteMemberFile(window, &archive->members[i], keep);

    if (!FirstOtherFile(directory, keep).empty()) {
        // The directory ends in one '\', a drive root ("c:\") included.
        const std::string question = "TryOut directory:  " + LowerAscii(directory) +
                                     "\ncontains files other than\nthose contained in archive.\nKill all files?";
        // Yes to either question deletes files that are not the archive's:
        // without an answer they stay.
        if (MessageBox(window, question.c_str(), "WARNING", MB_YESNO | MB_ICONQUESTION | MB_DESTROYS_FILES) != IDYES)
            return;
        if (!HasVariables() &&
            MessageBox(window,
                       "TryOut directory was not created using % variables!\nAre you sure you want to delete all files?!",
                       "WARNING!", MB_YESNO | MB_ICONQUESTION | MB_DESTROYS_FILES) != IDYES)
            return;
        // Searched anew after each deletion; a file that cannot be deleted
        // ends the deleting.
        for (std::string name; !(name = FirstOtherFile(directory, keep)).empty();)
            if (DosUnlink((directory + name).c_str()) != 0) break;
    }

    if (HasVariables()) {
        SetWindowText(window, "Removing Directory.");
        // The directory must not be current on its drive when it goes.
        if (directory.size() >= 2 && directory[1] == ':') DosChDir(directory.substr(0, 2).append("\\").c_str());
        else DosChDir("\\");
        DosRmDir(WithoutFinalSeparator(directory).c_str());
    }
}

void StartTryOut(HWND owner, ArchiveRecord* archive) {
    if (archive == nullptr || !archive->isOpen) return;

    std::vector<std::int16_t> selection(static_cast<std::size_t>(archive->memberCount));
    for (int i = 0; i < archive->memberCount; ++i) {
        selection[i] = archive->members[i].selected;
        archive->members[i].selected = 1;
    }
    AbortRequested = 0;
    const std::int16_t createDirs = g_settings.CreateDirs;
    const std::int16_t overwrite = g_settings.OverwriteFiles;
    char extractPath[sizeof g_settings.ExtractPath];
    std::memcpy(extractPath, g_settings.ExtractPath, sizeof extractPath);
    g_settings.CreateDirs = 1;
    // A directory of its own per archive (TryOutPath with variables) is
    // overwritten without questions.  Any other TryOut directory (c:\, the
    // home directory, by default) holds the user's files: one of them is
    // replaced only after a Yes in the File Exists prompt, which names it.
    g_settings.OverwriteFiles = HasVariables() ? 1 : 0;
    std::memcpy(g_settings.ExtractPath, g_settings.TryOutPath, sizeof extractPath);

    // A missing archive file is reported by the extraction, which then ends
    // without an abort; there is nothing to try out either.
    const bool archiveFound = DosFileExists(archive->path);
    ExtractSelected(owner, archive);

    g_settings.CreateDirs = createDirs;
    g_settings.OverwriteFiles = overwrite;
    std::memcpy(g_settings.ExtractPath, extractPath, sizeof extractPath);
    for (int i = 0; i < archive->memberCount; ++i) archive->members[i].selected = selection[i];
    if (AbortRequested || !archiveFound) return;

    char savedTarget[sizeof TargetDirectory];
    std::memcpy(savedTarget, TargetDirectory, sizeof savedTarget);
    // The directory the extraction just used (a hand-edited TryOutPath may
    // lack its final '\'; a relative one is anchored as there).
    if (!SettingDirectory(g_settings.TryOutPath, archive, "", TargetDirectory)) return;

    {
        const KeepCurrentDirectory keep;
        g_notTriedOut = FilesNotWritten(archive);
        TheWorkflowUser().ShowTryingOut(owner);
        g_notTriedOut.clear();
    }
    std::memcpy(TargetDirectory, savedTarget, sizeof savedTarget);
}
