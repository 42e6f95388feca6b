// Output file creation and the overwrite policy.
#pragma once

#include "platform/types.h"
#include "catalogue/archive.h"

// The directory the current run extracts into, ending in '\'.
extern char TargetDirectory[128];
// Full DOS path of the output file of the member being extracted.
extern char OutputPath[512];
// Set when a member did not fit on the drive; read and cleared by the driver.
extern std::uint16_t DiskFull;

// The created file's handle; 0 when the member is skipped (DiskFull or
// AbortRequested tell why when set); 1 without doing anything in check-only mode.
HFILE CreateOutputFile(MemberHeader* member, HWND owner);
