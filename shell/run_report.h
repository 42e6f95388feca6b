// The closing line of an unattended run on the terminal: how many members
// were extracted (or checked), how many were not, and where they went, as a
// DOS path and as the host path it stands for.  Only the headless output
// gets it; a display shows its own windows.
#pragma once

#include <string>

struct ArchiveRecord;

// After -g or -t: the counts and target of the last extraction.
void ReportExtraction();
// After -l: the selected members listed into the listing file (written:
// the whole listing reached it), and with a CRC check how many passed it.
void ReportListing(const std::string& listingName, bool written, bool checked, const ArchiveRecord& archive);
