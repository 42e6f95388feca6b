// Texts that describe one member in the Member Files dialog: its list entry
// and the lines of the More Info panel.
#pragma once

#include <string>

#include "catalogue/archive.h"

// Names longer than this many characters get no sizes in their list entry.
inline constexpr std::size_t kMaxNameWithSizes = 40;

// "name\tcompressed / uncompressed", or "name\t" for a long name.
std::string FormatMemberEntry(const MemberHeader& member);
// The name part of a list entry: its text up to the first tab.
std::string EntryName(const std::string& entry);

// "75%": how much the member shrank, in whole percent, truncated.
std::string FormatRatio(DWORD compressedSize, DWORD uncompressedSize);
// DOS date as month-day-yy without leading zeros: "3-7-93".
std::string FormatDosDate(WORD date);
// DOS time as h:mm:ss: "9:05:30".
std::string FormatDosTime(WORD time);
// The association shown for a member name: "<None>", "<Executable>", or the
// command associated with its extension, without the "^.ext" argument part,
// lower-cased.
std::string AssociationText(const char* name);
