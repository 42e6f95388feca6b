/*
 * Keeps one "name: reason" line per refused member and shows them all in one error box; reporting
 * empties the list, so a second report with nothing new noted shows no box.
 */
#include "extract/refused_members.h"

#include <vector>

#include "state/output_sink.h"
#include "platform/window.h"
#include "state/engine_user.h"

namespace {

// A box taller than the screen helps nobody: the first members are named,
// the rest counted.
constexpr std::size_t kNamedInBox = 20;

std::vector<std::string> g_refused;

}  // namespace

void ForgetRefusedMembers() { g_refused.clear(); }

void NoteRefusedMember(const char* name, const std::string& reason) {
    g_refused.push_back(std::string(name ? name : "") + ": " + reason);
}

bool ReportRefusedMembers(HWND owner) {
    if (g_refused.empty()) return false;
    std::string text = CheckOnly ? "Could not check:" : "Could not extract:";
    // With 23 noted, the first 20 are named and the box ends "... and 3 more."
    for (std::size_t i = 0; i < g_refused.size() && i < kNamedInBox; ++i) text += "\n" + g_refused[i];
    if (g_refused.size() > kNamedInBox)
        text += "\n... and " + std::to_string(g_refused.size() - kNamedInBox) + " more.";
    ForgetRefusedMembers();
    TheEngineUser().ShowError(owner, text.c_str());
    return true;
}
