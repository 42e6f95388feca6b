/*
 * Keeps the engine's current user behind a pointer that starts at a silent instance, so
 * TheEngineUser and ShowEngineError always have an object to call.
 */
#include "state/engine_user.h"

#include "platform/window.h"

namespace {

class SilentUser final : public EngineUser {
public:
    void OpenProgress(HWND) override {}
    void CloseProgress() override {}
    void ShowStatus(int, const char*) override {}
    void ShowOverallPercent(DWORD) override {}
    void ShowNewName(const char*) override {}
    // Declines every question: an existing file gets kNo, and a full drive ends the run.
    FileExistsAnswer AskFileExists(HWND, char*) override { return FileExistsAnswer::kNo; }
    bool AskContinueAfterDiskFull(const char*) override { return false; }
    void ReportBadCrc(const char*) override {}
    void ShowError(HWND, const char*) override {}
};

SilentUser g_silent;
EngineUser* g_user = &g_silent;

}  // namespace

EngineUser& TheEngineUser() { return *g_user; }

void ShowEngineError(const std::string& text) { g_user->ShowError(GetActiveWindow(), text.c_str()); }

void SetEngineUser(EngineUser* user) { g_user = user ? user : &g_silent; }
