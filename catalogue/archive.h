// The open archive and its member table.
#pragma once

#include "platform/types.h"

enum ArchiveKind : std::uint8_t { kNoArchive = 0, kArjArchive = 1, kZipArchive = 2 };

// One member.  The fields from versionNeeded to extraLength follow the order
// and widths of a ZIP local header after its signature (26 bytes).
struct MemberHeader {
    char* name;  // lower-cased, '\' between components; owned by the table
    std::int16_t selected;
    DWORD dataOffset;
    HFILE fileHandle;
    WORD versionNeeded;
    WORD flags;
    WORD method;  // ZIP method, or 10 + the ARJ method
    WORD modTime;
    WORD modDate;
    DWORD crc32;
    DWORD compressedSize;
    DWORD uncompressedSize;
    WORD nameLength;
    WORD extraLength;
    std::uint8_t kind;
    std::uint8_t fileType;
    std::uint8_t crcError;
};

struct ArchiveRecord {
    std::int16_t isOpen;
    std::uint8_t kind;
    char path[64];
    HFILE fileHandle;
    std::int16_t memberCount;
    MemberHeader* members;
    HGLOBAL membersHandle;
};

inline constexpr int kMaxMembers = 1326;

// The one current archive.
extern ArchiveRecord CurrentArchive;

ArchiveRecord* OpenArchive(const char* name, const char* defaultDirectory, ArchiveRecord* record);
void CloseArchive(ArchiveRecord* record);
