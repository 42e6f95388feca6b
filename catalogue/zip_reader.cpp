// The ZIP header walk: local header after local header from the front of
// the archive.  Central directory headers met on the way are skipped; the
// end-of-central-directory record (or its ZIP64 form) ends the walk.
//
// Local file header (little-endian):
//   0  "PK" 3 4          14 CRC-32             26 name length n
//   4  version needed    18 compressed size    28 extra length e
//   6  flags             22 uncompressed size  30 name, extra, then the data
//   8  method, 10 time, 12 date
//
// When the walk stops before it reaches the central directory (junk between
// members, a header that cannot be read, a streamed member whose size is
// unknown), the central directory takes over: each member it lists whose
// local header the walk did not reach follows, in directory order, read
// from its local header where that can be found and from the directory
// entry alone (refused, its data missing) where it cannot.  An archive the
// walk reads to its directory is listed by the walk alone.
#include <unordered_set>
#include <vector>

#include "catalogue/header_io.h"
#include "catalogue/header_readers.h"
#include "catalogue/member_names.h"
#include "catalogue/name_text.h"
#include "catalogue/zip64.h"
#include "catalogue/zip_central.h"

using namespace header_io;

namespace {

// General purpose flag bits: 0 the member is encrypted; 3 CRC and sizes
// follow the data in a data descriptor, and the local header may hold zeros
// in their place.
constexpr WORD kFlagEncrypted = 0x0001;
constexpr WORD kFlagDataDescriptor = 0x0008;
constexpr DWORD kLargest32 = 0xFFFFFFFFu;

struct Walk {
    // The local walk has ended; the directory's entries follow.
    bool fromCentral = false;
    // The local walk met the central directory or an end record.
    bool reachedDirectory = false;
    std::size_t nextEntry = 0;
    // Positions of the local headers already returned.
    std::unordered_set<std::uint64_t> seen;
};
Walk g_walk;

bool Signature(const unsigned char* p, int a, int b) {
    return p[0] == 'P' && p[1] == 'K' && p[2] == a && p[3] == b;
}

// A record that may follow a member's data.
bool RecordSignature(const unsigned char* p) {
    return Signature(p, 3, 4) || Signature(p, 1, 2) || Signature(p, 5, 6) || Signature(p, 6, 6);
}

void Refuse(MemberHeader* member, MemberRefusal reason) {
    if (member->refusal == kNotRefused) member->refusal = reason;
}

// Gives the member its name: the UTF-8 text with '\' between components.
bool TakeName(MemberHeader* member, std::string text) {
    for (char& c : text)
        if (c == '/') c = '\\';
    return SetMemberName(member, text);
}

// The 64-bit sizes into the member's 32-bit fields; a member whose sizes do
// not fit is refused and shows the largest size the fields hold.
void SetSizes(MemberHeader* member, std::uint64_t compressed, std::uint64_t uncompressed) {
    if (compressed > kLargest32 || uncompressed > kLargest32) Refuse(member, kRefusedTooLarge);
    member->compressedSize = static_cast<DWORD>(compressed > kLargest32 ? kLargest32 : compressed);
    member->uncompressedSize = static_cast<DWORD>(uncompressed > kLargest32 ? kLargest32 : uncompressed);
}

// Steps over the data descriptor after a streamed member's data: an
// optional "PK" 7 8, the CRC-32, then both sizes in 4 bytes each, or in 8
// when the member uses ZIP64 values.  Where the descriptor ends is checked
// against the record that must follow; failing that the usual length holds.
void SkipDataDescriptor(HFILE file, bool zip64) {
    const std::int64_t at = Tell(file);
    unsigned char b[28];
    if (at < 0) return;
    UINT got = _lread(file, b, sizeof b);
    if (got == static_cast<UINT>(-1)) got = 0;
    const bool marked = got >= 4 && Signature(b, 7, 8);
    if (!marked && got >= 4 && RecordSignature(b)) {
        SeekTo(file, static_cast<std::uint64_t>(at));  // no descriptor here
        return;
    }
    const UINT base = marked ? 4 : 0;
    const UINT lengths[2] = {base + (zip64 ? 20u : 12u), base + (zip64 ? 12u : 20u)};
    for (UINT length : lengths) {
        if (length + 4 <= got && RecordSignature(b + length)) {
            SeekTo(file, static_cast<std::uint64_t>(at) + length);
            return;
        }
    }
    SeekTo(file, static_cast<std::uint64_t>(at) + lengths[0]);
}

// The fields every header gives; sizes are set apart (they may be ZIP64).
void TakeFields(const ZipCommonFields& f, MemberHeader* member) {
    member->versionNeeded = f.versionNeeded;
    member->flags = f.flags;
    member->method = f.method;
    member->modTime = f.modTime;
    member->modDate = f.modDate;
    member->crc32 = f.crc32;
    member->nameLength = f.nameLength;
    member->extraLength = f.extraLength;
}

struct LocalData {
    std::uint64_t compressed = 0;  // bytes of data after the header
    bool streamed = false;
    bool zip64 = false;
};

// Reads the local header whose signature starts at headerStart (and has been
// read) into member, completing what the header leaves out from the central
// directory.  Leaves the file on the member's data.  1, 0 when the header
// cannot be read, kNameNoMemory.
int ReadLocalHeader(HFILE file, std::uint64_t headerStart, MemberHeader* member, LocalData* local) {
    unsigned char h[26];
    if (!ReadExact(file, h, sizeof h)) return 0;
    const ZipCommonFields f = ReadZipCommonFields(h);
    TakeFields(f, member);

    // A name cut short by the end of the file ends the walk: the partial
    // name names nothing.  A short extra field leaves the rest of it empty;
    // the walk then ends at the next read.
    std::vector<char> text(member->nameLength);
    UINT got = member->nameLength ? _lread(file, text.data(), member->nameLength) : 0;
    if (got != member->nameLength) return 0;
    std::vector<unsigned char> extra(member->extraLength);
    UINT extraGot = member->extraLength ? _lread(file, extra.data(), member->extraLength) : 0;
    if (extraGot == static_cast<UINT>(-1)) extraGot = 0;
    const std::uint64_t data = headerStart + 30u + member->nameLength + member->extraLength;
    if (!SeekTo(file, data)) return 0;

    std::size_t length = 0;
    while (length < got && text[length]) ++length;
    const std::string_view stored(text.data(), length);
    const std::string_view extraText(reinterpret_cast<const char*>(extra.data()), extraGot);
    // Only a name beyond ASCII needs to know the system that made it.
    const CentralEntry* maker = IsAscii(stored) ? nullptr : FindCentralEntry(file, headerStart);
    if (!TakeName(member, ZipNameToUtf8(stored, member->flags, extraText, maker ? maker->madeBy : 0)))
        return kNameNoMemory;
    member->dataOffset = static_cast<DWORD>(data);

    zip64::Values sizes;
    sizes.compressed = f.compressedSize;
    sizes.uncompressed = f.uncompressedSize;
    local->zip64 = sizes.compressed == zip64::kSaturated32 || sizes.uncompressed == zip64::kSaturated32;
    zip64::ApplyExtra(extra.data(), extraGot, true, &sizes);

    // A streamed member keeps its real CRC and sizes in the data descriptor
    // and in the central directory; the central directory is the one that
    // can be read before the data.  A date and time of 0 (written by some
    // streaming tools) is taken from there too.
    local->streamed = (member->flags & kFlagDataDescriptor) != 0;
    const bool noTime = member->modTime == 0 && member->modDate == 0;
    const CentralEntry* central = local->streamed || noTime ? FindCentralEntry(file, headerStart) : nullptr;
    if (central && local->streamed) {
        member->crc32 = central->fields.crc32;
        sizes.compressed = central->compressedSize;
        sizes.uncompressed = central->uncompressedSize;
    } else if (local->streamed && sizes.compressed == 0) {
        // Neither the header nor a directory tells where the data ends.
        Refuse(member, kRefusedDataMissing);
    }
    if (central && noTime) {
        member->modTime = central->fields.modTime;
        member->modDate = central->fields.modDate;
    }
    if (member->flags & kFlagEncrypted) Refuse(member, kRefusedEncrypted);
    SetSizes(member, sizes.compressed, sizes.uncompressed);
    local->compressed = sizes.compressed;
    return 1;
}

// The next member of the walk from the front; 0 when the walk ends.
int WalkLocalHeaders(HFILE file, MemberHeader* member) {
    unsigned char sig[4];
    for (;;) {
        const std::int64_t headerStart = Tell(file);
        if (headerStart < 0 || !ReadExact(file, sig, 4)) return 0;
        if (Signature(sig, 1, 2)) {
            // Central directory header: 42 more fixed bytes, then name,
            // extra field and comment, whose lengths sit at 28, 30 and 32.
            g_walk.reachedDirectory = true;
            unsigned char fixed[42];
            if (!ReadExact(file, fixed, sizeof fixed)) return 0;
            const WORD skip = static_cast<WORD>(Le16(fixed + 24) + Le16(fixed + 26) + Le16(fixed + 28));
            if (!SkipForward(file, skip)) return 0;
            continue;
        }
        if (Signature(sig, 5, 6) || Signature(sig, 6, 6)) g_walk.reachedDirectory = true;
        if (!Signature(sig, 3, 4)) return 0;

        LocalData local;
        const int result = ReadLocalHeader(file, static_cast<std::uint64_t>(headerStart), member, &local);
        if (result != 1) return result;
        g_walk.seen.insert(static_cast<std::uint64_t>(headerStart));
        // The next walk step starts after the data; a size that points past
        // every possible position ends the walk at the next call.
        if (!SkipForward(file, local.compressed)) SeekPastEveryMember(file);
        else if (local.streamed) SkipDataDescriptor(file, local.zip64);
        return 1;
    }
}

// A member known only from its directory entry: listed, never extracted.
int MemberFromEntry(const CentralEntry& entry, MemberHeader* member) {
    if (!TakeName(member, entry.name)) return kNameNoMemory;
    TakeFields(entry.fields, member);
    member->dataOffset = 0;
    Refuse(member, entry.otherDisk ? kRefusedOtherDisk : kRefusedDataMissing);
    SetSizes(member, entry.compressedSize, entry.uncompressedSize);
    return 1;
}

// The next directory entry the walk did not reach; 0 when none is left.
int NextFromDirectory(HFILE file, MemberHeader* member) {
    const std::vector<CentralEntry>& entries = CentralEntries(file);
    while (g_walk.nextEntry < entries.size()) {
        const CentralEntry& entry = entries[g_walk.nextEntry++];
        if (entry.localHeader != kNowhere && !g_walk.seen.insert(entry.localHeader).second) continue;
        unsigned char sig[4];
        if (entry.localHeader != kNowhere && SeekTo(file, entry.localHeader) && ReadExact(file, sig, 4) &&
            Signature(sig, 3, 4)) {
            LocalData local;
            const int result = ReadLocalHeader(file, entry.localHeader, member, &local);
            if (result != 0) return result;
        }
        return MemberFromEntry(entry, member);
    }
    return 0;
}

}  // namespace

void BeginZipWalk() {
    g_walk = Walk{};
    ForgetCentralDirectory();
}

int ReadZipHeader(HFILE file, MemberHeader* member) {
    member->selected = 1;
    member->fileHandle = file;
    member->kind = kZipArchive;
    member->crcError = 0;
    member->refusal = kNotRefused;
    member->crcChecked = 0;

    if (!g_walk.fromCentral) {
        const int result = WalkLocalHeaders(file, member);
        if (result != 0) return result;
        g_walk.fromCentral = true;
    }
    if (g_walk.reachedDirectory) return 0;
    return NextFromDirectory(file, member);
}
