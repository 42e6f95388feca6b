// Member names: one small block of the global heap each, owned by the
// member table.  They come from the same heap as everything else, so a
// heap too full for a name shows up as the reader's "no memory" result.
//
// A block holds the name the program works with (`name`: UTF-8 with its
// ASCII letters lower-cased) and, when the archive spells it with capitals,
// that stored spelling right after it: the program matches, lists and shows
// the lower-cased name, while the file it creates on the host is spelled as
// the archive has it.  Both have the same length, since only ASCII letters
// differ.
#pragma once

#include <cstddef>
#include <string_view>

#include "catalogue/archive.h"

// A writable, zero-filled buffer of length + 1 bytes, or null when the heap
// is full.
char* AllocateMemberName(std::size_t length);
// Releases a name from AllocateMemberName; null is allowed.
void FreeMemberName(char* name);

// Gives the member its name from text (UTF-8, '\' between components; a NUL
// ends it): `name` lower-cased and, when the text has capitals, the stored
// spelling beside it.  A heap with room for the lower-cased form alone keeps
// just that.  False, member->name null, when not even that fits.
bool SetMemberName(MemberHeader* member, std::string_view text);

// The name as the archive spells it: what the member's host file is called.
const char* StoredSpelling(const MemberHeader& member);
