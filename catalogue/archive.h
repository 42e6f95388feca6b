// The open archive and its member table.
//
// An archive is opened once: the file is opened, its kind recognised, every
// member header read into a member table, and the file closed again.  From
// then on the rest of the program works on the ArchiveRecord and its
// MemberHeader records; an extraction re-opens the file by its path.
#pragma once

#include "platform/types.h"

enum ArchiveKind : std::uint8_t { kNoArchive = 0, kArjArchive = 1, kZipArchive = 2 };

// Why the header reader already knows that a member cannot be extracted.
// The extraction passes such a member over and names it, with the reason,
// to the user; nothing is written for it.
enum MemberRefusal : std::uint8_t {
    kNotRefused = 0,
    kRefusedEncrypted,     // ZIP flag bit 0, ARJ's garbled flag
    kRefusedTooLarge,      // a size does not fit in 32 bits
    kRefusedContinued,     // the member begins in an earlier volume
    kRefusedContinues,     // the member goes on in the next volume
    kRefusedOtherDisk,     // the member lies on another disk of a split archive
    kRefusedDataMissing,   // its data cannot be located in this file
};

// One member.  The fields from versionNeeded to extraLength follow the order
// and widths of a ZIP local header after its signature (26 bytes, no
// padding between them).  The record is kept at 48 bytes so that a table of
// the largest member count (with its growth step) fits one 64 KB block.
struct MemberHeader {
    // UTF-8, its ASCII letters lower-cased, '\' between components; owned by
    // the table.  The program matches, lists and shows this form.
    char* name;
    DWORD dataOffset;
    HFILE fileHandle;
    std::int16_t selected;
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
    // A MemberRefusal; set by the header readers.
    std::uint8_t refusal : 6;
    // Set when the archive spells the name otherwise than `name` (with
    // capitals): that spelling follows `name` in its block (StoredSpelling).
    std::uint8_t storedCase : 1;
    // Set when the member's CRC-32 was compared in the latest run that
    // reached it; a listing never reports a member as sound without it.
    std::uint8_t crcChecked : 1;
};

struct ArchiveRecord {
    std::int16_t isOpen;
    std::uint8_t kind;
    char path[64];
    // HFILE_ERROR whenever no file is open: whoever closes the archive file
    // puts HFILE_ERROR back, so that a stale handle is never closed twice.
    HFILE fileHandle;
    std::int16_t memberCount;
    MemberHeader* members;
    HGLOBAL membersHandle;
};

inline constexpr int kMaxMembers = 1326;
static_assert(sizeof(MemberHeader) * (kMaxMembers + 4) <= 65536, "the member table must fit one block");
// ReadNextHeader's result when a member name cannot be allocated.
inline constexpr int kNameNoMemory = 717;

// The one current archive.
extern ArchiveRecord CurrentArchive;

// Set by every opening: the lower-cased path contains ".zip" or ".arj".
// Such a file is never searched for an archive inside a program.
extern bool NameHasArchiveExtension;

// Empties a record without releasing anything (program start, a fresh record).
void ResetArchiveRecord(ArchiveRecord* record);

// Opens the archive `name` (completed with defaultDirectory when it holds
// neither ':' nor '\' and a directory is given) into record, which must be
// empty.  Failures are reported in a message box; record->isOpen tells.
ArchiveRecord* OpenArchive(const char* name, const char* defaultDirectory, ArchiveRecord* record);
// Releases names, table and an open file; the record is empty afterwards.
void CloseArchive(ArchiveRecord* record);

// Recognises the archive on record->fileHandle (positioned at 0), sets
// record->kind and leaves the file at the first header.  kNoArchive when
// neither a ZIP nor an ARJ archive is found.
ArchiveKind IdentifyArchive(ArchiveRecord* record);
// Reads the next member into *member: 1 read, 0 no further member,
// kNameNoMemory when its name cannot be allocated.  member->name is null on
// every result but 1.
int ReadNextHeader(HFILE file, int kind, MemberHeader* member);
