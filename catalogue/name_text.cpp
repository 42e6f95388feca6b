/*
 * Turns archive name bytes into UTF-8. Cp437ToUtf8 maps bytes of 0x80 and above through the table
 * and copies ASCII unchanged. LegacyNameToUtf8 chooses between keeping the bytes and that mapping.
 * ZipNameToUtf8 tries three sources in order: the UTF-8 flag, then a Unicode Path block that
 * matches the stored name, then the legacy rule decided by the host that made the archive.
 * Whichever path is taken, the result has passed utf8::IsValid or comes from the mapping.
 */
#include "catalogue/name_text.h"

#include "catalogue/header_io.h"
#include "catalogue/zip_extra.h"
#include "state/crc32.h"
#include "platform/utf8.h"

namespace {

// Code points of the bytes 0x80 to 0xFF in code page 437.
constexpr char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

constexpr WORD kFlagUtf8 = 0x0800;
constexpr WORD kUnicodePathBlock = 0x7075;

// The DOS family of ZIP hosts, whose names are in the OEM code page:
// MS-DOS and FAT (0), OS/2 HPFS (6), NTFS (11), VFAT (14).
bool ZipHostIsDos(unsigned host) { return host == 0 || host == 6 || host == 11 || host == 14; }

// Unicode Path block: version (1), CRC-32 of the stored name, UTF-8 name.
bool UnicodePathName(std::string_view stored, std::string_view extra, std::string* name) {
    const auto block = FindExtraBlock(extra, kUnicodePathBlock);
    // The block needs at least 5 bytes, a version byte of 1 and a 4-byte CRC, before any name
    // text.
    if (!block || block->size() < 5 || (*block)[0] != 1) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(block->data());
    // The standard CRC-32 uses an initial value of 0xFFFFFFFF and a final XOR with 0xFFFFFFFF. If
    // it does not match the stored name, the block is ignored and the legacy rule decides.
    const DWORD crc = Crc32Update(0xFFFFFFFFu, stored.data(), stored.size()) ^ 0xFFFFFFFFu;
    const std::string_view text = block->substr(5);
    if (header_io::Le32(p + 1) != crc || !utf8::IsValid(text)) return false;
    name->assign(text);
    return true;
}

}  // namespace

std::string Cp437ToUtf8(std::string_view bytes) {
    std::string out;
    // The reserve fits an all-ASCII name; every byte from 0x80 up takes more than one byte in
    // UTF-8.
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) out += c;
        else utf8::Append(out, kCp437High[b - 0x80]);
    }
    return out;
}

std::string LegacyNameToUtf8(std::string_view bytes, bool madeOnDos) {
    // A DOS-made name always goes through the table, even when its bytes happen to be valid UTF-8.
    // A lone byte 0x81 from another host is not valid UTF-8, so it is mapped through the table
    // too.
    if (!madeOnDos && utf8::IsValid(bytes)) return std::string(bytes);
    return Cp437ToUtf8(bytes);
}

std::string ZipNameToUtf8(std::string_view stored, WORD flags, std::string_view extra, unsigned madeBy) {
    // A name with the flag set but with invalid bytes falls through to the block and then to the
    // legacy rule.
    if ((flags & kFlagUtf8) && utf8::IsValid(stored)) return std::string(stored);
    std::string name;
    if (UnicodePathName(stored, extra, &name)) return name;
    return LegacyNameToUtf8(stored, ZipHostIsDos(madeBy));
}

bool IsAscii(std::string_view bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}
