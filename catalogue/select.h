// Choosing members by a file pattern ("*.txt") or by a list file of
// names and patterns ("@names.lst").
#pragma once

#include "catalogue/archive.h"

// Deselects every member, then selects those that match.  With
// reportUnmatched, each pattern that selects nothing is reported.
void SelectMembers(const char* pattern, bool reportUnmatched, ArchiveRecord* archive);
// 1 when the last component of memberName matches the pattern.
int MatchesFilespec(const char* pattern, const char* memberName);
