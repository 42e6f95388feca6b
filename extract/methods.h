// Which decoder a member needs, and the words that tell the user why a
// member cannot be extracted.
//
// ZIP and ARJ number their methods independently; the member table keeps a
// ZIP member's method as stored and an ARJ member's as 10 plus its method.
// A method number is therefore only read together with the member's archive
// kind: a ZIP member of method 12 (bzip2) is no ARJ member.
#pragma once

#include <string>

#include "catalogue/archive.h"

enum class Decoding { Stored, Shrunk, Imploded, Deflated, Arj, Reduced, Refused };

// How the member is decoded.  Refused: the header refused it (encrypted,
// part of a volume set, ...) or its method is one this program lacks.
Decoding DecodingFor(const MemberHeader& member);
// Why a Refused member is refused, in words for the user: "encrypted",
// "compression method bzip2 (12) is not supported".  Empty for the others.
std::string RefusalReason(const MemberHeader& member);
// The member's method as the member details name it.
const char* MethodName(const MemberHeader& member);
