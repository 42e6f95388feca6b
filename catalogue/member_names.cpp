#include "catalogue/member_names.h"

#include <cstring>

#include "platform/memory.h"

// Each block starts with its own handle so that the name alone is enough to
// release it; the text follows.
char* AllocateMemberName(std::size_t length) {
    const std::size_t bytes = sizeof(HGLOBAL) + length + 1;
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
