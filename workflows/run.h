// The Run workflow: one member extracted into the work directory and opened
// through its file association, or started when it is a program.
#pragma once

#include "catalogue/archive.h"

// The lists are the Member Files dialog's two member lists, whose selected
// entries name the member to run; with none (null) the user chooses among all
// members.
void RunMember(HWND owner, HWND firstList, HWND secondList, ArchiveRecord* archive);
