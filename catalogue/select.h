// Choosing members by a file specification ("*.txt") or by a list file of
// names and specifications ("@names.lst").
#pragma once

#include "catalogue/archive.h"

// Deselects every member, then selects those that match.  With
// reportUnmatched, each specification that selects nothing is reported.
void SelectMembers(const char* specification, bool reportUnmatched, ArchiveRecord* archive);
// 1 when the last component of memberName matches the specification.
int MatchesFilespec(const char* specification, const char* memberName);
