/*
 * Holds the user the workflows talk to; a silent user that ignores every request stands in until
 * one is wired in.
 */
#include "workflows/workflow_user.h"

namespace {

class SilentUser final : public WorkflowUser {
public:
    void ChooseRunFile(HWND) override {}
    void ShowTryingOut(HWND) override {}
    void ShowMainStatus(const char*) override {}
};

SilentUser g_silent;
// Starts at the silent user and is only ever reset to a non-null pointer, so dereferencing it is
// always valid.
WorkflowUser* g_user = &g_silent;

}  // namespace

WorkflowUser& TheWorkflowUser() { return *g_user; }

void SetWorkflowUser(WorkflowUser* user) { g_user = user ? user : &g_silent; }
