// The open archive and its member table.
//
// An archive is opened once: the file is opened, its kind recognised, every
// member header read into a member table, and the file closed again.  From
// then on the rest of the program works on the ArchiveRecord and its
// MemberHeader records; an extraction re-opens the file by its path.
#pragma once

#include "platform/types.h"
#include "state/archive_record.h"
#include "state/program_state.h"

// ReadNextHeader's result when a member name cannot be allocated.
inline constexpr int kNameNoMemory = 717;


// Empties a record without releasing anything (program start, a fresh record).
void ResetArchiveRecord(ArchiveRecord* record);

// Opens the archive `name` (completed with defaultDirectory when it holds
// neither ':' nor '\' and a directory is given) into record, which must be
// empty.  Failures are reported in a message box; record->isOpen tells.
ArchiveRecord* OpenArchive(const char* name, const char* defaultDirectory, ArchiveRecord* record);
// Releases names, table and an open file; the record is empty afterwards.
void CloseArchive(ArchiveRecord* record);

// Recognises the archive on record->fileHandle (positioned at 0), sets
// record->kind and leaves the file at the first header.  kNoArchive when
// neither a ZIP nor an ARJ archive is found.
ArchiveKind IdentifyArchive(ArchiveRecord* record);
// Reads the next member into *member: 1 read, 0 no further member,
// kNameNoMemory when its name cannot be allocated.  member->name is null on
// every result but 1.
int ReadNextHeader(HFILE file, int kind, MemberHeader* member);
