// Conversion between host time and DOS date and time words (local time).
//
// DOS time: bits 15-11 hour, 10-5 minute, 4-0 seconds / 2.
// DOS date: bits 15-9 year - 1980, 8-5 month, 4-0 day.
#pragma once

#include <ctime>

#include "platform/types.h"

namespace dosfs {

// Times before 1980 become 1 January 1980 00:00:00, times after 2107 the
// last moment DOS can express.
void HostTimeToDos(std::time_t t, WORD* date, WORD* time);
// Out-of-range fields are carried over as the C library normalises them
// (month 13 is January of the next year).
std::time_t DosToHostTime(WORD date, WORD time);

// Between the first Begin and the matching End (they nest; a run pairs them
// through KeepDirectoryListings in dos.h) the local time zone is read once:
// the first conversion asks the C library, which rereads the zone from the
// disk, and later ones reuse the UTC offset it found wherever that offset
// gives the same local time.  Outside a run every conversion rereads it.
void BeginKeepingZone();
void EndKeepingZone();

}  // namespace dosfs
