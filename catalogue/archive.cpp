// Opening an archive into the member table, and closing it again.
#include "catalogue/archive.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "catalogue/header_io.h"
#include "catalogue/member_names.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "state/error_box.h"

namespace {

constexpr DWORD kRecordSize = sizeof(MemberHeader);
constexpr DWORD kFirstCapacity = 10;
constexpr DWORD kGrowth = 4;

void CloseFile(ArchiveRecord* record) {
    if (record->fileHandle != HFILE_ERROR) _lclose(record->fileHandle);
    record->fileHandle = HFILE_ERROR;
}

void LimitBox(int members) {
    char text[96];
    std::snprintf(text, sizeof text, "Limited memory for header storage.\nCan only read first %i files.",
                  members);
    ErrorBox(text);
}

// Room for `records` more members: unlocks, grows and re-locks the table.
// On failure the block keeps its size and contents and stays locked.
bool GrowTable(ArchiveRecord* record, DWORD records) {
    GlobalUnlock(record->membersHandle);
    const DWORD wanted = GlobalSize(record->membersHandle) + records * kRecordSize;
    HGLOBAL grown = GlobalReAlloc(record->membersHandle, wanted, 0);
    if (grown) record->membersHandle = grown;
    record->members = static_cast<MemberHeader*>(GlobalLock(record->membersHandle));
    return grown != nullptr && record->members != nullptr;
}

}  // namespace

void ResetArchiveRecord(ArchiveRecord* record) {
    std::memset(record, 0, sizeof *record);
    record->fileHandle = HFILE_ERROR;
}

namespace {

void MakePathFull(ArchiveRecord* record) {
    if (record->path[0] && record->path[1] == ':') return;
    std::string full = DosGetCwd();  // "c:\dir" or "c:\"
    if (record->path[0] == '\\' || record->path[0] == '/') {
        full = full.substr(0, 2) + record->path;
    } else {
        if (full.empty() || full.back() != '\\') full += '\\';
        full += record->path;
    }
    if (full.size() < sizeof record->path) std::memcpy(record->path, full.c_str(), full.size() + 1);
}

}  // namespace

ArchiveRecord* OpenArchive(const char* name, const char* defaultDirectory, ArchiveRecord* record) {
    ResetArchiveRecord(record);

    // A bare name is completed with the default directory, which is expected
    // to end in '\' (no separator is added).
    std::string path;
    if (defaultDirectory && !std::strchr(name, ':') && !std::strchr(name, '\\')) path = defaultDirectory;
    path += name;
    for (char& c : path)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    NameHasArchiveExtension =
        path.find(".zip") != std::string::npos || path.find(".arj") != std::string::npos;

    // A path longer than the record holds is refused whole: cut, it would
    // name another file.
    if (path.size() > kMaxPathLength) {
        ErrorBox(PathTooLongText(path).c_str());
        return record;
    }
    std::memcpy(record->path, path.c_str(), path.size() + 1);
    record->isOpen = 1;
    record->fileHandle = _lopen(record->path, READ);
    if (record->fileHandle == HFILE_ERROR) {
        record->isOpen = 0;
        ErrorBox(("Can't open Archive:  " + path + ".").c_str());
        return record;
    }

    if (IdentifyArchive(record) == kNoArchive) {
        CloseFile(record);
        ErrorBox((path + " is not an archive.").c_str());
        record->isOpen = 0;
        return record;
    }
    // ZIP and ARJ offsets are 32 bits: a member that starts beyond the
    // largest position, 4 GB - 1, cannot be reached.  The members that can
    // are listed; the rest is reported, not dropped in silence.
    if (DosFileSize(record->path) > static_cast<long>(header_io::kLargestPosition))
        ErrorBox((path + " is larger than 4 GB: members beyond 4 GB cannot be read.").c_str());
    // The extraction opens the file again by this path, perhaps after a
    // dialog has changed the current directory: a name relative to the
    // current directory is made full while it still means this file.
    MakePathFull(record);

    record->memberCount = 0;
    record->membersHandle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kFirstCapacity * kRecordSize);
    record->members =
        record->membersHandle ? static_cast<MemberHeader*>(GlobalLock(record->membersHandle)) : nullptr;
    if (!record->members) {
        CloseArchive(record);
        ErrorBox("Insufficiant Memory!");
        record->isOpen = 0;
        return record;
    }

    for (;;) {
        // memberCount is the 1-based number of the header being read.
        MemberHeader* next = &record->members[record->memberCount++];
        const int result = ReadNextHeader(record->fileHandle, record->kind, next);
        if (result == 0) {
            --record->memberCount;
            if (record->memberCount == 0) {
                record->isOpen = 0;
                ErrorBox("Archive contains no files!");
                CloseArchive(record);
                return record;
            }
            CloseFile(record);
            return record;
        }
        if (result == kNameNoMemory) {
            char text[80];
            std::snprintf(text, sizeof text, "Memory allocation error at member file number %i",
                          static_cast<int>(record->memberCount));
            // The failed record holds no name; it is not counted.
            --record->memberCount;
            ErrorBox(text);
            CloseArchive(record);
            return record;
        }
        if (record->memberCount > kMaxMembers) {
            FreeMemberName(next->name);
            next->name = nullptr;
            record->memberCount = kMaxMembers;
            LimitBox(kMaxMembers);
            CloseFile(record);
            return record;
        }
        const DWORD capacity = GlobalSize(record->membersHandle) / kRecordSize;
        if (static_cast<DWORD>(record->memberCount) >= capacity && !GrowTable(record, kGrowth)) {
            LimitBox(record->memberCount);
            CloseFile(record);
            if (!record->members) {  // the table could not even be locked again
                CloseArchive(record);
            }
            return record;
        }
    }
}

void CloseArchive(ArchiveRecord* record) {
    if (record->membersHandle) {
        if (record->members)
            for (int i = 0; i < record->memberCount; ++i) FreeMemberName(record->members[i].name);
        GlobalUnlock(record->membersHandle);
        GlobalFree(record->membersHandle);
    }
    CloseFile(record);
    record->isOpen = 0;
    record->memberCount = 0;
    record->members = nullptr;
    record->membersHandle = nullptr;
}
