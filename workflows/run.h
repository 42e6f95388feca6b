// The Run workflow: one member extracted into the work directory and opened
// through its file association, or started when it is a program.
#pragma once

#include "catalogue/archive.h"

// chosen: the member to run, or null to let the user choose.
void RunMember(HWND owner, MemberHeader* chosen, ArchiveRecord* archive);
