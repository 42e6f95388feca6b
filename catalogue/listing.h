// The listing file: one line per selected member, for scripts.
#pragma once

#include "catalogue/archive.h"

// Writes "name[<sep>OK|CRC][<sep>size]" CR LF for every selected member, in
// table order.  With checkCrcs the selected members are first decoded in
// check-only mode, which sets their crcError.
void ListMembers(const char* listingName, bool checkCrcs, bool listSizes, char separator,
                 ArchiveRecord* archive);
