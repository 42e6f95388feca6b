/*
 * Builds the display texts for one member from its MemberHeader: the list entry with its sizes,
 * the shrink ratio, the DOS date and time, and the association found in the Extensions section of
 * the profile. Each function returns a new string and keeps no state.
 */
#include "ui/member_text.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/profile.h"
#include "platform/utf8.h"
#include "state/lower_case.h"
#include "state/settings.h"
#include "ui/format.h"
#include "workflows/open_command.h"

std::string FormatMemberEntry(const MemberHeader& member) {
    std::string entry = member.name;
    entry += '\t';
    // The limit is counted in characters of the UTF-8 name, not in bytes.
    if (utf8::Length(member.name) <= kMaxNameWithSizes) {
        char number[kDecimalBufferSize];
        entry += FormatDecimal(member.compressedSize, number);
        entry += " / ";
        entry += FormatDecimal(member.uncompressedSize, number);
    }
    return entry;
}

std::string EntryName(const std::string& entry) { return entry.substr(0, entry.find('\t')); }

std::string FormatRatio(DWORD compressedSize, DWORD uncompressedSize) {
    // An empty member has nothing to shrink.  The product is taken in 64 bits
    // so that members above 42 MB do not wrap; a member that grew shows a
    // negative ratio.
    if (uncompressedSize == 0) return "0%";
    const long long ratio =
        100 - static_cast<long long>(compressedSize) * 100 / static_cast<long long>(uncompressedSize);
    char number[kDecimalBufferSize];
    std::string text = ratio < 0 ? "-" : "";
    text += FormatDecimal(static_cast<DWORD>(ratio < 0 ? -ratio : ratio), number);
    return text + "%";
}

std::string FormatDosDate(WORD date) {
    // Bits 0-4 hold the day, bits 5-8 the month and bits 9-15 the years since 1980. So 6759 is day
    // 7, month 3 of 1993, shown as 3-7-93.
    const unsigned day = date & 0x1F;
    const unsigned month = (date >> 5) & 0x0F;
    const unsigned year = ((date >> 9) + 1980) % 100;
    char text[16];
    std::snprintf(text, sizeof text, "%u-%u-%02u", month, day, year);
    return text;
}

std::string FormatDosTime(WORD time) {
    // The seconds field counts two-second steps. So 18607 gives 9 hours, 5 minutes and 15 steps,
    // shown as 9:05:30.
    const unsigned seconds = (time & 0x1F) * 2;
    const unsigned minutes = (time >> 5) & 0x3F;
    const unsigned hours = time >> 11;
    char text[16];
    std::snprintf(text, sizeof text, "%u:%02u:%02u", hours, minutes, seconds);
    return text;
}

std::string AssociationText(const char* name) {
    // The extension starts after the first dot, so a.tar.gz looks up tar.gz.
    const char* dot = std::strchr(name, '.');
    if (dot == nullptr) return "<None>";
    const std::string extension = dot + 1;

    char found[300];
    GetProfileString("Extensions", extension.c_str(), "<None>", found, sizeof found);
    // A program extension shows as <Executable> whatever the profile holds for it.
    std::string text = IsProgramExtension(extension.c_str()) ? "<Executable>" : found;
    if (!text.empty() && text[0] == '<') return text;

    // "notepad.exe ^.txt": the command without its argument pattern.
    const std::size_t caret = text.find('^');
    if (caret != std::string::npos && caret > 0 && text[caret - 1] == ' ') {
        std::size_t cut = caret;
        while (cut > 0 && text[cut - 1] == ' ') --cut;
        text.erase(cut);
    }
    return LowerAscii(text);
}
