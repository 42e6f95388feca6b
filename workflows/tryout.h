// The TryOut workflow: the whole archive extracted, with its directories and
// without questions, into the TryOut directory (TryOutPath with its path
// variables expanded); the Trying Out dialog then lists what came out, runs
// a file from it, and ends the try-out by deleting the files (Kill It), by
// moving them elsewhere (Move It) or by leaving them (Cancel).
#pragma once

#include <set>
#include <string>

#include "catalogue/archive.h"

// Extracts every member into the TryOut directory and runs the Trying Out
// dialog.  The member selection, CreateDirs, OverwriteFiles and ExtractPath
// are afterwards exactly as before.  No dialog after an aborted extraction.
void StartTryOut(HWND owner, ArchiveRecord* archive);

// Relative paths (SafeMemberPath form, compared ignoring case) of files the
// clean-up must leave in place: files of a move that could not be copied.
using KeepSet = std::set<std::string>;

// Deletes the tried-out files from the TryOut directory (TargetDirectory,
// without its final '\' unless it is a drive root): every member's file, each
// directory that thereby becomes empty, then, after the two WARNING
// questions, the other plain files of the directory; with a TryOutPath
// holding '%' the directory itself is removed.  Nothing outside the TryOut
// directory is ever deleted.  The window's caption shows the progress.
void CleanTryOutDirectory(ArchiveRecord* archive, HWND window, const KeepSet& keep = {});

// Deletes one member's file and then those of its directories that have
// become empty.
void DeleteMemberFile(HWND window, const MemberHeader* member, const KeepSet& keep = {});

// The TryOut directory as a path ending in '\'.
std::string TryOutDirectoryWithSeparator();

// The member's file below the TryOut directory, relative ("sub\a.txt");
// "" for a name that leaves no usable file name.
std::string MemberRelativePath(const MemberHeader* member);
