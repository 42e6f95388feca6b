// The Run workflow: one member extracted alone into the work directory
// (WorkPath + "kelpwork\") and opened with the program win.ini associates
// with its extension, or started itself when its extension names a program.
#pragma once

#include <string>

#include "catalogue/archive.h"

// The lists are the Member Files dialog's two member lists, whose selected
// entries name the member to run.  Exactly one selected entry runs that
// member; none or several (or no lists) let the user choose in the Run File
// dialog.
void RunMember(HWND owner, HWND firstList, HWND secondList, ArchiveRecord* archive);

// The member a chosen text names: the one whose name is the text (up to a
// tab, as a list entry holds it), else the first in table order whose name
// occurs within the text; null when none does.
MemberHeader* FindChosenMember(const std::string& chosen, ArchiveRecord* archive);

// Extracts the member into TargetDirectory under its file name alone and
// opens it.  The member's fileHandle must hold the open archive.
void ExtractAndOpen(MemberHeader* member);
