// The open archive and its member table, as the rest of the program sees
// them: the archive catalogue fills these records, the extraction engine and
// the dialogs read them.
#pragma once

#include "platform/dos.h"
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
    char path[kPathText];  // full DOS path, lower-cased
    // HFILE_ERROR whenever no file is open: whoever closes the archive file
    // puts HFILE_ERROR back, so that a stale handle is never closed twice.
    HFILE fileHandle;
    std::int16_t memberCount;
    MemberHeader* members;
    HGLOBAL membersHandle;
};

inline constexpr int kMaxMembers = 1326;
static_assert(sizeof(MemberHeader) * (kMaxMembers + 4) <= 65536, "the member table must fit one block");

// The one current archive.
extern ArchiveRecord CurrentArchive;
