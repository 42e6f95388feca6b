/*
 * Maps a member's archive kind and stored method number to the decoder that handles it, and turns
 * a refusal into words for the user. RefusalReason asks DecodingFor first, so the two agree on
 * what is refused. MethodName reads the same numbers separately for the member details, so a
 * member can be named Deflated there and still be refused.
 */
#include "extract/methods.h"

namespace {

constexpr unsigned kArjBase = 10;  // ARJ method m is kept as 10 + m

bool IsArj(const MemberHeader& member) { return member.kind == kArjArchive; }

// The ZIP methods other archivers write that this program has no decoder
// for, by the names those archivers give them.
const char* ForeignZipMethod(unsigned method) {
    switch (method) {
        case 7: return "Tokenizing";
        case 9: return "Deflate64";
        case 10: return "PKWARE DCL Implode";
        case 12: return "bzip2";
        case 14: return "LZMA";
        case 18: return "IBM TERSE";
        case 19: return "IBM LZ77";
        case 93: return "Zstandard";
        case 94: return "MP3";
        case 95: return "XZ";
        case 96: return "JPEG";
        case 97: return "WavPack";
        case 98: return "PPMd";
        case 99: return "AES";
        default: return nullptr;
    }
}

const char* HeaderRefusalText(unsigned refusal) {
    switch (refusal) {
        case kRefusedEncrypted: return "encrypted";
        case kRefusedTooLarge: return "larger than 4 GB";
        case kRefusedContinued: return "continued from another volume";
        case kRefusedContinues: return "continued in the next volume";
        case kRefusedOtherDisk: return "stored on another disk of a split archive";
        case kRefusedDataMissing: return "its data cannot be found in the archive";
        default: return nullptr;
    }
}

}  // namespace

Decoding DecodingFor(const MemberHeader& member) {
    // A header refusal wins over any method, so an encrypted Deflated member is Refused.
    if (member.refusal != kNotRefused) return Decoding::Refused;
    const unsigned method = member.method;
    if (IsArj(member)) {
        // Stored 10 is an ARJ stored member, and 11 to 14 are ARJ methods 1 to 4; anything else,
        // including values below 10, is refused.
        if (method == kArjBase) return Decoding::Stored;
        if (method > kArjBase && method <= kArjBase + 4) return Decoding::Arj;
        return Decoding::Refused;
    }
    switch (method) {
        case 0: return Decoding::Stored;
        case 1: return Decoding::Shrunk;
        case 2: case 3: case 4: case 5: return Decoding::Reduced;
        case 6: return Decoding::Imploded;
        case 8: return Decoding::Deflated;
        default: return Decoding::Refused;
    }
}

std::string RefusalReason(const MemberHeader& member) {
    if (DecodingFor(member) != Decoding::Refused) return "";
    if (const char* text = HeaderRefusalText(member.refusal)) return text;
    // An ARJ member shows its own method number with no name: stored 13 is reported as method 3,
    // because the foreign names follow ZIP numbering.
    const unsigned number = IsArj(member) ? member.method - kArjBase : member.method;
    const char* name = IsArj(member) ? nullptr : ForeignZipMethod(number);
    std::string reason = "compression method ";
    // ZIP 12 gives "compression method bzip2 (12) is not supported"; an unnamed 20 gives
    // "compression method 20 is not supported".
    if (name) (reason += name) += " (" + std::to_string(number) + ")";
    else reason += std::to_string(number);
    return reason + " is not supported";
}

const char* MethodName(const MemberHeader& member) {
    static const char* const kZipNames[] = {"Stored",  "Shrunk",   "Reduced", "Reduced",  "Reduced",
                                            "Reduced", "Imploded", "Unknown", "Deflated", "Unknown"};
    static const char* const kArjNames[] = {"ARJ 0 (Stored)", "ARJ 1", "ARJ 2", "ARJ 3", "ARJ 4"};
    const unsigned method = member.method;
    // The range checks keep each index inside its table; ZIP 7 and 9 appear as Unknown here, not
    // by their foreign names.
    if (IsArj(member)) return method >= kArjBase && method <= kArjBase + 4 ? kArjNames[method - kArjBase] : "Unknown";
    return method < sizeof kZipNames / sizeof kZipNames[0] ? kZipNames[method] : "Unknown";
}
