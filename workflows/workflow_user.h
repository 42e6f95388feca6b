// What the workflows (Run, Try Out, the work directory) need from the person
// at the machine beyond what the extraction engine needs.  The dialogs
// implement it and start-up wires them in; until then a silent user stands
// in, who sees nothing and chooses nothing.
#pragma once

#include "platform/types.h"

class WorkflowUser {
public:
    virtual ~WorkflowUser() = default;
    // The Run File dialog over owner, offering what RunFileChoice asks for
    // and leaving the name chosen there.
    virtual void ChooseRunFile(HWND owner) = 0;
    // The Trying Out dialog over the files extracted into TargetDirectory.
    virtual void ShowTryingOut(HWND owner) = 0;
    // A line in the main window's status line (the work directory's emptying).
    virtual void ShowMainStatus(const char* text) = 0;
};

// The user the workflows talk to; never null.
WorkflowUser& TheWorkflowUser();
// Wires user in; null puts the silent user back.
void SetWorkflowUser(WorkflowUser* user);
