// Member names: one small block of the global heap each, owned by the
// member table.  They come from the same heap as everything else, so a
// heap too full for a name shows up as the reader's "no memory" result.
#pragma once

#include <cstddef>

// A writable buffer of length + 1 bytes, or null when the heap is full.
char* AllocateMemberName(std::size_t length);
// Releases a name from AllocateMemberName; null is allowed.
void FreeMemberName(char* name);
