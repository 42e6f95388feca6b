// Global heap stand-in.  Each block is one host allocation with a small
// record in front; the ceiling counts the bytes of all live blocks, and the
// room below the ceiling is one free block as far as callers can tell.
#include "platform/memory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

struct GlobalBlock {
    DWORD size;
    UINT flags;
    int locks;
    unsigned char* data;
};

namespace {

constexpr DWORD kDefaultCeiling = 64u * 1024u * 1024u;

// BRINDLEMOOR_HEAP, a number of bytes, sizes the heap to show how the
// program copes with a small machine; anything else leaves the default.
DWORD InitialCeiling() {
    const char* text = std::getenv("BRINDLEMOOR_HEAP");
    if (!text || !*text) return kDefaultCeiling;
    char* end = nullptr;
    errno = 0;
    const unsigned long long bytes = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != 0 || text[0] == '-' || bytes > 0xFFFFFFFFull) return kDefaultCeiling;
    return static_cast<DWORD>(bytes);
}

DWORD g_ceiling = InitialCeiling();
DWORD g_inUse = 0;

DWORD Room() { return g_inUse >= g_ceiling ? 0 : g_ceiling - g_inUse; }

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    if (bytes > kLargestSegment || bytes > Room()) return nullptr;
    auto* block = static_cast<GlobalBlock*>(std::malloc(sizeof(GlobalBlock)));
    if (!block) return nullptr;
    // A zero-byte request still yields a valid, lockable block.  Only a
    // GMEM_ZEROINIT block is cleared: the per-member work buffers are not,
    // and a malloc followed by a conditional memset lets the compiler turn
    // both into one calloc that clears every block.
    const std::size_t size = bytes ? bytes : 1;
    block->data = static_cast<unsigned char*>((flags & GMEM_ZEROINIT) ? std::calloc(size, 1) : std::malloc(size));
    if (!block->data) {
        std::free(block);
        return nullptr;
    }
    block->size = bytes;
    block->flags = flags;
    block->locks = 0;
    g_inUse += bytes;
    return block;
}

HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD bytes, UINT flags) {
    if (!block || bytes > kLargestSegment) return nullptr;
    if (bytes <= block->size) {
        // Shrinking never moves the data, so pointers from GlobalLock stay
        // good; the bytes given back count as free at once.
        g_inUse -= block->size - bytes;
        block->size = bytes;
        return block;
    }
    if (bytes - block->size > Room()) return nullptr;
    // A locked block may move only when the caller says it can cope.
    if (block->locks > 0 && !(flags & GMEM_MOVEABLE)) return nullptr;
    auto* data = static_cast<unsigned char*>(std::realloc(block->data, bytes));
    if (!data) return nullptr;
    if (flags & GMEM_ZEROINIT) std::memset(data + block->size, 0, bytes - block->size);
    g_inUse += bytes - block->size;
    block->data = data;
    block->size = bytes;
    return block;
}

void* GlobalLock(HGLOBAL block) {
    if (!block) return nullptr;
    ++block->locks;
    return block->data;
}

BOOL GlobalUnlock(HGLOBAL block) {
    if (!block || block->locks == 0) return FALSE;
    return --block->locks != 0;
}

DWORD GlobalSize(HGLOBAL block) { return block ? block->size : 0; }

HGLOBAL GlobalFree(HGLOBAL block) {
    if (!block) return nullptr;
    g_inUse -= block->size;
    std::free(block->data);
    std::free(block);
    return nullptr;
}

DWORD GlobalCompact(DWORD) { return Room(); }

void SetGlobalHeapCeiling(DWORD bytes) { g_ceiling = bytes; }
DWORD GlobalHeapCeiling() { return g_ceiling; }
DWORD GlobalBytesInUse() { return g_inUse; }
