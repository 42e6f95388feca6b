// The listing file: one line per selected member, for scripts.
#pragma once

#include "catalogue/archive.h"

// Writes "name[<sep>OK|CRC|UNCHECKED][<sep>size]" CR LF for every selected
// member, in table order.  With checkCrcs the selected members are first
// decoded in check-only mode, which sets their crcError and crcChecked; a
// member that was not checked (refused, not reached) is UNCHECKED.  A write
// that fails is reported ("Cannot write file:").  True when the whole
// listing was written.
bool ListMembers(const char* listingName, bool checkCrcs, bool listSizes, char separator,
                 ArchiveRecord* archive);
