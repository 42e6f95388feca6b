// Path variables and directory helpers.
//
// Path templates (the extraction and TryOut paths) may hold variables, each
// two characters, lower case only:
//   %a  the archive's file name without directory and extension
//   %n  the same without trailing digits, '-' and '_'  (disk_3-1.zip -> disk)
//   %d  today's date as MMDDYY
#pragma once

#include <cstddef>

struct ArchiveRecord;

inline constexpr std::size_t kPathText = 128;  // bytes of a path setting

// Fills out (kPathText bytes) with the template's expansion for the
// archive.  Returns 1, or 0 when the expansion was longer than 127
// characters and had to be cut.
int ExpandPathVariables(const char* pathTemplate, const ArchiveRecord* archive, char* out);

// 1 when the drive and directory exist.  Lower-cases path in place; a final
// '\' is allowed.  The current drive and directory are unchanged afterwards.
int PathExists(char* path);

// 1 when path may be used for the setting targetSetting (one of the four path
// settings of g_settings, or null for a path given on the command line).
// '%' variables are refused in the work and archive paths and accepted
// untested elsewhere; a missing directory is offered for creation.
int CheckOrCreatePath(char* path, const char* targetSetting);
