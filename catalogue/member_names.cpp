/*
 * Keeps each member name in its own global block, with the block's handle stored just before the
 * text. AllocateMemberName returns a pointer past that handle. FreeMemberName reads the handle
 * back from the bytes in front of the name. SetMemberName writes the lower-cased form and, when
 * there is room, the archive's spelling after it. StoredSpelling finds that second form past the
 * first terminator.
 */
#include "catalogue/member_names.h"

#include <cstring>

#include "platform/memory.h"
#include "state/lower_case.h"

// Each block starts with its own handle so that the name alone is enough to
// release it; the text follows.
char* AllocateMemberName(std::size_t length) {
    const std::size_t bytes = sizeof(HGLOBAL) + length + 1;
    // A name of length 9 needs sizeof(HGLOBAL) + 10 bytes, and a block over one segment is
    // refused.
    if (bytes > kLargestSegment) return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, static_cast<DWORD>(bytes));
    if (!block) return nullptr;
    auto* data = static_cast<unsigned char*>(GlobalLock(block));
    if (!data) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(data, &block, sizeof block);
    return reinterpret_cast<char*>(data + sizeof block);
}

void FreeMemberName(char* name) {
    if (!name) return;
    HGLOBAL block;
    std::memcpy(&block, name - sizeof block, sizeof block);
    GlobalUnlock(block);
    GlobalFree(block);
}

bool SetMemberName(MemberHeader* member, std::string_view text) {
    // Anything after an embedded NUL is dropped.
    text = text.substr(0, text.find('\0'));
    const std::size_t length = text.size();
    bool hasCapitals = false;
    for (char c : text) hasCapitals = hasCapitals || (c >= 'A' && c <= 'Z');

    // Both forms with their terminators: "readme.md\0README.md".
    char* name = hasCapitals ? AllocateMemberName(2 * length + 1) : nullptr;
    member->storedCase = name != nullptr;
    // If the double block fails, storedCase stays false, so StoredSpelling returns the lower-cased
    // name.
    if (!name) name = AllocateMemberName(length);
    member->name = name;
    if (!name) return false;
    std::memcpy(name, text.data(), length);
    name[length] = 0;
    LowerAsciiInPlace(name);
    if (member->storedCase) std::memcpy(name + length + 1, text.data(), length);
    return true;
}

const char* StoredSpelling(const MemberHeader& member) {
    if (!member.name || !member.storedCase) return member.name;
    // The skip lands on the stored form because both forms have the same length.
    return member.name + std::strlen(member.name) + 1;
}
