// The program's state in one place: every global of the design, declared
// here or in the state headers this one includes, and one call that puts
// them all back as the program has them when it starts.
#pragma once

#include <cstdint>

#include "platform/dos.h"
#include "state/archive_record.h"
#include "state/crc32.h"
#include "state/member_input.h"
#include "state/output_sink.h"
#include "state/settings.h"

// The directory the current run extracts into, ending in '\'.
extern char TargetDirectory[kPathText];
// Full DOS path of the output file of the member being extracted.
extern char OutputPath[512];
// Set when a member did not fit on the drive; read and cleared by the driver.
extern std::uint16_t DiskFull;

// Set by every opening: the lower-cased path contains ".zip" or ".arj".
// Such a file is never searched for an archive inside a program.
extern bool NameHasArchiveExtension;

// A wildcard pattern typed into the Open Archive dialog's Filename box; while
// not empty it takes the place of the four file kinds.  Survives the dialog;
// cleared by a click on any of the kinds.
extern char ArchivePattern[kPathText];
// The path text (kPathText bytes) that the path entry edits: one of the four path
// settings while the Configure dialog chooses it, or the destination of the
// New Path dialog.  Starts on the extraction path.
extern char* PathTarget;
// Set by the Configure dialog's Cancel; the main window then puts back its
// copy of the settings.  Cleared by the main window before the dialog opens.
extern std::int16_t ConfigureCancelled;
// The block of the Run File dialog that is open, or null.
struct RunFileBlock;
extern RunFileBlock* RunFileChoice;

// Puts the extraction engine's state back as a run starts from: an idle sink
// and input, no abort, no totals, no progress window, no target.  The
// settings and everything else stay.  Releases nothing.
void ResetRunState();

// Puts every global back as the program starts with it: zero settings, no
// main window, an empty current archive record, an idle sink and engine, no
// target.  It releases nothing: close the archive and free the work buffers
// first.  The program-wide blocks (DecodeBuffer, ProgramExtensions) belong
// to their allocator and are left as they are.
void ResetProgramState();
