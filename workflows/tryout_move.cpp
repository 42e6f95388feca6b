#include "workflows/tryout_move.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "extract/output_file.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/window.h"
#include "state/error_box.h"
#include "state/lower_case.h"
#include "state/paths.h"

namespace {

constexpr DWORD kLargestCopyBuffer = 65534;
// At most this many names are listed in the box of files not copied.
constexpr std::size_t kNamesShown = 12;

// True when host path p is root or lies below it.
bool HostWithin(const std::string& p, const std::string& root) {
    if (root.empty() || p.size() < root.size() || p.compare(0, root.size(), root) != 0) return false;
    return p.size() == root.size() || root.back() == '/' || p[root.size()] == '/';
}

bool SameHostFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// What is to be copied, relative to the TryOut directory: its plain files,
// and the member files (also hidden ones, and those in subdirectories),
// each once.
std::vector<std::string> FilesToCopy(ArchiveRecord* archive, const std::string& tryOut) {
    std::vector<std::string> files;
    KeepSet seen;
    auto add = [&](const std::string& relative) {
        if (!relative.empty() && seen.insert(LowerAscii(relative)).second) files.push_back(relative);
    };
    FindData found{};
    for (int rc = DosFindFirst((tryOut + "*.*").c_str(), kAttrNormal, &found); rc == 0; rc = DosFindNext(&found))
        add(found.name);
    DosFindClose(&found);
    for (int i = 0; i < archive->memberCount; ++i) {
        const std::string relative = MemberRelativePath(&archive->members[i]);
        if (!relative.empty() && DosFileExists((tryOut + relative).c_str())) add(relative);
    }
    return files;
}

// Copies one file through the buffer; false (and no partial copy left) when
// the source cannot be read or the copy cannot be written completely.
bool CopyOne(const std::string& source, const std::string& target, unsigned char* buffer, UINT size) {
    const HFILE in = _lopen(source.c_str(), READ);
    if (in == HFILE_ERROR) return false;
    const HFILE out = _lcreat(target.c_str(), 0);
    if (out == HFILE_ERROR) {
        _lclose(in);
        return false;
    }
    bool ok = true;
    for (;;) {
        const UINT got = _lread(in, buffer, size);
        if (got == static_cast<UINT>(-1)) {
            ok = false;
            break;
        }
        if (got > 0 && _lwrite(out, buffer, got) != got) {
            ok = false;
            break;
        }
        if (got < size) break;
    }
    WORD date = 0, time = 0;
    if (ok && DosGetFileTime(in, &date, &time) == 0) DosSetFileTime(out, date, time);
    _lclose(in);
    if (_lclose(out) != 0) ok = false;
    if (!ok) DosUnlink(target.c_str());
    return ok;
}

}  // namespace

MoveOutcome CopyTriedOutFiles(ArchiveRecord* archive, const std::string& destination, HWND window,
                              KeepSet* notCopied) {
    const std::string tryOut = TryOutDirectoryWithSeparator();
    const std::string tryOutHost = DosToHostPath(WithoutFinalSeparator(tryOut).c_str());
    const std::vector<std::string> files = FilesToCopy(archive, tryOut);

    // Copying a file onto itself empties it, and a copy inside the TryOut
    // directory would be deleted by the clean-up: either would destroy the
    // tried-out files, so such a destination is refused before anything
    // is written.
    for (const std::string& relative : files) {
        const std::string targetHost = DosToHostPath((destination + relative).c_str());
        if (targetHost.empty()) continue;  // off the drives: its copy will fail and be reported
        if (HostWithin(targetHost, tryOutHost) ||
            SameHostFile(targetHost, DosToHostPath((tryOut + relative).c_str()))) {
            ErrorBox("Cannot move the files into the TryOut directory:\n" + destination);
            return MoveOutcome::kRefused;
        }
    }

    const DWORD size = std::min(GlobalCompact(kLargestCopyBuffer), kLargestCopyBuffer);
    HGLOBAL block = size ? GlobalAlloc(GMEM_FIXED, size) : nullptr;
    unsigned char* buffer = block ? static_cast<unsigned char*>(GlobalLock(block)) : nullptr;
    if (buffer == nullptr) {
        if (block) GlobalFree(block);
        ErrorBox("Can't Allocate Memory!");
        return MoveOutcome::kNoMemory;
    }

    SetWindowText(window, "Copying files.");
    if (destination.size() > 3) CreateDirectoryLevels(destination.c_str());
    std::vector<std::string> failed;
    for (const std::string& relative : files) {
        const std::size_t cut = relative.rfind('\\');
        if (cut != std::string::npos) CreateDirectoryLevels((destination + relative.substr(0, cut)).c_str());
        if (!CopyOne(tryOut + relative, destination + relative, buffer, size)) {
            failed.push_back(relative);
            notCopied->insert(LowerAscii(relative));
        }
    }
    GlobalUnlock(block);
    GlobalFree(block);

    if (!failed.empty()) {
        std::string text = "Could not copy:\n";
        for (std::size_t i = 0; i < failed.size() && i < kNamesShown; ++i) text += failed[i] + "\n";
        if (failed.size() > kNamesShown) text += "...\n";
        text += "These files stay in the TryOut directory.";
        ErrorBox(text);
    }
    return MoveOutcome::kCopied;
}
