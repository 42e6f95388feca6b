// Member names as UTF-8.
//
// Archivers store names as bytes in the encoding of the system they ran on.
// The program keeps every text in UTF-8, so each name is converted once, as
// it is read from the archive:
// - ZIP: general purpose flag bit 11 says the name is UTF-8.  Without it, a
//   Unicode Path block in the extra field (id 0x7075, version 1) gives the
//   UTF-8 name, provided the CRC-32 it carries is that of the stored name
//   (otherwise the name was changed by a tool that did not know the block).
//   Failing both, the name is in the DOS code page 437, unless the archive's
//   central directory says it was made on a system outside the DOS family,
//   whose archivers write the host's own names, UTF-8 on today's systems.
// - ARJ: names of archives made on DOS are code page 437; names made on
//   other systems are UTF-8 when they are valid UTF-8, else code page 437.
// A name marked as UTF-8 that is not valid UTF-8 is read as code page 437
// too, so every name that leaves the catalogue is valid UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

// Code page 437 to UTF-8.  The bytes below 0x80 are ASCII and stay.
std::string Cp437ToUtf8(std::string_view bytes);

// A name of a system without a declared encoding: code page 437 when the
// archive was made on DOS, else UTF-8 when it is valid UTF-8.
std::string LegacyNameToUtf8(std::string_view bytes, bool madeOnDos);

// The UTF-8 form of a ZIP header's name, from its flags, its extra field and
// the system that made it (the high byte of the central directory's "version
// made by"; 0, MS-DOS, when no directory entry is known).
std::string ZipNameToUtf8(std::string_view stored, WORD flags, std::string_view extra, unsigned madeBy);

// True when every byte is ASCII: then every rule gives the same text, and
// the system that made the archive need not be looked up.
bool IsAscii(std::string_view bytes);
