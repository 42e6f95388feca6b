// The ARJ header walk.
//
// Basic header (little-endian, offsets from the header id):
//   0  header id 0x60 0xEA        12 DOS time (low word), date (high word)
//   2  basic header size, 0 = end  16 compressed size
//   4  first header size           20 uncompressed size
//   5  archiver version            24 CRC-32 of the data
//   6  minimum version to extract  28 file pattern position, access mode, host data
//   7  host OS, 8 flags, 9 method, 10 file type, 11 reserved
//   4 + first header size: the name (NUL-terminated), then the comment
//   4 + basic header size: the header's CRC-32, then extended headers, each
//   a 2-byte size (0 ends the list), the data and its CRC-32; the member's
//   data follows the final size of 0.
// The time stamp is a DOS date and time, except in archives made on UNIX or
// NeXT (host OS 2 or 8), which store the seconds since 1970 (UTC) instead;
// those are turned into the local DOS date and time here.
// Flags: 0x01 the data is garbled with a password; 0x04 the member goes on
// in the next volume of a multi-volume set; 0x08 it began in an earlier
// volume.  Such members are listed but refused: only part of their data, or
// only scrambled data, is here.
// Headers with no uncompressed data (the archive's main header, whose file
// type is 2, directories, volume labels, empty files) are passed over.
#include <string>

#include "catalogue/header_io.h"
#include "catalogue/header_readers.h"
#include "catalogue/member_names.h"
#include "catalogue/name_text.h"
#include "platform/dos_time.h"

using namespace header_io;

namespace {

constexpr unsigned char kArjId0 = 0x60, kArjId1 = 0xEA;
constexpr unsigned char kMainHeaderType = 2;
constexpr unsigned char kHostDos = 0, kHostUnix = 2, kHostNext = 8;
constexpr UINT kNameRead = 511;
constexpr unsigned char kFlagGarbled = 0x01, kFlagContinues = 0x04, kFlagContinued = 0x08;

MemberRefusal RefusalFor(unsigned char flags) {
    if (flags & kFlagContinued) return kRefusedContinued;
    if (flags & kFlagContinues) return kRefusedContinues;
    if (flags & kFlagGarbled) return kRefusedEncrypted;
    return kNotRefused;
}

}  // namespace

int ReadArjHeader(HFILE file, MemberHeader* member) {
    member->selected = 1;
    member->fileHandle = file;
    member->kind = kArjArchive;
    member->crcError = 0;
    member->crcChecked = 0;

    for (;;) {
        const std::int64_t start = Tell(file);
        unsigned char h[34];
        if (start < 0 || !ReadExact(file, h, sizeof h)) return 0;
        const WORD basicSize = Le16(h + 2);
        if (h[0] != kArjId0 || h[1] != kArjId1 || basicSize == 0) return 0;

        member->versionNeeded = h[6];
        member->flags = h[8];
        member->refusal = RefusalFor(h[8]);
        member->method = static_cast<WORD>(10 + h[9]);
        member->fileType = h[10];
        const DWORD stamp = Le32(h + 12);
        member->modTime = static_cast<WORD>(stamp & 0xFFFF);
        member->modDate = static_cast<WORD>(stamp >> 16);
        if (h[7] == kHostUnix || h[7] == kHostNext)
            dosfs::HostTimeToDos(static_cast<std::time_t>(stamp), &member->modDate, &member->modTime);
        member->compressedSize = Le32(h + 16);
        member->uncompressedSize = Le32(h + 20);
        member->crc32 = Le32(h + 24);
        if (member->fileType == kMainHeaderType) member->compressedSize = member->uncompressedSize = 0;

        // The name: the text up to its NUL within the bytes read.  A name
        // with no NUL among them is taken as far as it was read.
        char text[kNameRead + 1] = {};
        if (!SeekTo(file, static_cast<std::uint64_t>(start) + 4 + h[4])) return 0;
        UINT got = _lread(file, text, kNameRead);
        if (got == static_cast<UINT>(-1)) got = 0;
        text[got] = 0;
        // Archives made on DOS hold code page 437 names; other systems
        // write their own, UTF-8 today.
        std::string name = LegacyNameToUtf8(text, h[7] == kHostDos);
        for (std::size_t i = 1; i < name.size(); ++i)
            if (name[i] == '/') name[i] = '\\';

        // Past the basic header and its CRC, then past every extended header.
        bool more = SeekTo(file, static_cast<std::uint64_t>(start) + 4 + basicSize + 4);
        unsigned char sizeField[2];
        while (more && ReadExact(file, sizeField, 2) && Le16(sizeField) != 0)
            more = SkipForward(file, Le16(sizeField) + 4u);
        const std::int64_t data = Tell(file);
        if (!more || data < 0) return 0;
        member->dataOffset = static_cast<DWORD>(data);
        if (!SkipForward(file, member->compressedSize)) SeekPastEveryMember(file);

        if (member->uncompressedSize == 0) continue;
        if (!SetMemberName(member, name)) return kNameNoMemory;
        member->selected = 1;
        return 1;
    }
}
