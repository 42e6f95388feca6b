// Output files that appear under their name only when complete.
//
// CreatePendingFile makes a new, empty file under a unique temporary name in
// the directory of the final path (".NAME.XXXXXX": hidden, so directory
// searches for plain files never list it) and returns it open for reading
// and writing.  CommitPendingFile closes it and renames it over the final
// path in one step: the final name holds either what it held before or the
// whole new file, never a part of it, also when two programs write the same
// name at once (each rename is whole; the later one wins).
// DiscardPendingFile closes and deletes it.
//
// Until it is committed or discarded, a pending file is deleted when the
// program is ended by SIGINT, SIGTERM or SIGHUP (EndOnSignals).  A program
// killed outright (SIGKILL) leaves only the hidden temporary name behind.
#pragma once

#include "platform/types.h"

// Creates the pending file for a DOS path.  The final path is refused, as
// a create would refuse it, when it names a directory or a read-only file;
// HFILE_ERROR then (DosLastError tells why).
HFILE CreatePendingFile(const char* finalPath);
// Closes the file and puts it in place under its final name; FALSE when that
// failed (the temporary file is deleted then, the final name untouched).
BOOL CommitPendingFile(HFILE file);
// Closes the file and deletes it; the final name is untouched.
void DiscardPendingFile(HFILE file);

// From now on SIGINT, SIGTERM and SIGHUP end the program as an abort would:
// every pending file is deleted, and the process exits with status 128 plus
// the signal's number.
void EndOnSignals();
