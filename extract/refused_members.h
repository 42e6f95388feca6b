// The members a run passes over without extracting them, and why.  They are
// told to the user once, at the end of the run, in one box that names each
// of them with its reason.
#pragma once

#include <string>

#include "platform/types.h"

// Starts a run's list afresh.
void ForgetRefusedMembers();
void NoteRefusedMember(const char* name, const std::string& reason);
// Shows the box for the members noted since ForgetRefusedMembers, if any
// (an error box: the run then ends with an error status).  True when there
// were any.
bool ReportRefusedMembers(HWND owner);
